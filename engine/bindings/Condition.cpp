#include "engine/bindings/Condition.h"

#include "engine/core/GameParseErrorStatus.h"
#include "platform/tavrin_utils/NumberText.h"

Condition::Condition() : Condition(false) {}

Condition::Condition(bool buttonCondition)
    : controller(tavrinUtils::P1L),
      buttonMask(0),
      inverted(false),
      doubleTap(false),
      prevInput(false),
      doubleTapTime(250.0f),
      holdDuration(250.0f),
      timerStart(0.0),
      state(false),
      exclusive(false),
      filter(FILTER_NORMAL),
      latch(false),
      hidden(false),
      buttonCondition(buttonCondition)
{
}

void Condition::setController(tavrinUtils::controller_desc value)
{
    controller = value;
}

unsigned short Condition::getButtonMask()
{
    return buttonMask;
}

void Condition::toggleHandedness()
{
    toggleButtonMask();
    if (controller == tavrinUtils::P1L)
        controller = tavrinUtils::P1R;
    else if (controller == tavrinUtils::P1R)
        controller = tavrinUtils::P1L;
}

Game::_ConditionData Condition::getConditionData(Game* game)
{
    Game::_ConditionData data;
    data.hand = "NULL";
    data.input = "NULL";
    data.action = "NULL";
    data.direction = "NULL";
    return data;
}

// The shared keys join with the condition classes; until then no element is
// taken here.
bool Condition::parseXML(tavrinXML::Node* node, GameParseErrorStatus& status)
{
    return false;
}

// Only the level filters for now; the timed and edge filters join with the
// condition classes.
bool Condition::GetActionState(bool raw)
{
    latch = raw;
    if (filter == FILTER_INVERTED)
        return !raw;
    return raw;
}

unsigned short Condition::buttonMaskFromString(const std::string& text, GameParseErrorStatus& status)
{
    struct ButtonWord {
        const char* word;
        unsigned short mask;
    };
    static const ButtonWord kWords[] = {
        {"1", 0x20}, {"2", 0x40}, {"3", 0x08}, {"4", 0x10}, {"start", 0x01}, {"joystick", 0x100}, {"bumper", 0x80},
    };
    for (const ButtonWord& word : kWords) {
        if (text == word.word)
            return word.mask;
    }
    status.addError("ComplexBinding::parseButtonPress: unknown button type \"" + text + "\"\n");
    return 0;
}

std::string Condition::getKeyStringFromMask(Game* game)
{
    switch (buttonMask) {
    case 0x01: return "button_start";
    case 0x08: return "button_3";
    case 0x10: return "button_4";
    case 0x20: return "button_1";
    case 0x40: return "button_2";
    case 0x80: return "button_bumper";
    case 0x100: return "button_joystick";
    default: return "NULL";
    }
}

std::string Condition::getControllerString()
{
    return controller == tavrinUtils::P1R ? "right" : "left";
}

std::string Condition::getCondtionActionType()
{
    switch (filter) {
    case FILTER_NORMAL:
    case FILTER_ON_RISE:
        return inverted ? "Not Pressing" : "Press";
    case FILTER_HOLD:
    case FILTER_ON_HOLD:
        return inverted ? "Not Holding" : "Hold";
    case FILTER_ON_FALL:
        return inverted ? "Press" : "Release";
    case FILTER_DOUBLE_TAP:
    case FILTER_ON_DOUBLE_TAP:
        return "Double Tap";
    case FILTER_INVERTED:
        if (doubleTap)
            return "Double Tap";
        return inverted ? "Press" : "Not Pressing";
    }
    return "";
}

std::string Condition::getHoldDurationString()
{
    if (filter != FILTER_HOLD)
        return "";
    return " for " + tavrinUtils::formatGeneral(holdDuration) + "ms";
}

void Condition::toggleButtonMask()
{
    switch (buttonMask) {
    case 0x20: buttonMask = 0x40; break;
    case 0x40: buttonMask = 0x20; break;
    case 0x08: buttonMask = 0x10; break;
    case 0x10: buttonMask = 0x08; break;
    default: break;
    }
}

tavrinUtils::controller_desc Condition::getController() { return controller; }
void Condition::setInverted(bool value) { inverted = value; }
bool Condition::getInverted() { return inverted; }
void Condition::setDoubleTap(bool value) { doubleTap = value; }
bool Condition::getDoubleTap() { return doubleTap; }
void Condition::setDoubleTapTime(float milliseconds) { doubleTapTime = milliseconds; }
void Condition::setDuration(float milliseconds) { holdDuration = milliseconds; }
float Condition::getHoldDuration() { return holdDuration; }
void Condition::setState(bool value) { state = value; }
void Condition::setButtonMask(unsigned short mask) { buttonMask = mask; }
void Condition::setDescription(const std::string& text) { description = text; }
void Condition::setFilter(filter_type value) { filter = value; }
Condition::filter_type Condition::getFilter() { return filter; }
void Condition::setExclusive(bool value) { exclusive = value; }
bool Condition::getExclusive() { return exclusive; }
bool Condition::getHidden() { return hidden; }
bool Condition::isButtonCondition() const { return buttonCondition; }
