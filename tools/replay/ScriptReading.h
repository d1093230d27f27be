// Reading a frame script for velkaro-replay. The script is read whole before
// anything is played (its lines are checked first, and nothing is played when
// one cannot be), from a file or from standard input; a pipe or a FIFO is read
// until its writer closes it. The read stops at the limits below, so that a
// file that never ends (/dev/zero) or a huge one cannot take the memory: a
// script of 16 MiB of short lines already takes about 500 MB once read.
#pragma once

#include <cstddef>
#include <string>

namespace replay {

constexpr std::size_t kMaxScriptBytes = 16 * 1024 * 1024;
// Far more than any command needs, a window line with a long title included.
constexpr std::size_t kMaxScriptLineBytes = 64 * 1024;

// Reads the file at the path into `text`. False, with the reason as a
// sentence in `problem`, when it cannot be opened or read, or when it is over
// a limit (then the rest is not read).
bool readScriptFile(const std::string& path, std::string& text, std::string& problem);

// The same for what an open descriptor (standard input) gives until its end.
bool readScriptFrom(int fd, std::string& text, std::string& problem);

}  // namespace replay
