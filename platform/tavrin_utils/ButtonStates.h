// Button edges of one controller record between two updates.
#pragma once

#include <cstdint>

#include "platform/tavrin/tavrin.h"

namespace tavrinUtils {

class ButtonStates {
public:
    void update(const _tavrinControllerData& record);
    // True when the mask's buttons all went down (for a release: stopped all
    // being down) between the last two updates. A mask of several bits is one
    // chord; mask 0 watches nothing and gives false.
    bool buttonJustPressed(uint32_t mask) const;
    bool buttonJustReleased(uint32_t mask) const;

private:
    uint32_t _previous = 0;
    uint32_t _current = 0;
};

}  // namespace tavrinUtils
