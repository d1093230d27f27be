/*
 * Turns a quick_bindings element into bindings. Each controller child alternates conditions and
 * actions: a condition opens a new binding and the element after it is read as that binding's
 * action. which, name and description may stand anywhere; which holds for every later condition in
 * the entry, while a name or description goes only to the next one. Read failures are reported in
 * the status and end only the entry where they occur.
 */
#include "engine/core/QuickBindings.h"

#include <optional>
#include <string>

#include "engine/bindings/Action.h"
#include "engine/bindings/ActionFactory.h"
#include "engine/bindings/Binding.h"
#include "engine/bindings/Condition.h"
#include "engine/bindings/ConditionFactory.h"
#include "engine/core/GameParseErrorStatus.h"
#include "platform/tavrin_utils/controller_manager.h"
#include "xml/tavrinXML.h"

namespace {

// Reads one controller entry. A condition or action that cannot be read ends
// the entry (the rest of it would pair conditions with the wrong actions); the
// bindings read so far stay.
void parseControllerEntry(tavrinXML::Node* entry, GameParseErrorStatus& status, std::vector<Binding*>& bindings)
{
    // Before any which element a condition keeps the controller it names
    // itself (or its default).
    std::optional<tavrinUtils::controller_desc> which;
    std::optional<std::string> pendingName;
    std::optional<std::string> pendingDescription;
    Binding* current = nullptr;
    // After a condition the next element other than which, name or description is read as an
    // action, whatever it is.
    bool expectCondition = true;

    for (tavrinXML::Node* child : entry->children) {
        const std::string& key = child->name;
        if (key == "which") {
            which = tavrinUtils::controller_manager::controllerDescFromString(child->text);
        } else if (key == "name") {
            pendingName = child->text;
        } else if (key == "description") {
            pendingDescription = child->text;
        } else if (expectCondition) {
            Condition* condition = createCondition(child, status);
            if (condition == nullptr) {
                status.addError("ERROR: bad condition parsing quick_bindings, aborting parse.\n");
                return;
            }
            // A which element holds for the rest of the entry; it is never reset.
            if (which)
                condition->setController(*which);
            current = new Binding();
            if (pendingName)
                current->name = *pendingName;
            if (pendingDescription)
                current->setDescription(*pendingDescription);
            // Cleared so that a later binding without its own name or description does not take
            // this one's.
            pendingName.reset();
            pendingDescription.reset();
            current->addCondition(condition);
            bindings.push_back(current);
            expectCondition = false;
        } else {
            Action* action = createAction(child, status);
            if (action == nullptr) {
                status.addError("ERROR: bad action parsing quick_bindings, aborting parse.\n");
                return;
            }
            // current is never null here: expectCondition starts true, so a condition has always
            // opened a binding first.
            current->addAction(action);
            expectCondition = true;
        }
    }
}

}  // namespace

// Only controller children count. Bindings from every entry come back in document order, those
// read before a failure included.
std::vector<Binding*> parseQuickBindingList(tavrinXML::Node* element, GameParseErrorStatus& status)
{
    std::vector<Binding*> bindings;
    for (tavrinXML::Node* child : element->children) {
        if (child->name == "controller")
            parseControllerEntry(child, status, bindings);
    }
    return bindings;
}
