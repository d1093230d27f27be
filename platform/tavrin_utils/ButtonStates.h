// Button edges of one controller record between two updates.
#pragma once

#include <cstdint>

#include "platform/tavrin/tavrin.h"

namespace tavrinUtils {

class ButtonStates {
public:
    void update(const _tavrinControllerData& record);
    // The next update only takes the record's buttons as they are: no edge
    // from what was seen before (another controller, a gap in the frames).
    void restart() { _fresh = true; }
    // True when the mask's buttons all went down (for a release: stopped all
    // being down) between the last two updates. A mask of several bits is one
    // chord; mask 0 watches nothing and gives false.
    bool buttonJustPressed(uint32_t mask) const;
    bool buttonJustReleased(uint32_t mask) const;

private:
    uint32_t _previous = 0;
    uint32_t _current = 0;
    bool _fresh = false;
};

}  // namespace tavrinUtils
