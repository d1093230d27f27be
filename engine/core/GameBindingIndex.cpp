/*
 * Answers name and group lookups over a game's binding list. rebuild clears and refills both maps
 * from the list, and addToGroup appends single bindings while a file is read. takeUnblockedOfGroup
 * hands out each group's not yet blocked tail using a count per group, which
 * forgetBlockedWhileReading resets.
 */
#include "engine/core/GameBindingIndex.h"

#include "engine/bindings/Binding.h"

void GameBindingIndex::rebuild(const std::vector<Binding*>& bindings)
{
    _by_name.clear();
    _groups.clear();
    for (Binding* binding : bindings) {
        // The first of a name in list order is the one a lookup finds.
        _by_name.emplace(binding->name, binding);
        _groups[binding->binding_group_name].push_back(binding);
    }
}

void GameBindingIndex::addToGroup(Binding* binding)
{
    _groups[binding->binding_group_name].push_back(binding);
}

Binding* GameBindingIndex::byName(const std::string& name) const
{
    auto entry = _by_name.find(name);
    return entry == _by_name.end() ? nullptr : entry->second;
}

const std::vector<Binding*>& GameBindingIndex::group(const std::string& name) const
{
    // A static empty vector lets a missing group be returned by reference without the reference
    // dangling.
    static const std::vector<Binding*> none;
    auto entry = _groups.find(name);
    return entry == _groups.end() ? none : entry->second;
}

std::span<Binding* const> GameBindingIndex::takeUnblockedOfGroup(const std::string& name)
{
    auto entry = _groups.find(name);
    if (entry == _groups.end())
        return {};
    const std::vector<Binding*>& bindings = entry->second;
    std::size_t& blocked = _blocked_while_reading[name];
    // Example: a group of 5 bindings with a count of 3 yields the last 2 and sets the count to 5.
    // The span points into the group's vector, so it holds only until that vector next grows.
    std::span<Binding* const> unblocked(bindings.data() + blocked, bindings.size() - blocked);
    blocked = bindings.size();
    return unblocked;
}

void GameBindingIndex::forgetBlockedWhileReading()
{
    _blocked_while_reading.clear();
}
