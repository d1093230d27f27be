// The X server's keyboard layout and keyboard state, read through its
// keyboard extension (each a round trip).
#pragma once

#include <cstdint>

#include "platform/os/KeyboardLayout.h"

struct _XDisplay;

namespace velkaro::os {

// Empty when the server has no keyboard extension or does not answer.
KeyboardLayout readKeyboardLayout(_XDisplay* display);

struct KeyboardState {
    int group = 0;                      // the group in use
    std::uint8_t lockedModifiers = 0;   // Caps Lock, Num Lock
};
KeyboardState readKeyboardState(_XDisplay* display);

}  // namespace velkaro::os
