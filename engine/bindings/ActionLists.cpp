#include "engine/bindings/ActionLists.h"

#include <algorithm>
#include <unordered_set>

namespace {

// Room for the actions of many bindings at once; the pool grows beyond it
// only for unusually large games.
constexpr std::size_t kReservedEntries = 256;

// Addresses that only fill the pool's room once; never dereferenced.
char g_reservingKeys[kReservedEntries];

}  // namespace

BlockedList::BlockedList()
    : _earliest_due(std::numeric_limits<double>::infinity()), _entries(&_pool)
{
    for (char& key : g_reservingKeys)
        _entries.emplace(reinterpret_cast<Action*>(&key), 0.0);
    _entries.clear();
}

void BlockedList::set(Action* action, double until)
{
    _entries.insert_or_assign(action, until);
    if (until > 0.0 && until < _earliest_due)
        _earliest_due = until;
}

std::size_t BlockedList::count(Action* action) const
{
    return _entries.count(action);
}

BlockedList::const_iterator BlockedList::find(Action* action) const
{
    return _entries.find(action);
}

std::size_t BlockedList::erase(Action* action)
{
    return _entries.erase(action);
}

void BlockedList::clear()
{
    // The pool keeps the room of the entries.
    _entries.clear();
    _earliest_due = std::numeric_limits<double>::infinity();
}

namespace {

struct Lists {
    BlockedList blocked;
    BlockedList bindingGroupBlocked;
    ActionLists::ExclusiveActionMap exclusive;
    // Actions destroyed while the exclusive action map held entries: their
    // entries there are taken out at once when the map is next used, or
    // when as many wait as the map holds entries, so that a game of many
    // actions is destroyed without walking the map for each of them, and
    // the set stays no larger than the map while no game uses it. The map is
    // reached only through exclusiveActionMap(), so nothing sees an entry of
    // a destroyed action, and an action made later at the same address is
    // only added after the clean-up.
    std::unordered_set<Action*> destroyedSinceExclusiveUse;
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

// Takes the entries of the destroyed actions out of the exclusive action map.
void takeOutDestroyed(Lists& all)
{
    std::unordered_set<Action*>& destroyed = all.destroyedSinceExclusiveUse;
    if (destroyed.empty())
        return;
    for (auto& entry : all.exclusive)
        std::erase_if(entry.second, [&destroyed](Action* action) { return destroyed.count(action) != 0; });
    // A fresh set: clearing keeps the buckets, which the next clean-up would
    // walk again however few actions it takes out.
    std::unordered_set<Action*>().swap(destroyed);
}

// The map has a key per controller and button, so this walk is short.
std::size_t exclusiveEntryCount(const ActionLists::ExclusiveActionMap& map)
{
    std::size_t count = 0;
    for (const auto& entry : map)
        count += entry.second.size();
    return count;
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
    Lists& all = lists();
    takeOutDestroyed(all);
    return all.exclusive;
}

bool ActionLists::anyBlocked()
{
    // Asked by every action every frame, so it reads the lists without the
    // guard of their first use; lists not made yet hold nothing.
    return g_lists != nullptr && (!g_lists->blocked.empty() || !g_lists->bindingGroupBlocked.empty());
}

void ActionLists::removeAction(Action* action)
{
    Lists& all = lists();
    all.blocked.erase(action);
    all.bindingGroupBlocked.erase(action);
    // Fewer actions wait than the map holds entries, so with none in the map
    // none wait and there is nothing to take out.
    const std::size_t entries = exclusiveEntryCount(all.exclusive);
    if (entries == 0)
        return;
    all.destroyedSinceExclusiveUse.insert(action);
    if (all.destroyedSinceExclusiveUse.size() >= entries)
        takeOutDestroyed(all);
}
