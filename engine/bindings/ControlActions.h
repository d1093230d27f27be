// Actions that control other bindings, binding groups, the active game or the
// device's position filter: disable_binding (DisableByNameAction),
// enable_binding (EnableByNameAction), disable_binding_group
// (DisableBindingGroupAction), enable_binding_group
// (EnableBindingGroupAction), reset_binding (ResetBindingAction),
// disable_active_game (DisableActiveGameAction) and adjust_filter
// (AdjustFilterAction).
//
// Names are looked up in the game of the binding that holds the action. A
// disabled binding or group keeps its actions in its list: its conditions
// still run, but the blocked list (bindings) or the binding-group blocked
// list (groups) refuses its actions, and the matching off requests are
// swallowed. Enabling writes an already expired unblock time, which the next
// timer step of any action removes.
#pragma once

#include <string>
#include <vector>

#include "engine/bindings/Action.h"

class Binding;
class GameParseErrorStatus;

// disable_binding: blocks the actions of the named binding, for `duration`
// milliseconds or until an enable_binding. A name that finds nothing is
// logged and looked up again at the next on step.
class DisableByNameAction : public Action {
public:
    DisableByNameAction();
    static DisableByNameAction* createFromXML(tavrinXML::Node* element, GameParseErrorStatus& status);
    void turnOn(Game* game) override;
    // "Disable " + name + " binding".
    std::string getDescription(int skipHidden) override;

    std::string name;
    // Milliseconds; -1: until enabled again.
    int duration;
    // Found on the first successful on step; not owned.
    Binding* target;
};

// enable_binding: unblocks the actions of the named binding and, when it is
// on, forces it off so that its actions start from off.
class EnableByNameAction : public Action {
public:
    EnableByNameAction();
    static EnableByNameAction* createFromXML(tavrinXML::Node* element, GameParseErrorStatus& status);
    void turnOn(Game* game) override;
    // "Enable " + name + " binding".
    std::string getDescription(int skipHidden) override;

    std::string name;
    // Not owned.
    Binding* target;
};

// disable_binding_group: blocks the actions of the group's bindings (for
// `duration` milliseconds or until enabled) and puts back the game's own
// pointer and joystick configurations. With force_off_bindings the group's
// bindings are released at the first on step that finds them.
class DisableBindingGroupAction : public Action {
public:
    DisableBindingGroupAction();
    static DisableBindingGroupAction* createFromXML(tavrinXML::Node* element, GameParseErrorStatus& status);
    void turnOn(Game* game) override;
    // "Disable " + name + " group binding".
    std::string getDescription(int skipHidden) override;

    // The binding group's name.
    std::string name;
    // Milliseconds; -1: until enabled again.
    int duration;
    bool force_off_bindings;
    // Collected on the first on step that finds any; not owned.
    std::vector<Action*> group_actions;
};

// enable_binding_group: unblocks the actions of the group's bindings and
// makes the group's pointer and joystick configurations current.
class EnableBindingGroupAction : public Action {
public:
    EnableBindingGroupAction();
    static EnableBindingGroupAction* createFromXML(tavrinXML::Node* element, GameParseErrorStatus& status);
    void turnOn(Game* game) override;
    // "Enable " + name + " binding group".
    std::string getDescription(int skipHidden) override;

    std::string name;
    // Not owned.
    std::vector<Action*> group_actions;
};

// reset_binding: forces the named binding off.
class ResetBindingAction : public Action {
public:
    ResetBindingAction();
    static ResetBindingAction* createFromXML(tavrinXML::Node* element, GameParseErrorStatus& status);
    void turnOn(Game* game) override;
    // "Reset " + name + " binding".
    std::string getDescription(int skipHidden) override;

    std::string name;
};

// disable_active_game: while on, the bindings of every game but the global
// game are skipped (their pointers and joysticks keep running). Turning it on
// lets go of what the active game's bindings hold, since they will not see
// their buttons released; when they run again their inputs start afresh.
class DisableActiveGameAction : public Action {
public:
    DisableActiveGameAction();
    static DisableActiveGameAction* createFromXML(tavrinXML::Node* element, GameParseErrorStatus& status);
    void turnOn(Game* game) override;
    void turnOff(Game* game) override;
    // "DisableActiveGameAction".
    std::string getDescription(int skipHidden) override;
};

// adjust_filter: moves the near or far value of the device's position filter
// by 5% of its distance to 1, up (towards 1) or down, kept within 0..1, and
// prints the new filter with the distance of controller slot 0 from the base.
// Takes only its own two keys (no base keys).
class AdjustFilterAction : public Action {
public:
    AdjustFilterAction();
    static AdjustFilterAction* createFromXML(tavrinXML::Node* element, GameParseErrorStatus& status);
    void turnOn(Game* game) override;
    // "Adjust Filter".
    std::string getDescription(int skipHidden) override;

    // 0 near, 1 far.
    int near_or_far;
    // 0 up, 1 down.
    int up_or_down;
};
