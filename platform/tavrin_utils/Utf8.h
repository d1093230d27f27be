// UTF-8 decoding, one code point at a time, for whoever steps through a
// text character by character.
#pragma once

#include <cstddef>
#include <string_view>

namespace tavrinUtils {

// What a malformed sequence decodes to.
constexpr char32_t kUtf8Replacement = 0xFFFD;

// Decodes the code point at pos (< text.size()) and advances pos past it. A
// malformed sequence gives kUtf8Replacement and advances past its longest
// well-formed beginning (one byte at least).
char32_t decodeUtf8(std::string_view text, std::size_t& pos);

}  // namespace tavrinUtils
