// The key name (the key-name tables' word, runtime/keys) of a key the user
// pressed in a key dialog. Where the desktop tells which key of the keyboard
// it was (X11 and Wayland give its X keycode as the event's native scan
// code), the name is that key's: the key the engine presses for the name, on
// any keyboard layout, left and right modifiers apart; the media keys, which
// the tables give no scan code, by their keyboards' scan codes. Desktops that
// give no keycode are named by Qt's key through its Windows virtual-key code.
// A key the tables do not name gives the empty name.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace velkaro::editor {

// qtKey: the event's Qt::Key; keypad: whether Qt::KeypadModifier is set;
// nativeKeycode: the event's native scan code (0: none).
std::string_view keyNameOfPress(int qtKey, bool keypad, std::uint32_t nativeKeycode);

// The key pressed when the desktop took the keyboard for a shortcut of its
// own, from the keys held then (X keycodes, ascending): the first that the
// tables name other than Shift, Ctrl, Alt and the Windows keys, else the
// first of those, else the first held; 0 when none is held.
unsigned takenKeycode(std::span<const unsigned> heldKeycodes);

// The Windows virtual-key code of a Qt key; 0 when it has none.
std::uint8_t virtualKeyOfQtKey(int qtKey, bool keypad);

}  // namespace velkaro::editor
