/*
 * Decodes one code point at pos. It checks the ranges of the lead and continuation bytes, so
 * overlong forms, surrogates and values above U+10FFFF give kUtf8Replacement.
 */
#include "platform/tavrin_utils/Utf8.h"

namespace tavrinUtils {

char32_t decodeUtf8(std::string_view text, std::size_t& pos) {
    // There is no bounds check here: pos must be below text.size().
    const auto lead = static_cast<unsigned char>(text[pos++]);
    if (lead < 0x80) return lead;

    int length = 0;
    char32_t value = 0;
    unsigned char low = 0x80;  // allowed range of the second byte
    unsigned char high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        value = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        value = lead & 0x0F;
        if (lead == 0xE0) low = 0xA0;   // no overlong forms
        if (lead == 0xED) high = 0x9F;  // no surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        value = lead & 0x07;
        if (lead == 0xF0) low = 0x90;   // no overlong forms
        if (lead == 0xF4) high = 0x8F;  // nothing above U+10FFFF
    } else {
        // Bytes 0x80 to 0xC1 and 0xF5 to 0xFF never start a sequence, and only that one byte is
        // consumed.
        return kUtf8Replacement;
    }

    for (int i = 1; i < length; ++i) {
        if (pos >= text.size()) return kUtf8Replacement;
        const auto byte = static_cast<unsigned char>(text[pos]);
        const unsigned char min = (i == 1) ? low : 0x80;
        const unsigned char max = (i == 1) ? high : 0xBF;
        // pos stays on the bad byte so the next call decodes it: E2 82 41 gives a replacement
        // after consuming E2 82, then 'A'.
        if (byte < min || byte > max) return kUtf8Replacement;
        // C3 A9 gives (0x03 << 6) | 0x29 = 0xE9.
        value = (value << 6) | (byte & 0x3F);
        ++pos;
    }
    return value;
}

}  // namespace tavrinUtils
