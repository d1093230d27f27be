#include "runtime/output/WideText.h"

#include "platform/tavrin_utils/Utf8.h"

namespace velkaro::output {

static_assert(sizeof(wchar_t) >= 4, "one wide character holds any code point");

int utf8ToWideBuffer(std::string_view utf8, wchar_t* buffer, int capacity) {
    if (buffer == nullptr || capacity <= 0) return 0;
    int written = 0;
    std::size_t pos = 0;
    while (pos < utf8.size() && written < capacity - 1) {
        buffer[written++] = static_cast<wchar_t>(tavrinUtils::decodeUtf8(utf8, pos));
    }
    buffer[written] = L'\0';
    return written;
}

std::optional<char32_t> singleCharacter(std::string_view utf8) {
    if (utf8.empty()) return std::nullopt;
    std::size_t pos = 0;
    const char32_t character = tavrinUtils::decodeUtf8(utf8, pos);
    if (pos != utf8.size()) return std::nullopt;
    // The replacement character itself, written out, is three bytes.
    if (character == tavrinUtils::kUtf8Replacement && utf8 != "\xEF\xBF\xBD") return std::nullopt;
    return character;
}

}  // namespace velkaro::output
