// Labels on the layout sheet's controller picture. A label's class names its
// place (hand, input, direction) and whether it is the first ("_a") or second
// ("_b") label there; the stylesheet puts each class at its place. A label
// carries its whole text as its title too, shown on hover where the
// stylesheet has to shorten a long name to fit its place.
#include "engine/core/BindingSheet.h"
#include "engine/core/GlobalParams.h"
#include "engine/core/VelkaroEngine.h"

using bindingsheet::classAttribute;
using bindingsheet::styleAttribute;
using tavrinXML::literalText;
using tavrinXML::Node;

namespace {

// Labels left of their input read action first, so that the name stands
// next to the controller.
bool actionGoesFirst(const Game::_ConditionData& record)
{
    const std::string& input = record.input;
    const std::string& hand = record.hand;
    if (input == "joystick") {
        const std::string& direction = record.direction;
        return direction == "left" || direction == "up_left" || direction == "down_left" ||
               (hand == "right" && direction.empty());
    }
    return input == "button_1" || input == "button_3" || (hand == "left" && input == "button_start") ||
           (hand == "right" && (input == "button_bumper" || input == "button_trigger"));
}

struct KeySetKeys {
    const char* keySet;
    const char* up;
    const char* right;
    const char* down;
    const char* left;
};

constexpr KeySetKeys kKeySets[] = {
    {"WASD", "Key W", "Key D", "Key S", "Key A"},
    {"ARROWS", "Key up_arrow", "Key right_arrow", "Key down_arrow", "Key left_arrow"},
    {"IJKL", "Key I", "Key l", "Key K", "Key J"},
};

// The texts an action shows as key chips: the key of a "Key " text, the
// whole text of a mouse-button or wheel text.
std::vector<std::string> actionChipTexts(const std::string& actionText)
{
    std::vector<std::string> chips;
    const std::size_t key = actionText.find("Key ");
    if (key != std::string::npos)
        chips.push_back(actionText.substr(key + 4));
    if (actionText.find("mw") != std::string::npos || actionText.find("mb") != std::string::npos)
        chips.push_back(actionText);
    return chips;
}

// The label's texts in the order it shows them, joined by spaces.
std::string labelTitle(const std::string& conditionText, const std::string& actionText, bool actionFirst)
{
    std::string title = actionFirst ? std::string() : conditionText;
    for (const std::string& chip : actionChipTexts(actionText)) {
        if (!title.empty())
            title += ' ';
        title += chip;
    }
    if (actionFirst) {
        if (!title.empty())
            title += ' ';
        title += conditionText;
    }
    return title;
}

bool invertedDualAnalogPitch()
{
    VelkaroEngine* engine = VelkaroEngine::g_ZVEngine;
    GlobalParams* params = engine != nullptr ? engine->getGlobalParams() : nullptr;
    return params != nullptr && params->invert_dual_analog_pitch;
}

}  // namespace

bool Game::addBindingLabel(Node* labelBox, const std::string& conditionText, const _ConditionData& record,
                           const std::string& actionText, const std::vector<std::string>& resourceFolders)
{
    std::string labelClass = bindingsheet::placeName(record);
    const auto counted = _label_counts.find(labelClass);
    if (counted == _label_counts.end()) {
        _label_counts.emplace(labelClass, 1);
        labelClass += "_a";
    } else if (counted->second == 1) {
        counted->second = 2;
        labelClass += "_b";
    } else {
        return false;  // no third label at one place
    }

    std::string text = conditionText;
    if (record.action == "Hold" || record.action == "Double Tap")
        text += " (" + record.action + ")";
    const bool actionFirst = actionGoesFirst(record);
    // Attribute values are written escaped as they are: no literalText here.
    Node* label = labelBox->addChild(
        "div", tavrinXML::AttributeList{{"class", labelClass}, {"title", labelTitle(text, actionText, actionFirst)}});

    if (actionFirst) {
        addActionLabel(label, actionText);
        label->addChild("font", literalText(text), classAttribute("condition_font"));
    } else {
        label->addChild("font", literalText(text), classAttribute("condition_font"));
        addActionLabel(label, actionText);
    }
    return true;
}

void Game::addActionLabel(Node* parent, const std::string& actionText)
{
    for (const std::string& chip : actionChipTexts(actionText))
        parent->addChild("font", literalText(chip), classAttribute("action_font"));
}

void Game::addAutoBindLabels(Node* parent, const std::string& labelText, const std::string& hand,
                             const std::string& keySet, const std::vector<std::string>& resourceFolders)
{
    static const char* const kDirections[] = {"up", "right", "down", "left"};
    _ConditionData record{hand, "joystick", "", "", ""};

    if (keySet == "LOOK") {
        const bool inverted = invertedDualAnalogPitch();
        const char* const words[] = {inverted ? " Down" : " Up", " Right", inverted ? " Up" : " Down", " Left"};
        for (int i = 0; i < 4; ++i) {
            record.direction = kDirections[i];
            addBindingLabel(parent->addChild("div", styleAttribute(bindingsheet::kAbsoluteOverlay)),
                            labelText + words[i], record, "", resourceFolders);
        }
        return;
    }
    for (const KeySetKeys& keys : kKeySets) {
        if (keySet != keys.keySet)
            continue;
        const char* const actions[] = {keys.up, keys.right, keys.down, keys.left};
        for (int i = 0; i < 4; ++i) {
            record.direction = kDirections[i];
            addBindingLabel(parent->addChild("div", styleAttribute(bindingsheet::kAbsoluteOverlay)), labelText,
                            record, actions[i], resourceFolders);
        }
        return;
    }
}
