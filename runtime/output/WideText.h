// UTF-8 text decoded: into a caller's wide-character buffer, or as the one
// character it holds.
#pragma once

#include <optional>
#include <string_view>

namespace velkaro::output {

// Decodes UTF-8 into at most capacity - 1 wide characters followed by a
// terminating 0 and returns the number of characters written. Malformed
// sequences become U+FFFD. Writes nothing when the buffer is null or the
// capacity is not positive (and returns 0).
int utf8ToWideBuffer(std::string_view utf8, wchar_t* buffer, int capacity);

// The one character that the UTF-8 text is made of; none when it is empty,
// malformed or longer.
std::optional<char32_t> singleCharacter(std::string_view utf8);

}  // namespace velkaro::output
