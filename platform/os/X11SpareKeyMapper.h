// Maps a spare keycode to the keysyms of its two levels, or to nothing,
// through the X server's keyboard extension, in a request that needs no
// answer. The key is of the alphabetic type, which takes Shift and Caps Lock
// as its own: Shift or Caps Lock gives the second level, both or neither the
// first. With one keysym on both levels it types that keysym with or without
// Shift. Under Caps Lock a client makes a capital of what it types unless
// Caps Lock gives another level than no modifier does (some clients, such as
// Chromium, count a modifier as taken only then): so a lowercase character
// stands on the level that the modifiers in effect give, with another keysym
// on the other.
#pragma once

#include <array>

#include "platform/os/KeyboardLayout.h"

struct _XDisplay;
struct _XkbDesc;

namespace velkaro::os {

class X11SpareKeyMapper {
public:
    explicit X11SpareKeyMapper(_XDisplay* display);
    ~X11SpareKeyMapper();
    X11SpareKeyMapper(const X11SpareKeyMapper&) = delete;
    X11SpareKeyMapper& operator=(const X11SpareKeyMapper&) = delete;

    // No keysym on the first level maps the keycode to nothing.
    void map(int keycode, const std::array<Keysym, 2>& levels);

private:
    _XDisplay* display_;
    // A keyboard description of our own with the standard key types: the
    // request is built from it.
    _XkbDesc* keyboard_ = nullptr;
};

}  // namespace velkaro::os
