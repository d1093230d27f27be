#include "engine/bindings/ActionLists.h"

#include <algorithm>

// The lists live until the process ends, so an action destroyed during
// static destruction still finds them.

ActionLists::BlockedList& ActionLists::blockedList()
{
    static BlockedList* list = new BlockedList;
    return *list;
}

ActionLists::BlockedList& ActionLists::bindingGroupBlockedList()
{
    static BlockedList* list = new BlockedList;
    return *list;
}

ActionLists::ExclusiveActionMap& ActionLists::exclusiveActionMap()
{
    static ExclusiveActionMap* map = new ExclusiveActionMap;
    return *map;
}

void ActionLists::removeAction(Action* action)
{
    blockedList().erase(action);
    bindingGroupBlockedList().erase(action);
    for (auto& entry : exclusiveActionMap()) {
        std::vector<Action*>& actions = entry.second;
        actions.erase(std::remove(actions.begin(), actions.end(), action), actions.end());
    }
}
