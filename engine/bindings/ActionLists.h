// The three process-wide lists through which actions and bindings block one
// another. The two blocked lists map an action to its unblock time (a clock
// value in milliseconds, or -1: blocked until the entry is overwritten or
// removed); an entry blocks its action whatever its value. The exclusive
// action map holds, per (controller, button mask), the actions that yield to
// an exclusive hold binding on that button. No list owns its actions.
#pragma once

#include <cstddef>
#include <limits>
#include <map>
#include <memory_resource>
#include <utility>
#include <vector>

class Action;

// An ordered map from action to unblock time. Its entries live in a pool
// whose room is reserved up front and kept when entries go: lookups and walks
// never touch the heap, and entries are added without allocating until the
// most the list has ever held is exceeded. Adding, finding and removing an
// entry cost the logarithm of the list's size, so that a group of thousands
// of bindings is blocked in about the time of thousands of single ones.
class BlockedList {
public:
    using Map = std::pmr::map<Action*, double>;
    using Entry = Map::value_type;
    using iterator = Map::iterator;
    using const_iterator = Map::const_iterator;

    BlockedList();
    BlockedList(const BlockedList&) = delete;
    BlockedList& operator=(const BlockedList&) = delete;

    // The action's entry gets the unblock time (made when it is missing).
    void set(Action* action, double until);
    std::size_t count(Action* action) const;
    bool contains(Action* action) const { return count(action) != 0; }
    const_iterator find(Action* action) const;
    // Removes the action's entry; 1 when there was one.
    std::size_t erase(Action* action);
    void clear();
    std::size_t size() const { return _entries.size(); }
    bool empty() const { return _entries.empty(); }

    const_iterator begin() const { return _entries.begin(); }
    const_iterator end() const { return _entries.end(); }

    // Removes every entry whose unblock time has passed (0 < t < time), in
    // list order, and calls removed(action) for each. Every action runs this
    // every frame while anything is blocked, so it returns at once while no
    // entry can have come due: entries of -1 (blocked until released) cost
    // nothing however many there are.
    template <typename Removed>
    void removeExpired(double time, Removed&& removed);

private:
    // No entry has a positive unblock time below this (+infinity when there
    // is none).
    double _earliest_due;
    std::pmr::unsynchronized_pool_resource _pool;
    Map _entries;
};

template <typename Removed>
void BlockedList::removeExpired(double time, Removed&& removed)
{
    if (time <= _earliest_due)
        return;
    double earliest = std::numeric_limits<double>::infinity();
    for (auto entry = _entries.begin(); entry != _entries.end();) {
        const double until = entry->second;
        if (until > 0.0 && until < time) {
            Action* action = entry->first;
            entry = _entries.erase(entry);
            removed(action);
        } else {
            if (until > 0.0 && until < earliest)
                earliest = until;
            ++entry;
        }
    }
    _earliest_due = earliest;
}

class ActionLists {
public:
    using ExclusiveKey = std::pair<int, unsigned short>;
    using ExclusiveActionMap = std::map<ExclusiveKey, std::vector<Action*>>;

    static BlockedList& blockedList();
    static BlockedList& bindingGroupBlockedList();
    static ExclusiveActionMap& exclusiveActionMap();
    // Either blocked list has an entry.
    static bool anyBlocked();

    // Takes one action out of all three lists (called when it is destroyed);
    // the entries of other actions stay.
    static void removeAction(Action* action);
};
