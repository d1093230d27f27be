// Button edges of one controller record between two updates. Defined here so
// that the engine's button conditions, which ask every frame, inline them.
#pragma once

#include <cstdint>

#include "platform/tavrin/tavrin.h"

namespace tavrinUtils {

// A mask of several bits counts as one chord: it goes down when its last bit
// joins the others and up when the first of them is let go.
class ButtonStates {
public:
    void update(const _tavrinControllerData& record) {
        _previous = _fresh ? record.buttons : _current;
        _current = record.buttons;
        _fresh = false;
    }
    // The next update only takes the record's buttons as they are: no edge
    // from what was seen before (another controller, a gap in the frames).
    void restart() { _fresh = true; }
    // True when the mask's buttons all went down (for a release: stopped all
    // being down) between the last two updates. A mask of several bits is one
    // chord; mask 0 watches nothing and gives false.
    bool buttonJustPressed(uint32_t mask) const {
        return mask != 0 && (_current & mask) == mask && (_previous & mask) != mask;
    }
    bool buttonJustReleased(uint32_t mask) const {
        return mask != 0 && (_previous & mask) == mask && (_current & mask) != mask;
    }

private:
    uint32_t _previous = 0;
    uint32_t _current = 0;
    bool _fresh = false;
};

}  // namespace tavrinUtils
