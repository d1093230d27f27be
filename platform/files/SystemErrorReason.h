// The words for a system error met on the way to a file or in reading it,
// as one sentence ending with a full stop. The readers of configuration
// files and of frame scripts give the same reason for the same path.
#pragma once

#include <string>

namespace velkaro::files {

// The file does not exist, is a folder, may not be read, or cannot be
// reached (a loop of links, a name longer than the system allows, a file
// where the path needs a folder); the system's own words for other errors.
std::string systemErrorReason(int errorNumber);

}  // namespace velkaro::files
