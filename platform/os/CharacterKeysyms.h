// The keysyms that stand for a Unicode character on a keyboard: the one a
// client reads back as that character first, then the other where there is
// one. X11 has keysyms of its own for many characters (a Latin-1 keysym
// equals its character; Cyrillic, Greek and others have codes of their
// own), and a Unicode keysym for each (the character plus 0x01000000),
// which a layout may use instead. Clients agree on the own keysyms of the
// alphabets, but read those of technical, publishing and other symbols each
// by a table of its own, some as other characters (‹ for ⟨) or as none: for
// those the Unicode keysym comes first. A common client misreads a few own
// keysyms among the alphabets' too (xterm reads that of the Kana bracket 「
// as 〈): for those characters the Unicode keysym alone stands.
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

    // Each finds the character on a key of the layout.
    std::span<const Keysym> all() const { return {keysyms.data(), count}; }
    // The one a keycode is mapped to for the character: read back as it by
    // every client.
    Keysym preferred() const { return keysyms[0]; }
};

// Empty for what is no character (a surrogate, beyond U+10FFFF).
CharacterKeysyms keysymsForCharacter(char32_t character);

}  // namespace velkaro::os
