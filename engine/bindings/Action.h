// Base of every engine action: the keys every action element accepts (delays,
// repeat, automatic turn-off, lock-out time, on-only and off-only, description,
// hidden), the timers behind them and the on and off gates through which a
// binding turns its actions on and off. Times are clock values in
// milliseconds; a timer of 0 does not run.
#pragma once

#include <string>

#include "platform/tavrin/tavrin.h"

namespace tavrinXML {
class Node;
}

class Game;
class GlobalParams;

class Action {
public:
    Action();

    // The base on step: starts the lock-out, repeat and automatic-off timers
    // and sets the on flag.
    virtual void turnOn(Game* game);
    // The base off step: clears the on flag and ends or continues a repeat.
    virtual void turnOff(Game* game);
    // The per-frame timer step; true.
    virtual bool update(Game* game, _tavrinAllControllerData* frame, GlobalParams* params);
    // Text shown for the action; the argument is the caller's skip-hidden flag.
    virtual std::string getDescription(int skipHidden);
    // Removes the action's own entries from the process-wide lists.
    virtual ~Action();

    // The on gate asked before a timer-driven on step.
    bool shouldTurnOn();
    // The off gate asked before a timer-driven off step.
    bool shouldTurnOff();
    // The action is in the blocked list or the binding-group blocked list;
    // sets skip_next_off when it is.
    bool isBlocked();
    // Reads one base key into the action; false when the element is none.
    static bool parseActionArgument(tavrinXML::Node* node, Action* action);

    bool on;
    double delay_on;
    double delay_off;
    double on_timer;
    double off_timer;
    double auto_off;
    bool on_only;
    bool off_only;
    // The next off request through the binding is swallowed.
    bool skip_next_off;
    double disable_time;
    bool repeat;
    int repeat_on_duration;
    int repeat_off_duration;
    // Set while the action's own timer runs an on or off step.
    bool in_timer;
    // Prefix of the action's log lines.
    std::string log_name;
    std::string description;
    bool hidden;
};
