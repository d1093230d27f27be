// The executable name of a running process, as the game list knows games:
// the file name without its folder. Wine and Proton games show their Windows
// path as the first argument ("C:\Games\game.exe"), so the folder is cut at
// both '/' and '\'.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace velkaro::os {

// The part of a command's first argument after its last '/' or '\'.
std::string executableNameFromArgument(std::string_view argument);

// The name of process `pid` from `procRoot` (normally /proc): the file name of
// its first argument (PID/cmdline), or, when that is empty or unreadable, of
// the PID/exe link. False when neither gives a name.
bool readProcessExecutableName(std::uint32_t pid, std::string& name,
                               const std::string& procRoot = "/proc");

}  // namespace velkaro::os
