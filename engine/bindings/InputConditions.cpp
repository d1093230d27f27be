/*
 * Reads and tests the conditions on a button, a keyboard key, the trigger and the joystick. Each
 * createFromXML takes the element's own text as the main value when the element has no children;
 * otherwise the children go to readChildren with a lambda for the condition's own keys. Each test
 * reads the condition's controller record from the frame and turns it into a raw level. Buttons
 * use the transitions of buttonStates; the others use latchInput against the previous level. The
 * raw level then passes through GetActionState, the Condition filter. The trigger and joystick
 * tests also store the filtered result in state.
 */
#include "engine/bindings/InputConditions.h"

#include <cmath>

#include "engine/bindings/ConditionReading.h"
#include "engine/bindings/JoystickConfig.h"
#include "engine/core/IOHandlerBase.h"
#include "platform/os/KeyState.h"
#include "platform/tavrin_utils/NumberText.h"

using conditionreading::readChildren;
using tavrinXML::Node;

namespace {

// getConditionData indexes this table by the direction, so its order follows the joystick
// Direction values, with "any" last.
const char* const kJoystickDirections[] = {
    "left", "right", "up", "down", "up_left", "up_right", "down_left", "down_right", "any",
};

constexpr float kPi = 3.14159265358979323846f;

// The angle that turns each direction (left .. down_right) onto the positive
// x axis, stick up being positive y.
const float kDirectionAngles[] = {
    kPi, 0.0f, 3.0f * kPi / 2.0f, kPi / 2.0f, 5.0f * kPi / 4.0f, 7.0f * kPi / 4.0f, 3.0f * kPi / 4.0f, kPi / 4.0f,
};

// The controller is turned into a slot of the frame by the controller manager; the index is not
// checked here.
const _tavrinControllerData& recordOf(_tavrinAllControllerData* frame, tavrinUtils::controller_desc controller)
{
    return frame->controllers[tavrinUtils::controller_manager::getIndex(controller)];
}

}  // namespace

// button

ButtonPressCondition::ButtonPressCondition() : Condition(true) {}

ButtonPressCondition* ButtonPressCondition::createFromXML(Node* element, GameParseErrorStatus& status)
{
    auto* condition = new ButtonPressCondition();
    if (element->children.empty()) {
        // Without children, the element's text is the button mask.
        condition->buttonMask = buttonMaskFromString(element->text, status);
        return condition;
    }
    // The button is the shared key which.
    readChildren(*condition, element, status, "ERROR: unknown button_press condition argument ",
                 conditionreading::noOwnKeys);
    return condition;
}

bool ButtonPressCondition::test(Game* game, _tavrinAllControllerData* frame, GlobalParams* params)
{
    // The button states are fed only when this test runs, so the transitions are relative to this
    // condition's previous test.
    buttonStates.update(recordOf(frame, controller));
    // A press starts the raw level and latch carries it on. A release seen in the same test clears
    // it, so the release wins.
    bool raw = buttonStates.buttonJustPressed(buttonMask) || latch;
    if (buttonStates.buttonJustReleased(buttonMask))
        raw = false;
    return GetActionState(raw);
}

Game::_ConditionData ButtonPressCondition::getConditionData(Game* game)
{
    Game::_ConditionData data;
    data.hand = getControllerString();
    data.input = getKeyStringFromMask(game);
    data.action = getCondtionActionType();
    return data;
}

// key_press

KeyCondition::KeyCondition() = default;

KeyCondition* KeyCondition::createFromXML(Node* element, GameParseErrorStatus& status)
{
    auto* condition = new KeyCondition();
    if (element->children.empty()) {
        condition->key = element->text;
        return condition;
    }
    // which is the key name here, read before the shared keys see it.
    readChildren(*condition, element, status, "ERROR: unknown button_press condition argument ", [&](Node* child) {
        if (child->name != "which")
            return false;
        // Taking which here keeps the shared keys from reading the key name as a button.
        condition->key = child->text;
        return true;
    });
    return condition;
}

bool KeyCondition::test(Game* game, _tavrinAllControllerData* frame, GlobalParams* params)
{
    // The code comes from the handler of the game's latest update; an unknown
    // name (or no handler yet) gives code 0, which is never down.
    IOHandlerBase* handler = game != nullptr ? game->getIOHandler() : nullptr;
    // The name is looked up on every test rather than kept, so a change of handler takes effect at
    // once.
    const int code = handler != nullptr ? handler->virtualKeyCodeFromString(key.c_str()) : 0;
    const bool down = velkaro::os::keyState().isKeyDown(code);
    return GetActionState(latchInput(down, prevInput));
}

// trigger

TriggerCondition::TriggerCondition() : threshold(0.1f), prevValue(0.0f) {}

void TriggerCondition::setActionWord(const std::string& text, GameParseErrorStatus& status)
{
    // An empty text counts as press, so a trigger element with no text fires on the rise. An
    // unknown word is reported and leaves the filter as it was.
    if (text == "press" || text == "pressed" || text.empty())
        filter = FILTER_NORMAL;
    else if (text == "release" || text == "released")
        filter = FILTER_ON_FALL;
    else
        conditionreading::reportUnknown(status, "ERROR: unknown trigger condition argument ", text);
}

TriggerCondition* TriggerCondition::createFromXML(Node* element, GameParseErrorStatus& status)
{
    auto* condition = new TriggerCondition();
    if (element->children.empty()) {
        condition->setActionWord(element->text, status);
        return condition;
    }
    readChildren(*condition, element, status, "ERROR: unknown trigger condition argument ", [&](Node* child) {
        if (child->name == "action")
            condition->setActionWord(child->text, status);
        else if (child->name == "threshold")
            condition->threshold = tavrinUtils::textToFloat(child->text);
        else
            return false;
        return true;
    });
    return condition;
}

bool TriggerCondition::test(Game* game, _tavrinAllControllerData* frame, GlobalParams* params)
{
    const float value = recordOf(frame, controller).trigger;
    // The previous level is the previous value against the threshold, so a
    // trigger already pulled at the first test counts as rising.
    bool previousLevel = prevValue > threshold;
    const bool raw = latchInput(value > threshold, previousLevel);
    // The value is kept after use so the next test sees this frame as its previous level.
    prevValue = value;
    const bool result = GetActionState(raw);
    state = result;
    return result;
}

Game::_ConditionData TriggerCondition::getConditionData(Game* game)
{
    Game::_ConditionData data;
    data.hand = getControllerString();
    data.input = "trigger";
    // A double tap takes precedence. Otherwise inverted flips the filter's sense: FILTER_ON_FALL
    // that is not inverted reads "Release", while FILTER_ON_FALL inverted reads "Press".
    if (doubleTap)
        data.action = "double tap";
    else if ((filter == FILTER_NORMAL && !inverted) || (filter != FILTER_NORMAL && inverted))
        data.action = "Press";
    else
        data.action = "Release";
    return data;
}

// joystick

JoystickCondition::JoystickCondition() : direction(DIR_UP), deadZone(-1.0f), prevBeyond(false) {}

int JoystickCondition::dirFromString(const std::string& text, GameParseErrorStatus& status)
{
    const int value = conditionreading::keywordValue(text, kJoystickDirections);
    if (value >= 0)
        return value;
    conditionreading::reportUnknown(status, "JoystickMoveCondition::dirFromString: invalid string ", text);
    // An unknown word is reported and gives left.
    return DIR_LEFT;
}

JoystickCondition* JoystickCondition::createFromXML(Node* element, GameParseErrorStatus& status)
{
    auto* condition = new JoystickCondition();
    if (element->children.empty()) {
        condition->direction = dirFromString(element->text, status);
        return condition;
    }
    readChildren(*condition, element, status, "ERROR: unknown joystick condition argument ", [&](Node* child) {
        if (child->name == "direction")
            condition->direction = dirFromString(child->text, status);
        else if (child->name == "dead_zone")
            condition->deadZone = tavrinUtils::textToFloat(child->text);
        else
            return false;
        return true;
    });
    return condition;
}

bool JoystickCondition::test(Game* game, _tavrinAllControllerData* frame, GlobalParams* params)
{
    JoystickConfig* config = game != nullptr ? game->getJoystickConfig(controller) : nullptr;
    // Without a game or a configuration, the test gives false at once, without running the filter
    // or the latch.
    if (config == nullptr)
        return false;
    // In mouse_move mode the stick drives the mouse, and conditions are tested only when the
    // configuration allows it.
    if (config->mode == JoystickConfig::MODE_MOUSE_MOVE && !config->allow_mouse_move_test_conditions)
        return false;
    // The configuration's dead zone is taken once and kept.
    if (deadZone < 0.0f)
        deadZone = config->dead_zone;

    const _tavrinControllerData& record = recordOf(frame, controller);
    const float x = record.joystickX;
    const float y = record.joystickY;

    bool beyond = false;
    if (direction == DIR_ANY) {
        // Each axis is checked on its own, so the zone is a square. With a dead zone of 0.35, the
        // push (0.3, 0.3) does not count although its length is about 0.42.
        beyond = std::fabs(x) > deadZone || std::fabs(y) > deadZone;
    } else {
        // A direction outside left .. down_right gives false without running the filter.
        if (direction < DIR_LEFT || direction > DIR_DOWN_RIGHT)
            return false;
        // Half-angles: 45 degrees in 4_way, 22.5 in 8_way, 67.5 in blend and
        // mouse_move, where a diagonal push holds two neighbouring directions.
        float halfAngle = kPi / 4.0f;
        if (config->mode == JoystickConfig::MODE_8_WAY)
            halfAngle = kPi / 8.0f;
        else if (config->mode != JoystickConfig::MODE_4_WAY)
            halfAngle = kPi / 2.0f * 1.5f * 0.5f;
        // Outside 8_way the diagonal directions never hold.
        if (config->mode != JoystickConfig::MODE_8_WAY && direction >= DIR_UP_LEFT)
            return false;

        // The sector is aimed on every test, because the configuration's mode can differ from one
        // test to the next.
        sector_.aim(kDirectionAngles[direction], halfAngle);
        beyond = sector_.holds(x, y, deadZone);
    }

    const bool raw = latchInput(beyond, prevBeyond);
    const bool result = GetActionState(raw);
    state = result;
    return result;
}

Game::_ConditionData JoystickCondition::getConditionData(Game* game)
{
    Game::_ConditionData data;
    data.hand = getControllerString();
    data.input = "joystick";
    data.action = getCondtionActionType();
    // For any, or an out-of-range direction, data.direction is left as it was built.
    if (direction >= DIR_LEFT && direction < DIR_ANY)
        data.direction = kJoystickDirections[direction];
    return data;
}
