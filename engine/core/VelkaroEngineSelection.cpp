// Choosing the active game: by the foreground window's executable name and
// title, the user's preferred mode, the default game and a forced game.
#include <cerrno>
#include <cstdint>
#include <cstdio>

#include "engine/core/Game.h"
#include "engine/core/VelkaroEngine.h"
#include "platform/os/WindowSystem.h"
#include "platform/tavrin_utils/Time.h"

namespace {

// Cuts a UTF-8 text to at most maxCharacters characters.
void truncateCharacters(std::string& text, size_t maxCharacters)
{
    size_t characters = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        const unsigned char byte = static_cast<unsigned char>(text[i]);
        if ((byte & 0xC0) == 0x80)
            continue;  // continuation byte
        if (characters == maxCharacters) {
            text.resize(i);
            return;
        }
        ++characters;
    }
}

constexpr size_t kSelectionTitleLength = 2047;
constexpr size_t kPolledTitleLength = 259;
constexpr double kTitlePollIntervalMs = 1000.0;

}  // namespace

void VelkaroEngine::foregroundWindowChanged()
{
    if (!_auto_game_select)
        return;
    if (_forced_game != nullptr) {
        DebugLog("New foreground window detected but a game is being forced", 1);
        return;
    }

    velkaro::os::IWindowSystem& windows = velkaro::os::windowSystem();
    const velkaro::os::WindowId window = windows.foregroundWindow();
    if (window == 0)
        return;

    std::uint32_t pid = 0;
    errno = 0;
    const bool processFound = windows.windowProcessId(window, pid);
    if (!processFound) {
        std::printf("GetWindowThreadProcessId error: %u\n", static_cast<unsigned>(errno));
        std::fflush(stdout);
        // A game in play stays. With none (at start-up) the window in front
        // has no game of its own: the default game plays until the window
        // names its process.
        if (_active_game != nullptr)
            return;
    }

    Game* candidate = nullptr;
    if (processFound) {
        std::string exeName;
        errno = 0;
        if (!windows.processExecutableName(pid, exeName)) {
            std::printf("Process32First error: %u\n", static_cast<unsigned>(errno));
            std::fflush(stdout);
            exeName.clear();
        }

        std::string title = windows.windowTitle(window);
        truncateCharacters(title, kSelectionTitleLength);

        auto entry = _enabled_game_map.find(exeName);
        if (entry != _enabled_game_map.end())
            candidate = getBestGame(entry->second.games(), title, static_cast<IGame::GameMode>(_preferred_fps_mode));
    }

    if (candidate != nullptr) {
        if (candidate != _active_game) {
            stopRunningGames();
            activate(candidate);
            notifyActiveGameChanged();
        }
        return;
    }

    if (_active_game != nullptr && _active_game != _default_game) {
        stopRunningGames();
        _active_game = nullptr;
    }
    if (_default_game != nullptr && _active_game == _default_game)
        return;
    DebugLog("NO GAME FOUND, USING DEFAULT GAME", 0);
    if (_default_game == nullptr) {
        DebugLog("NO DEFAULT GAME FOUND!!", 0);
    } else if (!_default_game->getEnabled()) {
        DebugLog("DEFAULT GAME DISABLED!!", 0);
    } else {
        stopRunningGames();
        activate(_default_game);
        notifyActiveGameChanged();
    }
}

Game* VelkaroEngine::getBestGame(std::vector<Game*> games, std::string title, IGame::GameMode preferredMode)
{
    // Passes 1 and 2: games of one mode. A title match wins at once; with a
    // title, a game without title matches is the fallback of the pass.
    auto passForMode = [&](IGame::GameMode mode) -> Game* {
        Game* candidate = nullptr;
        for (Game* game : games) {
            if (!game->getEnabled() || game->getGameMode() != mode)
                continue;
            if (game->isValidForWindowTitle(title))
                return game;
            if (!title.empty() && game->_window_title_matches.empty())
                candidate = game;
        }
        return candidate;
    };

    if (Game* game = passForMode(preferredMode))
        return game;
    if (Game* game = passForMode(IGame::MOUSELOOK))
        return game;

    // Pass 3: any enabled game; without title matches it is the fallback even
    // for an empty title.
    Game* candidate = nullptr;
    for (Game* game : games) {
        if (!game->getEnabled())
            continue;
        if (game->isValidForWindowTitle(title))
            return game;
        if (game->_window_title_matches.empty())
            candidate = game;
    }
    return candidate;
}

void VelkaroEngine::updateCurrentGame()
{
    if (_io_handler == nullptr || _forced_game != nullptr)
        return;
    const double now = tavrinUtils::Time::getTimeInMilliseconds();
    if (now - _last_title_poll_ms <= kTitlePollIntervalMs)
        return;
    _last_title_poll_ms = now;

    velkaro::os::IWindowSystem& windows = velkaro::os::windowSystem();
    const velkaro::os::WindowId window = windows.foregroundWindow();
    std::string title;
    if (window != 0) {
        title = windows.windowTitle(window);
        truncateCharacters(title, kPolledTitleLength);
        if (title.empty())
            return;
    }

    if (title != _last_window_title) {
        foregroundWindowChanged();
        DebugLog("Window Title changed " + title, 1);
    }
    _last_window_title = title;
}

void VelkaroEngine::setActiveGame(IGame* game)
{
    if (!readsSchemaOf(game))
        return;
    stopRunningGames();
    Game* next = static_cast<Game*>(game);
    activate(next);
    if (next == nullptr)
        return;
    DebugLog("# GAME CHANGED TO " + next->getGameName(), 0);
    if (!next->getConfigName().empty())
        DebugLog(" (config \"" + next->getConfigName() + ")\"", 1);
}

void VelkaroEngine::setDefaultGame(IGame* game)
{
    if (!readsSchemaOf(game))
        return;
    // With no game active and no default yet, the new default takes over as
    // well: it is what runs when nothing else fits.
    const bool defaultWasActive = _default_game == _active_game;
    _default_game = static_cast<Game*>(game);
    if (!defaultWasActive)
        return;
    stopRunningGames();
    activate(_default_game);
    // Without a new default nothing became active, and nothing is announced.
    if (_default_game != nullptr)
        notifyActiveGameChanged();
}

void VelkaroEngine::setForceGame(IGame* game)
{
    if (!readsSchemaOf(game))
        return;
    stopRunningGames();
    if (game != nullptr) {
        Game* forced = static_cast<Game*>(game);
        _forced_game = forced;
        activate(forced);
        return;
    }
    _forced_game = nullptr;
    _active_game = nullptr;
    foregroundWindowChanged();
}

void VelkaroEngine::setForceGame(int index)
{
    if (index < 0 || index >= static_cast<int>(_games.size()))
        setForceGame(static_cast<IGame*>(nullptr));
    else
        setForceGame(static_cast<IGame*>(_games[index]));
}

bool VelkaroEngine::isForcedGame()
{
    return _forced_game != nullptr;
}
