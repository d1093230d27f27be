// The three process-wide lists through which actions and bindings block one
// another. The two blocked lists map an action to its unblock time (a clock
// value in milliseconds, or -1: blocked until the entry is overwritten or
// removed); an entry blocks its action whatever its value. The exclusive
// action map holds, per (controller, button mask), the actions that yield to
// an exclusive hold binding on that button. No list owns its actions.
#pragma once

#include <cstddef>
#include <map>
#include <utility>
#include <vector>

class Action;

// An ordered map from action to unblock time kept in one sorted array whose
// room is reserved up front: lookups and walks never touch the heap, and
// entries are added without allocating until the reserved room is used up.
class BlockedList {
public:
    using Entry = std::pair<Action*, double>;
    using iterator = std::vector<Entry>::iterator;
    using const_iterator = std::vector<Entry>::const_iterator;

    BlockedList();

    // The entry of the action, made with the value 0 when it is missing.
    double& operator[](Action* action);
    std::size_t count(Action* action) const;
    bool contains(Action* action) const { return count(action) != 0; }
    iterator find(Action* action);
    const_iterator find(Action* action) const;
    // Removes the action's entry; 1 when there was one.
    std::size_t erase(Action* action);
    iterator erase(iterator position);
    void clear();
    std::size_t size() const { return _entries.size(); }
    bool empty() const { return _entries.empty(); }

    iterator begin() { return _entries.begin(); }
    iterator end() { return _entries.end(); }
    const_iterator begin() const { return _entries.begin(); }
    const_iterator end() const { return _entries.end(); }

private:
    std::vector<Entry> _entries;
};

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
