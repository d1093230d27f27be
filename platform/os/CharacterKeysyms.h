// The keysyms that stand for a Unicode character on a keyboard: the
// character's own keysym where X11 has one (a Latin-1 keysym equals its
// character; Cyrillic, Greek and others have codes of their own), and the
// Unicode keysym (the character plus 0x01000000), which a layout may use
// instead.
#pragma once

#include <array>
#include <cstddef>
#include <span>

#include "platform/os/KeyboardLayout.h"

namespace velkaro::os {

struct CharacterKeysyms {
    std::array<Keysym, 2> keysyms{};
    std::size_t count = 0;  // 0: no keysym stands for it
    // Caps Lock left to a client changes it: the client types a capital
    // (its own way of finding one, right or not) instead.
    bool capsLockChangesIt = false;
    // For such a character, a keysym other than its own that stands for a
    // character too: its capital where X11 has one, else its Unicode
    // keysym. A key with it on one level and the character on the other
    // takes Caps Lock as its own in every client (X11SpareKeyMapper.h).
    Keysym otherLevel = 0;

    std::span<const Keysym> all() const { return {keysyms.data(), count}; }
    // The one a keycode is mapped to for the character.
    Keysym preferred() const { return keysyms[0]; }
};

// Empty for what is no character (a surrogate, beyond U+10FFFF).
CharacterKeysyms keysymsForCharacter(char32_t character);

}  // namespace velkaro::os
