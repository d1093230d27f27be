// Small helpers shared by the key, mouse-button and wheel actions: the output
// handler of a game, the holder their release names, and log lines that hold
// numbers (written as a stream writes them by default), built only when the
// engine's debug mode shows their level.
#pragma once

#include <sstream>

#include "engine/bindings/Action.h"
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

// The holder that an action's release names: a release-only action lets go
// of its key or button whoever holds it (that is what it is for); any other
// lets go of its own hold only, so that a release of one that pressed
// nothing (its button was down before its game started, a reset of an
// on-only action never turned on) leaves other bindings' holds alone.
inline const void* releasingHolder(const Action* action)
{
    return action->off_only ? IOHandlerBase::kEveryHolder : action;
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
