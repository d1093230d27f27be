// A binding ties a list of conditions (all must hold) to a list of actions:
// a rising edge turns the actions on, a falling edge turns them off (a toggle
// binding alternates on each rising edge), then every action runs its timer
// step. The first update only records whether the conditions hold. An
// exclusive hold binding blocks the actions of the bindings that yield to it
// while it is on and for 10 ms after. It owns its conditions and actions.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Game.h"
#include "platform/tavrin/tavrin.h"

namespace tavrinXML {
class Node;
}

class Action;
class Condition;
class GameParseErrorStatus;
class GlobalParams;

class Binding {
public:
    Binding();
    ~Binding();
    Binding(const Binding&) = delete;
    Binding& operator=(const Binding&) = delete;

    // A new binding read from a binding element; the caller owns it.
    static Binding* parseXML(tavrinXML::Node* element, GameParseErrorStatus& status);
    void parseConditions(tavrinXML::Node* element, GameParseErrorStatus& status);
    void parseActions(tavrinXML::Node* element, GameParseErrorStatus& status);

    // The per-frame step; true when the binding turned on or off.
    bool update(Game* game, _tavrinAllControllerData* frame, GlobalParams* params);
    bool evaluate(Game* game, _tavrinAllControllerData* frame, GlobalParams* params);
    // Turn the actions on or off through their gates: blocked actions are
    // refused (and their next off request swallowed), delays start their
    // timers, automatic-off actions ignore the turn-off.
    void turnOn(Game* game);
    void turnOff(Game* game);
    // Turns the actions off without gates: every action when the binding is
    // on, else the on-only ones and those still on by themselves (automatic
    // or delayed off). Then every action's timers are cleared, so a pending
    // delayed on step never happens. The binding is off afterwards. Does
    // nothing before the game's first update (no output handler yet).
    void forceOff(Game* game);
    // Blocks the actions that yield to this exclusive binding's button: until
    // released when time is negative, else for time milliseconds.
    void blockExclusiveActions(float time);

    std::string getName();
    std::vector<Action*> getActions();
    std::string getBindingGroupName();
    // The binding takes ownership.
    void addCondition(Condition* condition);
    void addAction(Action* action);
    // A non-empty text becomes the description, an empty one "NULL".
    void setDescription(const std::string& text);
    // The hand prefix ("L_" or "R_").
    void setHand(const std::string& prefix);
    void getDescriptions(std::string& outName, std::string& controllerLabel, Game* game, int skipHidden,
                         std::string& outDescription, std::vector<Game::_ConditionData>& conditionData,
                         std::vector<std::string>& actionTexts);

    std::string name;
    std::string description;
    // "L_" or "R_"; replaces the controller label in descriptions.
    std::string hand_prefix;
    std::string binding_group_name;
    // The next update only records the condition result.
    bool first_update;
    bool on;
    bool last_result;
    // This binding holds a button exclusively.
    bool exclusive;
    int exclusive_controller;
    unsigned short exclusive_button_mask;
    std::vector<Condition*> conditions;
    std::vector<Action*> actions;
    bool toggle;
    bool start_disabled;
    // Every condition is tested every frame, also after one has failed.
    bool evaluate_all;
};
