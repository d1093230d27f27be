// The one engine mutex of the process: the tick holds it for a whole tick,
// and every call of the user interface into the engine or its games holds it
// too (recursive, so a caller that holds it may call helpers that take it).
#pragma once

#include <mutex>

#include "engine/core/VelkaroEngine.h"

using EngineLock = std::lock_guard<std::recursive_mutex>;

inline std::recursive_mutex& engineMutex()
{
    return VelkaroEngine::engineMutex();
}
