// The X server's keyboard as a test sets and reads it from a client of its
// own: the layout (setxkbmap), the whole keyboard mapping, the keys down.
#pragma once

#include <X11/Xlib.h>

#include <map>
#include <string>
#include <vector>

// Sets the layout (such as "de" or "us,ru") with setxkbmap; true when it
// succeeded. The server gives up a layout when its last client leaves: a
// client of the test must hold it meanwhile.
bool setKeyboardLayout(const std::string& layout);
// The keysyms of every keycode, as the core protocol gives them.
std::vector<KeySym> keyboardMapping(Display* display);
// The first keysym of each keycode the server has, as it says now.
std::map<int, KeySym> firstKeysyms(Display* display);
// Maps the keycode to the keysym alone, as xmodmap does, and waits until the
// server has made the change.
void mapKeycode(Display* display, int keycode, KeySym keysym);
// Maps every keycode that no key of the layout uses (to F20) but the `free`
// highest, the spare keycodes the output lends first, as another client
// that took the rest would.
void leaveSpareKeycodesFree(Display* display, int free);
// The names of the first keysyms of the keys down now, whoever pressed them.
std::vector<std::string> keysDown(Display* display);
// A keysym's name as Xlib gives it ("U2603" for a Unicode keysym without a
// name of its own), or its number; without the leak of XKeysymToString,
// which makes the name of such a Unicode keysym anew at each call.
std::string keysymName(KeySym keysym);
// The mouse buttons (1 to 5) down now, whoever pressed them.
std::vector<int> buttonsDown(Display* display);
// The UTF-8 form of a text.
std::string utf8(const std::u32string& text);
// Maps a window of the test's own whose StructureNotify events it selects,
// waits until it shows, reads the keyboard mapping as a toolkit does at its
// start (Xlib hears of changes only from its first look-up on: a spare
// keycode mapped in between would stay unknown), and gives it the keyboard
// focus, named the active window as a window manager would; whether the
// focus is there.
bool showWithKeyboardFocus(Display* display, Window window);
