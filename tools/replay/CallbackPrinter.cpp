/*
 * Turns the engine's pause and active-game notifications into event lines, reading the new state
 * back from the engine.
 */
#include "tools/replay/CallbackPrinter.h"

#include <string>

#include "engine/core/IGame.h"
#include "engine/core/IVelkaroEngine.h"

namespace replay {

void CallbackPrinter::PausedStateChanged(IVelkaroEngine* engine) {
    _log.line("paused %d", engine->isPaused() ? 1 : 0);
}

void CallbackPrinter::ActiveGameChanged(IVelkaroEngine* engine) {
    IGame* game = engine->getActiveGame();
    if (game == nullptr) {
        _log.line("active -");
        return;
    }
    // The name is kept in a local string so its buffer lives through the write.
    const std::string name = game->getGameName();
    _log.line("active %s", name.c_str());
}

}  // namespace replay
