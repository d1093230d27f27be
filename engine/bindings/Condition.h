// The condition interface and the base class of every engine condition: the
// keys every condition element accepts, the filter state machine that turns a
// test's raw input into its result, the input latch rule through which most
// tests derive that raw input from a level, the left-handed swap and the
// description record. Times are clock values in milliseconds
// (Time::getTimeInMilliseconds).
#pragma once

#include <string>

#include "engine/core/Game.h"
#include "platform/tavrin/tavrin.h"
#include "platform/tavrin_utils/ButtonStates.h"
#include "platform/tavrin_utils/controller_manager.h"

namespace tavrinXML {
class Node;
}

class GameParseErrorStatus;
class GlobalParams;

class IBindingCondition {
public:
    // The per-frame evaluation.
    virtual bool test(Game* game, _tavrinAllControllerData* frame, GlobalParams* params) = 0;
    virtual void setController(tavrinUtils::controller_desc controller) = 0;
    virtual unsigned short getButtonMask() = 0;
    // The left-handed swap.
    virtual void toggleHandedness() = 0;
    virtual Game::_ConditionData getConditionData(Game* game) = 0;
    virtual ~IBindingCondition() = default;
};

class Condition : public IBindingCondition {
public:
    // The values of the key filter.
    enum filter_type {
        FILTER_NORMAL = 0,
        FILTER_INVERTED = 1,
        FILTER_HOLD = 2,
        FILTER_DOUBLE_TAP = 3,
        FILTER_ON_RISE = 4,
        FILTER_ON_FALL = 5,
        FILTER_ON_HOLD = 6,
        FILTER_ON_DOUBLE_TAP = 7,
    };

    Condition();

    void setController(tavrinUtils::controller_desc controller) override;
    unsigned short getButtonMask() override;
    // Swaps buttons 1/2 and 3/4 and the hands of player 1.
    void toggleHandedness() override;
    // "NULL" for hand, input, action and direction.
    Game::_ConditionData getConditionData(Game* game) override;
    // The next test takes its input as it finds it, without an edge from
    // what came before, and the filter starts from rest: an input that is
    // held then counts only once it is let go and taken again. For a
    // condition whose controller changed (a change of hand) or whose frames
    // stopped and came back.
    virtual void restartInput();

    // Reads one shared key; false when the element is none. Unknown filter
    // keywords and button names are reported; the toggle key only warns.
    bool parseXML(tavrinXML::Node* node, GameParseErrorStatus& status);
    // The filter state machine: raw input of this frame to result.
    bool GetActionState(bool raw);
    // The input latch rule: the raw input for GetActionState from this
    // frame's level and the previous one (prev, updated to cur). A rising
    // level gives true, a falling one false, otherwise the filter's latch.
    bool latchInput(bool cur, bool& prev);
    // "1" 0x20, "2" 0x40, "3" 0x08, "4" 0x10, "start" 0x01, "joystick" 0x100,
    // "bumper" 0x80; any other text is reported and gives 0.
    static unsigned short buttonMaskFromString(const std::string& text, GameParseErrorStatus& status);
    // "button_" and the button's name for a single-button mask, else "NULL".
    std::string getKeyStringFromMask(Game* game);
    // "right" for P1R, "left" for every other controller.
    std::string getControllerString();
    std::string getCondtionActionType();
    // " for 250ms" under the hold filter, else "".
    std::string getHoldDurationString();
    // Swaps the masks of buttons 1 and 2 and of buttons 3 and 4.
    void toggleButtonMask();

    tavrinUtils::controller_desc getController();
    void setInverted(bool value);
    // Inline: every binding asks it of every condition every frame.
    bool getInverted() { return inverted; }
    void setDoubleTap(bool value);
    bool getDoubleTap();
    void setDoubleTapTime(float milliseconds);
    float getDoubleTapTime();
    void setDuration(float milliseconds);
    float getHoldDuration();
    void setState(bool value);
    void setButtonMask(unsigned short mask);
    void setDescription(const std::string& text);
    std::string getDescription();
    void setFilter(filter_type value);
    filter_type getFilter();
    void setExclusive(bool value);
    bool getExclusive();
    bool getHidden();

    // True for the button condition (keyword button), the only kind that
    // exclusive hold bindings look at.
    bool isButtonCondition() const;

protected:
    // Condition classes that test a controller button pass true.
    explicit Condition(bool buttonCondition);

    tavrinUtils::controller_desc controller;
    unsigned short buttonMask;
    bool inverted;
    bool doubleTap;
    // Input level of the previous frame.
    bool prevInput;
    float doubleTapTime;
    float holdDuration;
    // Clock value at which a hold or double-tap timer started; 0: none.
    double timerStart;
    bool state;
    bool exclusive;
    std::string description;
    tavrinUtils::ButtonStates buttonStates;
    filter_type filter;
    bool latch;
    bool hidden;
    // Set by restartInput: the next latchInput takes the level as it is.
    bool inputRestarted;

private:
    bool buttonCondition;
};
