/*
 * A list keeps the enabling order; a map from each game to its list node lets add and remove find
 * a game without walking the list.
 */
#include "engine/core/EnabledGameList.h"

void EnabledGameList::add(Game* game)
{
    if (_positions.count(game) != 0)
        return;
    _positions.emplace(game, _order.insert(_order.end(), game));
}

void EnabledGameList::remove(Game* game)
{
    auto position = _positions.find(game);
    if (position == _positions.end())
        return;
    _order.erase(position->second);
    _positions.erase(position);
}

std::vector<Game*> EnabledGameList::games() const
{
    return std::vector<Game*>(_order.begin(), _order.end());
}
