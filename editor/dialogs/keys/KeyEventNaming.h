// The key name (the key-name tables' word, runtime/keys) of a key the user
// pressed in a key dialog. Where the desktop tells which key of the keyboard
// it was (X11 and Wayland give its X keycode as the event's native scan
// code), the name is that key's: the key the engine presses for the name, on
// any keyboard layout, left and right modifiers apart. Keys the tables give
// no scan code (the media keys), and desktops that give no keycode, are
// named by Qt's key through its Windows virtual-key code. A key the tables
// do not name gives the empty name.
#pragma once

#include <cstdint>
#include <string_view>

namespace velkaro::editor {

// qtKey: the event's Qt::Key; keypad: whether Qt::KeypadModifier is set;
// nativeKeycode: the event's native scan code (0: none).
std::string_view keyNameOfPress(int qtKey, bool keypad, std::uint32_t nativeKeycode);

// The Windows virtual-key code of a Qt key; 0 when it has none.
std::uint8_t virtualKeyOfQtKey(int qtKey, bool keypad);

}  // namespace velkaro::editor
