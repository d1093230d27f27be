// Text made safe for an XML document, as a save writes every text, value,
// comment and processing instruction.
#pragma once

#include <string>

namespace velkaro::editor {

// Byte sequences that are not UTF-8 become U+FFFD, characters that XML 1.0
// does not allow are left out.
std::string xmlSafeText(const std::string& text);

}  // namespace velkaro::editor
