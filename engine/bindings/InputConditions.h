// Conditions on the plain inputs of a controller and of the keyboard: button
// (ButtonPressCondition), key_press (KeyCondition), trigger (TriggerCondition)
// and joystick (JoystickCondition). Each computes a raw input per test and
// hands it to the filter state machine of Condition.
#pragma once

#include <string>

#include "engine/bindings/Condition.h"
#include "engine/bindings/JoystickSector.h"

class ButtonPressCondition : public Condition {
public:
    ButtonPressCondition();
    // The element's text (without children) is a button name.
    static ButtonPressCondition* createFromXML(tavrinXML::Node* element, GameParseErrorStatus& status);

    // The button's edges on the condition's controller, through the filter.
    bool test(Game* game, _tavrinAllControllerData* frame, GlobalParams* params) override;
    Game::_ConditionData getConditionData(Game* game) override;
};

class KeyCondition : public Condition {
public:
    KeyCondition();
    // The element's text (without children), or its which child, is a key
    // name.
    static KeyCondition* createFromXML(tavrinXML::Node* element, GameParseErrorStatus& status);

    // Whether the named key is down (platform key state, by the virtual-key
    // code the game's output handler gives the name), through the input latch
    // rule and the filter.
    bool test(Game* game, _tavrinAllControllerData* frame, GlobalParams* params) override;

    std::string key;
};

class TriggerCondition : public Condition {
public:
    TriggerCondition();
    // The element's text (without children), or its action child, is a
    // press/release word.
    static TriggerCondition* createFromXML(tavrinXML::Node* element, GameParseErrorStatus& status);

    // Whether the trigger is above the threshold (the previous level taken
    // from prevValue), through the input latch rule and the filter; the result
    // is kept in state.
    bool test(Game* game, _tavrinAllControllerData* frame, GlobalParams* params) override;
    Game::_ConditionData getConditionData(Game* game) override;

    // Trigger level in the record's 0..1 range.
    float threshold;
    float prevValue;

private:
    // "press", "pressed" and "" give normal, "release" and "released" on_fall;
    // other texts are reported and leave the filter.
    void setActionWord(const std::string& text, GameParseErrorStatus& status);
};

class JoystickCondition : public Condition {
public:
    enum Direction {
        DIR_LEFT = 0,
        DIR_RIGHT = 1,
        DIR_UP = 2,
        DIR_DOWN = 3,
        DIR_UP_LEFT = 4,
        DIR_UP_RIGHT = 5,
        DIR_DOWN_LEFT = 6,
        DIR_DOWN_RIGHT = 7,
        DIR_ANY = 8,
    };

    JoystickCondition();
    // The element's text (without children) is a direction keyword.
    static JoystickCondition* createFromXML(tavrinXML::Node* element, GameParseErrorStatus& status);
    // The value of a direction keyword; other texts are reported and give
    // left.
    static int dirFromString(const std::string& text, GameParseErrorStatus& status);

    // Whether the stick is pushed in the direction, by the sector that the
    // mode of the controller's joystick configuration gives (diagonals only in
    // 8_way), through the input latch rule and the filter; the result is kept
    // in state. False without a configuration and under mouse_move unless the
    // configuration allows these conditions; those early answers change no
    // state.
    bool test(Game* game, _tavrinAllControllerData* frame, GlobalParams* params) override;
    Game::_ConditionData getConditionData(Game* game) override;

    int direction;
    // Negative: take the joystick configuration's dead zone.
    float deadZone;
    bool prevBeyond;

private:
    // The sector of the latest test's direction and mode.
    JoystickSector sector_;
};
