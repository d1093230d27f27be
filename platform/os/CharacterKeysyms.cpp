#include "platform/os/CharacterKeysyms.h"

#include <xkbcommon/xkbcommon.h>

namespace velkaro::os {

CharacterKeysyms keysymsForCharacter(char32_t character) {
    CharacterKeysyms result;
    if ((character >= 0xD800 && character <= 0xDFFF) || character > 0x10FFFF) return result;
    const Keysym own = xkb_utf32_to_keysym(static_cast<std::uint32_t>(character));
    if (own == XKB_KEY_NoSymbol) return result;
    result.keysyms[result.count++] = own;
    // Unicode keysyms start above Latin-1, whose characters have their own.
    constexpr Keysym kUnicodeKeysyms = 0x01000000;
    const Keysym unicode = kUnicodeKeysyms + static_cast<Keysym>(character);
    if (character > 0xFF && unicode != own) result.keysyms[result.count++] = unicode;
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
