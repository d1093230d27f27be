// Reading the text of a frame script, for velkaro-replay and for the device
// script of the programs (VELKARO_DEVICE_SCRIPT). The script is read whole
// before anything is played (its lines are checked first, and nothing is
// played when one cannot be), from a file or from an open descriptor; a pipe
// or a FIFO is read until its writer closes it. The read stops at the limits
// below, so that a file that never ends (/dev/zero) or a huge one cannot take
// the memory: a script of 16 MiB of short lines already takes about 250 MB
// once read in velkaro-replay, and 1.4 GB when none of them can be read
// (an error is kept for each).
#pragma once

#include <cstddef>
#include <string>

namespace tavrin {

constexpr std::size_t kMaxFrameScriptBytes = 16 * 1024 * 1024;
// Far more than any command needs, a window line with a long title included.
constexpr std::size_t kMaxFrameScriptLineBytes = 64 * 1024;

// Reads the file at the path into `text`. False, with the reason as a
// sentence in `problem`, when it cannot be opened or read (in the words the
// configuration readers use, SystemErrorReason.h), or when it is over a limit
// (then the rest is not read).
bool readFrameScriptFile(const std::string& path, std::string& text, std::string& problem);

// The same for what an open descriptor (standard input) gives until its end.
bool readFrameScriptFrom(int fd, std::string& text, std::string& problem);

}  // namespace tavrin
