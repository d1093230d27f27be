// The X server's keyboard as a test sets and reads it from a client of its
// own: the layout (setxkbmap), the whole keyboard mapping, the keys down.
#pragma once

#include <X11/Xlib.h>

#include <string>
#include <vector>

// Sets the layout (such as "de" or "us,ru") with setxkbmap; true when it
// succeeded. The server gives up a layout when its last client leaves: a
// client of the test must hold it meanwhile.
bool setKeyboardLayout(const std::string& layout);
// The keysyms of every keycode, as the core protocol gives them.
std::vector<KeySym> keyboardMapping(Display* display);
// The names of the first keysyms of the keys down now, whoever pressed them.
std::vector<std::string> keysDown(Display* display);
// The mouse buttons (1 to 5) down now, whoever pressed them.
std::vector<int> buttonsDown(Display* display);
// The UTF-8 form of a text.
std::string utf8(const std::u32string& text);
