#include "platform/tavrin_utils/ButtonStates.h"

namespace tavrinUtils {

// A mask of several bits counts as one chord: it goes down when its last bit
// joins the others and up when the first of them is let go.

void ButtonStates::update(const _tavrinControllerData& record) {
    _previous = _fresh ? record.buttons : _current;
    _current = record.buttons;
    _fresh = false;
}

bool ButtonStates::buttonJustPressed(uint32_t mask) const {
    if (mask == 0) return false;
    return (_current & mask) == mask && (_previous & mask) != mask;
}

bool ButtonStates::buttonJustReleased(uint32_t mask) const {
    if (mask == 0) return false;
    return (_previous & mask) == mask && (_current & mask) != mask;
}

}  // namespace tavrinUtils
