/*
 * Builds a client-side XKB keyboard description that covers the server's keycode range and holds
 * only the required standard key types. It uses that description to give a single keycode either
 * two keysyms (alphabetic type, group 1) or none, sending just that key's symbols to the server.
 * The description is built once in the constructor. If any allocation there fails, map does
 * nothing.
 */
#include "platform/os/X11SpareKeyMapper.h"

#include <X11/XKBlib.h>

namespace velkaro::os {

X11SpareKeyMapper::X11SpareKeyMapper(Display* display) : display_(display) {
    int minKeycode = 8;
    int maxKeycode = 255;
    XDisplayKeycodes(display, &minKeycode, &maxKeycode);
    keyboard_ = XkbAllocKeyboard();
    if (keyboard_ == nullptr) return;
    keyboard_->dpy = display;
    keyboard_->device_spec = XkbUseCoreKbd;
    // The server checks that a request names its own keycode range.
    keyboard_->min_key_code = static_cast<KeyCode>(minKeycode);
    keyboard_->max_key_code = static_cast<KeyCode>(maxKeycode);
    if (XkbAllocClientMap(keyboard_, XkbKeyTypesMask | XkbKeySymsMask, XkbNumRequiredTypes) != Success ||
        XkbInitCanonicalKeyTypes(keyboard_, XkbAllRequiredTypes, XkbNoModifier) != Success) {
        XkbFreeKeyboard(keyboard_, 0, True);
        keyboard_ = nullptr;
        return;
    }
    // The standard types have the same places in every server's list.
    keyboard_->map->num_types = XkbNumRequiredTypes;
}

X11SpareKeyMapper::~X11SpareKeyMapper() {
    if (keyboard_ != nullptr) XkbFreeKeyboard(keyboard_, 0, True);
}

void X11SpareKeyMapper::map(int keycode, const std::array<Keysym, 2>& levels) {
    if (keyboard_ == nullptr || keycode < keyboard_->min_key_code || keycode > keyboard_->max_key_code) return;
    XkbMapChangesRec changes = {};
    int types[XkbNumKbdGroups] = {XkbAlphabeticIndex};
    // A zero first keysym gives the key no groups, which leaves it without symbols. Otherwise the
    // key gets one group of two levels.
    const int groups = levels[0] != 0 ? 1 : 0;
    if (XkbChangeTypesOfKey(keyboard_, keycode, groups, XkbGroup1Mask, types, &changes) != Success) return;
    if (groups != 0) {
        KeySym* keysyms = XkbResizeKeySyms(keyboard_, keycode, 2);
        if (keysyms == nullptr) return;
        keysyms[0] = levels[0];
        keysyms[1] = levels[1];
    }
    changes.changed |= XkbKeySymsMask;
    changes.first_key_sym = static_cast<KeyCode>(keycode);
    changes.num_key_syms = 1;
    XkbChangeMap(display_, keyboard_, &changes);
}

}  // namespace velkaro::os
