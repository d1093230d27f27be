#include "platform/os/X11KeyRepeat.h"

#include <X11/XKBlib.h>

#include <algorithm>

namespace velkaro::os {
namespace {

// Room left under the repeat delay: a share of it, and never less than this.
constexpr int kLeastRoomMs = 50;
// A hold shorter than this cannot be kept by a caller that runs every 5 ms.
constexpr int kShortestHoldMs = 10;

}  // namespace

std::optional<KeyRepeat> readKeyRepeat(Display* display) {
    XkbDescPtr keyboard = XkbAllocKeyboard();
    if (keyboard == nullptr) {
        return std::nullopt;
    }
    std::optional<KeyRepeat> repeat;
    if (XkbGetControls(display, XkbRepeatKeysMask | XkbControlsEnabledMask, keyboard) == Success &&
        keyboard->ctrls != nullptr) {
        repeat = KeyRepeat{(keyboard->ctrls->enabled_ctrls & XkbRepeatKeysMask) != 0,
                           static_cast<int>(keyboard->ctrls->repeat_delay)};
    }
    XkbFreeKeyboard(keyboard, 0, True);
    return repeat;
}

std::optional<int> longestPressWithoutRepeat(const KeyRepeat& repeat) {
    if (!repeat.on) {
        return std::nullopt;
    }
    const int longest = repeat.delayMs - std::max(repeat.delayMs / 2, kLeastRoomMs);
    return longest >= kShortestHoldMs ? longest : 0;
}

}  // namespace velkaro::os
