// Set-1 keyboard scan codes as Linux input key codes (X keycode = key code +
// 8). Keys with the 0xE0 prefix are written 0xE0xx; the key-name tables'
// form, the code plus 0x80, is read the same way (0x9D is 0xE01D, right
// control), since no plain make code is 0x80 or above.
#pragma once

namespace velkaro::os {

// 0 for codes that name no key.
int linuxKeyCodeForScanCode(int scanCode);

// The X keycode of a Linux key code.
constexpr int kX11KeycodeOffset = 8;

}  // namespace velkaro::os
