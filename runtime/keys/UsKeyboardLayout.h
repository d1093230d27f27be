// Single characters on the US keyboard layout: which key types a character
// and which modifiers it needs.
//
// The layout is fixed, whatever layout the desktop uses, so a configuration
// types the same keys everywhere: "a" and "A" are both the A key, "A" with
// shift; "!" is the 1 key with shift; a carriage return is the Enter key.
// Control characters are the control combinations that produce them
// (line feed: control + Enter; 0x01 to 0x1A: control + the letter).
#pragma once

#include <cstdint>

namespace velkaro::keys {

// Modifier bits of a layout entry.
enum ShiftStateBits : std::uint8_t {
    kShiftBit = 1,
    kControlBit = 2,
    kAltBit = 4,
};

struct CharacterKey {
    std::uint8_t scanCode = 0;    // set-1 scan code of the key; 0: no key types it
    std::uint8_t shiftState = 0;  // ShiftStateBits the character needs
};

// The key for one byte of text. Bytes that the layout cannot type (0 and
// everything from 0x80 on) give scan code 0.
CharacterKey usLayoutKeyForCharacter(unsigned char character);

}  // namespace velkaro::keys
