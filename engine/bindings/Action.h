// Base of every engine action: the keys every action element accepts (delays,
// repeat, automatic turn-off, lock-out time, on-only and off-only, description,
// hidden), the timers behind them and the on and off gates through which a
// binding and the action's own timer step turn it on and off. Times are clock
// values in milliseconds (Time::getTimeInMilliseconds); a timer of 0 does not
// run.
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
    // and sets the on flag. Classes run it first, then send their output.
    virtual void turnOn(Game* game);
    // The base off step: clears the on flag and ends or continues a repeat.
    virtual void turnOff(Game* game);
    // The per-frame timer step (runTimerStep) when a timer runs or anything
    // is blocked. True.
    virtual bool update(Game* game, _tavrinAllControllerData* frame, GlobalParams* params);
    // Text shown for the action; the argument is the caller's skip-hidden
    // flag, which no class uses. The base gives "Action".
    virtual std::string getDescription(int skipHidden);
    // Removes the action's own entries from the process-wide lists.
    virtual ~Action();

    Action(const Action&) = delete;
    Action& operator=(const Action&) = delete;

    // The on gate asked before a timer-driven on step; may start the delay.
    bool shouldTurnOn();
    // The off gate asked before a timer-driven off step; may start the delay.
    bool shouldTurnOff();
    // The action is in the blocked list or the binding-group blocked list;
    // sets skip_next_off when it is.
    bool isBlocked();
    // Reads one base key into the action; false when the element is none.
    static bool parseActionArgument(tavrinXML::Node* node, Action* action);

    // Ends every pending timer (a delayed on step that has not happened is
    // cancelled) and forgets a swallowed off request. Used when a binding is
    // forced off. Classes with steps of their own still to come (a text being
    // typed, a delayed cursor return) end them here too, so that a stopped
    // game holds nothing and resumes nothing when it runs again.
    virtual void cancelTimers();

    bool on;
    double delay_on;
    double delay_off;
    double on_timer;
    double off_timer;
    double auto_off;
    bool on_only;
    bool off_only;
    // The next off request through the binding is swallowed (set when an on
    // request was refused because the action was blocked).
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

protected:
    // The base timer step's pruning of both blocked lists.
    static void pruneBlockedLists(double now);
    // The base timer step: prunes the blocked lists, then runs a due delayed,
    // repeated or automatic on or off step.
    void runTimerStep(Game* game);
    // The description of a class: its own description when set, else the
    // class's text.
    std::string describedAs(const std::string& own) const;
};
