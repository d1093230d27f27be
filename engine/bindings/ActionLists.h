// The three process-wide lists through which actions and bindings block one
// another. The two blocked lists map an action to its unblock time (a clock
// value in milliseconds, or -1: blocked until the entry is overwritten or
// removed); an entry blocks its action whatever its value. The exclusive
// action map holds, per (controller, button mask), the actions that yield to
// an exclusive hold binding on that button. No list owns its actions.
#pragma once

#include <map>
#include <utility>
#include <vector>

class Action;

class ActionLists {
public:
    using BlockedList = std::map<Action*, double>;
    using ExclusiveKey = std::pair<int, unsigned short>;
    using ExclusiveActionMap = std::map<ExclusiveKey, std::vector<Action*>>;

    static BlockedList& blockedList();
    static BlockedList& bindingGroupBlockedList();
    static ExclusiveActionMap& exclusiveActionMap();

    // Takes one action out of all three lists (called when it is destroyed).
    static void removeAction(Action* action);
};
