#include "platform/os/CharacterKeysyms.h"

#include <xkbcommon/xkbcommon.h>

#include <utility>

namespace velkaro::os {
namespace {

// Own keysyms that every client reads back as the character they stand for
// (but for the few below): Latin-1 to Greek (Latin-2, -3, -4, Katakana,
// Arabic, Cyrillic), Hebrew, Thai, the French ligatures of Latin-9, the
// currency signs, and the keys for control characters (Return, Tab,
// BackSpace, Escape, Delete). Outside them (technical, special, publishing,
// APL, Korean) clients disagree.
bool readAlikeByEveryClient(Keysym keysym) {
    return keysym < 0x800 || (keysym >= 0xcdf && keysym <= 0xcfa) || (keysym >= 0xda1 && keysym <= 0xdf9) ||
           (keysym >= 0x13bc && keysym <= 0x13be) || (keysym >= 0x20a0 && keysym <= 0x20ac) ||
           (keysym >= 0xff00 && keysym <= 0xffff);
}

// Own keysyms among those that a common client reads as another character or
// as none: xterm reads the Kana corner brackets as angle brackets (〈 for 「)
// and the overline as nothing; xterm, Qt, GTK and Chromium take the Greek
// dialytika tonos for the start of a compose sequence, which swallows the key
// after it too. Such a character stands on its Unicode keysym alone: a key of
// the layout with the own keysym would be misread as well.
bool misreadByAClient(Keysym keysym) {
    return keysym == 0x47e || keysym == 0x4a2 || keysym == 0x4a3 || keysym == 0x7ae;
}

}  // namespace

CharacterKeysyms keysymsForCharacter(char32_t character) {
    CharacterKeysyms result;
    if ((character >= 0xD800 && character <= 0xDFFF) || character > 0x10FFFF) return result;
    const Keysym own = xkb_utf32_to_keysym(static_cast<std::uint32_t>(character));
    if (own == XKB_KEY_NoSymbol) return result;
    // Unicode keysyms start above Latin-1, whose characters have their own.
    constexpr Keysym kUnicodeKeysyms = 0x01000000;
    const Keysym unicode = kUnicodeKeysyms + static_cast<Keysym>(character);
    if (character <= 0xFF || unicode == own) {
        result.keysyms[result.count++] = own;
    } else if (misreadByAClient(own)) {
        result.keysyms[result.count++] = unicode;
    } else {
        result.keysyms = {own, unicode};
        result.count = 2;
        if (!readAlikeByEveryClient(own)) std::swap(result.keysyms[0], result.keysyms[1]);
    }
    const Keysym upper = xkb_keysym_to_upper(own);
    result.capsLockChangesIt = upper != own;
    if (result.capsLockChangesIt) {
        // Some capitals come back as bare code points, which are no keysyms
        // (that of the sharp s).
        constexpr Keysym kVoidSymbol = 0xffffff;
        result.otherLevel = xkb_keysym_to_utf32(upper) != 0 ? upper : unicode != own ? unicode : kVoidSymbol;
    }
    return result;
}

}  // namespace velkaro::os
