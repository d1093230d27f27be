#include "engine/bindings/ActionLists.h"

#include <algorithm>
#include <functional>

namespace {

// Room for the actions of many bindings at once; the array grows beyond it
// only for unusually large games.
constexpr std::size_t kReservedEntries = 256;

// Orders entries by the action's address, as the list is keyed.
bool entryBefore(const BlockedList::Entry& entry, Action* action)
{
    return std::less<Action*>()(entry.first, action);
}

}  // namespace

BlockedList::BlockedList()
{
    _entries.reserve(kReservedEntries);
}

double& BlockedList::operator[](Action* action)
{
    auto position = std::lower_bound(_entries.begin(), _entries.end(), action, entryBefore);
    if (position == _entries.end() || position->first != action)
        position = _entries.insert(position, Entry(action, 0.0));
    return position->second;
}

std::size_t BlockedList::count(Action* action) const
{
    return find(action) != _entries.end() ? 1 : 0;
}

BlockedList::iterator BlockedList::find(Action* action)
{
    auto position = std::lower_bound(_entries.begin(), _entries.end(), action, entryBefore);
    return position != _entries.end() && position->first == action ? position : _entries.end();
}

BlockedList::const_iterator BlockedList::find(Action* action) const
{
    auto position = std::lower_bound(_entries.begin(), _entries.end(), action, entryBefore);
    return position != _entries.end() && position->first == action ? position : _entries.end();
}

std::size_t BlockedList::erase(Action* action)
{
    auto position = find(action);
    if (position == _entries.end())
        return 0;
    _entries.erase(position);
    return 1;
}

BlockedList::iterator BlockedList::erase(iterator position)
{
    return _entries.erase(position);
}

void BlockedList::clear()
{
    // Keeps the reserved room.
    _entries.clear();
}

namespace {

struct Lists {
    BlockedList blocked;
    BlockedList bindingGroupBlocked;
    ActionLists::ExclusiveActionMap exclusive;
};

// Null until the lists are first needed.
Lists* g_lists = nullptr;

// The lists live until the process ends, so an action destroyed during
// static destruction still finds them.
Lists& lists()
{
    static Lists* all = g_lists = new Lists;
    return *all;
}

}  // namespace

BlockedList& ActionLists::blockedList()
{
    return lists().blocked;
}

BlockedList& ActionLists::bindingGroupBlockedList()
{
    return lists().bindingGroupBlocked;
}

ActionLists::ExclusiveActionMap& ActionLists::exclusiveActionMap()
{
    return lists().exclusive;
}

bool ActionLists::anyBlocked()
{
    // Asked by every action every frame, so it reads the lists without the
    // guard of their first use; lists not made yet hold nothing.
    return g_lists != nullptr && (!g_lists->blocked.empty() || !g_lists->bindingGroupBlocked.empty());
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
