// Maps a spare keycode to one keysym, or to nothing, through the X server's
// keyboard extension, in a request that needs no answer. The keysym stands
// on both shift levels of a key of the alphabetic type, which takes Shift
// and Caps Lock as its own: with either in effect the key types the keysym
// as it is, and no client makes a capital of it.
#pragma once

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

    // 0 maps the keycode to nothing.
    void map(int keycode, Keysym keysym);

private:
    _XDisplay* display_;
    // A keyboard description of our own with the standard key types: the
    // request is built from it.
    _XkbDesc* keyboard_ = nullptr;
};

}  // namespace velkaro::os
