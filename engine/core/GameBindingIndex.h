// The lookups of a game's bindings that run while the game plays: the first
// binding of a name and the bindings of a binding group, each answered
// without walking the whole list. A game's bindings do not change once its
// file has been read, so the index is built once, when reading ends.
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

class Binding;

class GameBindingIndex {
public:
    // Indexes the bindings in list order (the order in which they run).
    void rebuild(const std::vector<Binding*>& bindings);
    // While a file is read: files a binding under its group, in reading order.
    void addToGroup(Binding* binding);

    // The first binding of that exact name in list order, or null.
    Binding* byName(const std::string& name) const;
    // The bindings of the group (empty name: those of no group), in list
    // order; empty for a group without bindings.
    const std::vector<Binding*>& group(const std::string& name) const;

    // While a file is read, a disabled group element blocks the group's
    // bindings read so far; those an earlier element of the same name has
    // blocked are still blocked. Returns the bindings not blocked yet and
    // counts them as blocked.
    std::span<Binding* const> takeUnblockedOfGroup(const std::string& name);
    // Reading is over: the counts above are forgotten.
    void forgetBlockedWhileReading();

private:
    std::unordered_map<std::string, Binding*> _by_name;
    std::unordered_map<std::string, std::vector<Binding*>> _groups;
    std::unordered_map<std::string, std::size_t> _blocked_while_reading;
};
