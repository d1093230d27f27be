// Button edges of one controller record between two updates.
#pragma once

#include <cstdint>

#include "platform/tavrin/tavrin.h"

namespace tavrinUtils {

class ButtonStates {
public:
    void update(const _tavrinControllerData& record);
    // Bits of the mask that went down (up) between the last two updates.
    bool buttonJustPressed(uint32_t mask) const;
    bool buttonJustReleased(uint32_t mask) const;

private:
    uint32_t _previous = 0;
    uint32_t _current = 0;
};

}  // namespace tavrinUtils
