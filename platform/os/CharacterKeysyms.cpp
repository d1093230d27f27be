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
    result.capsLockChangesIt = xkb_keysym_to_upper(own) != own;
    return result;
}

}  // namespace velkaro::os
