// The enabled games registered under one executable name, in the order they
// were enabled, each at most once. Adding, finding and taking off a game cost
// the same however many games share the name.
#pragma once

#include <list>
#include <unordered_map>
#include <vector>

class Game;

class EnabledGameList {
public:
    // Appends the game unless it is listed already.
    void add(Game* game);
    // Takes the game off the list; nothing when it is not listed.
    void remove(Game* game);
    // The games in the order they were enabled.
    std::vector<Game*> games() const;

private:
    std::list<Game*> _order;
    std::unordered_map<Game*, std::list<Game*>::iterator> _positions;
};
