#include "runtime/output/WideText.h"

#include <cstdint>

namespace velkaro::output {
namespace {

static_assert(sizeof(wchar_t) >= 4, "one wide character holds any code point");

constexpr char32_t kReplacement = 0xFFFD;

// Decodes one code point at pos and advances pos. A malformed sequence gives
// U+FFFD and advances past its longest well-formed beginning (one byte at
// least).
char32_t decodeOne(std::string_view text, std::size_t& pos) {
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
        return kReplacement;
    }

    for (int i = 1; i < length; ++i) {
        if (pos >= text.size()) return kReplacement;
        const auto byte = static_cast<unsigned char>(text[pos]);
        const unsigned char min = (i == 1) ? low : 0x80;
        const unsigned char max = (i == 1) ? high : 0xBF;
        if (byte < min || byte > max) return kReplacement;
        value = (value << 6) | (byte & 0x3F);
        ++pos;
    }
    return value;
}

}  // namespace

int utf8ToWideBuffer(std::string_view utf8, wchar_t* buffer, int capacity) {
    if (buffer == nullptr || capacity <= 0) return 0;
    int written = 0;
    std::size_t pos = 0;
    while (pos < utf8.size() && written < capacity - 1) {
        buffer[written++] = static_cast<wchar_t>(decodeOne(utf8, pos));
    }
    buffer[written] = L'\0';
    return written;
}

std::optional<char32_t> singleCharacter(std::string_view utf8) {
    if (utf8.empty()) return std::nullopt;
    std::size_t pos = 0;
    const char32_t character = decodeOne(utf8, pos);
    if (pos != utf8.size()) return std::nullopt;
    // The replacement character itself, written out, is three bytes.
    if (character == kReplacement && utf8 != "\xEF\xBF\xBD") return std::nullopt;
    return character;
}

}  // namespace velkaro::output
