// Log lines of bindings, conditions and actions. A line is built only when the
// engine's debug mode shows its level, so that the per-frame steps build no
// text (and touch no heap) while logging is off.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

#include "engine/core/VelkaroEngine.h"

namespace bindinglog {

inline bool shows(int level)
{
    return VelkaroEngine::_debug_mode >= level;
}

// Writes the pieces, joined, as one line of the given level.
inline void line(int level, std::initializer_list<std::string_view> pieces)
{
    if (!shows(level))
        return;
    std::string text;
    for (std::string_view piece : pieces)
        text += piece;
    VelkaroEngine::DebugLog(text, level);
}

}  // namespace bindinglog
