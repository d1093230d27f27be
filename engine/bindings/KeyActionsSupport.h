// Small helpers shared by the key, mouse-button and wheel actions: the output
// handler of a game, and log lines that hold numbers (written as a stream
// writes them by default), built only when the engine's debug mode shows
// their level.
#pragma once

#include <sstream>

#include "engine/bindings/BindingLog.h"
#include "engine/core/Game.h"
#include "engine/core/IOHandlerBase.h"
#include "engine/core/VelkaroEngine.h"

namespace keyactions {

// Null when there is no game or it has no handler yet.
inline IOHandlerBase* handlerOf(Game* game)
{
    return game != nullptr ? game->getIOHandler() : nullptr;
}

template <typename... Pieces>
void logLine(int level, const Pieces&... pieces)
{
    if (!bindinglog::shows(level))
        return;
    std::ostringstream text;
    (text << ... << pieces);
    VelkaroEngine::DebugLog(text.str(), level);
}

}  // namespace keyactions
