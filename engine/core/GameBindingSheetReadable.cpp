// The readable sheet's group: a table per hand, listing each binding's name,
// a text row per condition and a row per action.
#include "engine/core/BindingSheet.h"

using bindingsheet::classAttribute;
using bindingsheet::SheetBinding;
using tavrinXML::literalText;
using tavrinXML::Node;

void Game::addReadableGroup(Node* groupRow, const std::string& group, const std::vector<SheetBinding>& bindings)
{
    struct Hand {
        const char* name;
        const char* title;
    };
    // The left hand's table is built first, then the right's. handName matches one of the two
    // names at most, so each binding shows in at most one table.
    static const Hand kHands[] = {{"left", "LEFT HAND"}, {"right", "RIGHT HAND"}};

    for (const Hand& hand : kHands) {
        // Each hand gets its own cell in the group row, so a group shows as two columns side by
        // side.
        Node* handCell = groupRow->addChild("td", classAttribute("both_hands"));
        handCell->addChild("table", classAttribute("hand"))
            ->addChild("tr")
            ->addChild("td", hand.title, classAttribute("hand"));
        Node* table = handCell->addChild("table", classAttribute("binding"));

        for (const SheetBinding& binding : bindings) {
            // A binding read with a hand element carries "L_" or "R_"; it
            // belongs to that hand like any other.
            if (binding.description == "NULL" || bindingsheet::handName(binding.hand) != hand.name ||
                binding.group != group)
                continue;
            Node* cell = table->addChild("tr")->addChild("td", classAttribute("binding"));
            cell->addChild("font", classAttribute("binding_spacing"))->addChild("br");
            // A binding without a name gets no name line, only its conditions and actions.
            if (!binding.name.empty())
                cell->addChild("font", literalText(binding.name), classAttribute("binding_name"));
            Node* conditions = cell->addChild("table", classAttribute("condition"));
            for (const _ConditionData& record : binding.conditions) {
                // Conditions that describe no controller input are left out, while every action
                // text is listed.
                if (bindingsheet::describesControllerInput(record))
                    addGameConfigCondition(conditions->addChild("tr")->addChild("td"), hand.name, record);
            }
            Node* actions = cell->addChild("table", classAttribute("action"));
            for (const std::string& text : binding.actions)
                actions->addChild("tr")->addChild("td")->addChild("font", literalText(text), classAttribute("action_font"));
        }
    }
}

void Game::addGameConfigCondition(Node* parent, const std::string& hand, const _ConditionData& record)
{
    // Example: action "Press", input "button_1" and an empty direction give "Press button_1 " with
    // a trailing space.
    parent->addChild("font", literalText(record.action + " " + record.input + " " + record.direction),
                     classAttribute("condition_action"));
}
