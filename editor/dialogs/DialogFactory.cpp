/*
 * Sends each edit to the editor registered for the model's exact type, and falls back to the
 * generic dialogs when none is registered. standard builds the registry once, on its first call,
 * as a function-local static; after that it is only read through const methods.
 */
#include "editor/dialogs/DialogFactory.h"

#include "editor/dialogs/GenericActionDialog.h"
#include "editor/dialogs/GenericConditionDialog.h"
#include "editor/model/CZVKAction.h"
#include "editor/model/CZVKCondition.h"

namespace velkaro::editor {

bool DialogFactory::editAction(EditorContext& context, QWidget* parent, CZVKAction& action, bool isNew) const {
    // Lookup uses the type_index of the model's exact type. A class derived from a registered
    // model is not found and gets the generic form.
    const auto found = m_actions.find(std::type_index(typeid(action)));
    if (found != m_actions.end()) return found->second(context, parent, action, isNew);
    return GenericActionDialog::edit(context, parent, action, isNew);
}

bool DialogFactory::editCondition(EditorContext& context, QWidget* parent, CZVKCondition& condition,
                                  bool isNew) const {
    const auto found = m_conditions.find(std::type_index(typeid(condition)));
    if (found != m_conditions.end()) return found->second(context, parent, condition, isNew);
    return GenericConditionDialog::edit(context, parent, condition, isNew);
}

bool DialogFactory::hasDialogFor(const CZVKAction& action) const {
    return m_actions.count(std::type_index(typeid(action))) > 0;
}

bool DialogFactory::hasDialogFor(const CZVKCondition& condition) const {
    return m_conditions.count(std::type_index(typeid(condition))) > 0;
}

const DialogFactory& DialogFactory::standard() {
    // Registration runs in the order actions, conditions, keys. A later registration of the same
    // model replaces an earlier one, so the key dialogs win over a duplicate from another folder.
    static const DialogFactory factory = [] {
        DialogFactory made;
        registerActionDialogs(made);
        registerConditionDialogs(made);
        registerKeyDialogs(made);
        return made;
    }();
    return factory;
}

}  // namespace velkaro::editor
