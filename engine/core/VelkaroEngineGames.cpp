// The engine's game registry: loading configuration files, the list of games,
// the maps by executable name and enabling.
#include <algorithm>
#include <iterator>

#include "engine/core/Game.h"
#include "engine/core/VelkaroEngine.h"

namespace {

// Games that ask for a newer configuration schema than this one are listed
// but never registered. The version is compared as the float it was read as.
constexpr float kSupportedSchemaVersion = 1.2f;

bool hasExeName(Game* game, const char* name)
{
    return game->isValidForExeName(name);
}

}  // namespace

int VelkaroEngine::addGameFile(const char* path)
{
    std::vector<Game*> games = Game::parseFile(path != nullptr ? path : "");
    _games.insert(_games.begin(), games.begin(), games.end());

    for (Game* game : games) {
        if (!readsSchemaOf(game))
            continue;
        game->setEnabled(!game->isAlternate());
        for (const std::string& exeName : game->_exe_names)
            _raw_game_map.insert({exeName, game});
        if (game->getEnabled())
            addToEnabledGameList(game);
        if (hasExeName(game, "default"))
            _default_game = game;
        if (hasExeName(game, "force"))
            _forced_game = game;
    }

    if (_forced_game != nullptr) {
        DebugLog("GAME FORCED TO " + _forced_game->getGameName(), 0);
        if (_active_game != _forced_game) {
            // The game that was running gives up what it holds; the forced
            // game starts with the user's hand on its next update.
            stopRunningGames();
            activate(_forced_game);
        }
    }
    return 0;
}

void VelkaroEngine::clearAllGames()
{
    // Each game stops once, also when it holds several of the four roles.
    Game* const roles[] = {_forced_game, _active_game, _default_game, _global_game};
    for (size_t i = 0; i < std::size(roles); ++i) {
        if (roles[i] != nullptr && std::find(roles, roles + i, roles[i]) == roles + i)
            roles[i]->stop();
    }
    _forced_game = nullptr;
    _active_game = nullptr;
    _default_game = nullptr;
    _global_game = nullptr;
    for (Game* game : _games)
        delete game;
    _games.clear();
    _raw_game_map.clear();
    _enabled_game_map.clear();
    _active_game_disabled = false;
    _global_game_disabled = false;
}

std::vector<IGame*> VelkaroEngine::getGameList()
{
    return std::vector<IGame*>(_games.begin(), _games.end());
}

void VelkaroEngine::getGameListPtr(IGame** out, int* count)
{
    if (count != nullptr)
        *count = static_cast<int>(_games.size());
    if (out == nullptr)
        return;
    std::copy(_games.begin(), _games.end(), out);
}

std::multimap<std::string, IGame*> VelkaroEngine::getRawGameMap()
{
    return _raw_game_map;
}

std::vector<IGame*> VelkaroEngine::getGamesByExeName(const std::string& exeName)
{
    std::vector<IGame*> games;
    auto range = _raw_game_map.equal_range(exeName);
    for (auto entry = range.first; entry != range.second; ++entry)
        games.push_back(entry->second);
    return games;
}

bool VelkaroEngine::readsSchemaOf(IGame* game)
{
    return game == nullptr || game->getRequiredSchemaVersion() <= kSupportedSchemaVersion;
}

void VelkaroEngine::addToEnabledGameList(IGame* game)
{
    if (game == nullptr || !game->getEnabled() || !readsSchemaOf(game))
        return;
    Game* own = static_cast<Game*>(game);
    for (const std::string& exeName : own->_exe_names)
        _enabled_game_map[exeName].add(own);
}

void VelkaroEngine::removeFromEnabledGameList(IGame* game)
{
    if (game == nullptr || game->getEnabled())
        return;
    Game* own = static_cast<Game*>(game);
    for (const std::string& exeName : own->_exe_names) {
        auto entry = _enabled_game_map.find(exeName);
        if (entry != _enabled_game_map.end())
            entry->second.remove(own);
    }
}

void VelkaroEngine::exclusivelyEnableGame(IGame* game)
{
    if (game == nullptr || !readsSchemaOf(game))
        return;
    std::vector<std::string> exeNames = game->getExeNames();
    if (exeNames.empty())
        return;
    // The registered games may change the active game while they are
    // enabled or disabled, so work on a copy of the list.
    std::vector<IGame*> registered = getGamesByExeName(exeNames.front());
    for (IGame* other : registered)
        other->setEnabled(other == game);
}
