// The file name a save dialog starts with for a game: its full name made
// into a plain file name with the ".zvk" extension, or nothing when the name
// leaves nothing usable.
#pragma once

#include <QString>

#include <string>

namespace velkaro::editor {

// Characters that separate folders or that file dialogs and other systems
// read as patterns or refuse count as white space, and runs of white space
// become one space; control characters are left out; spaces and dots at
// either end go (no hidden file, no "." or ".."). At most
// kMaxSuggestedNameLength characters before the extension.
QString suggestedFileName(const std::string& gameName);

inline constexpr int kMaxSuggestedNameLength = 100;

}  // namespace velkaro::editor
