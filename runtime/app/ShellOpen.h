// Opening a file as a double click on the desktop opens it: a program the
// user may run is started (by its path, with no arguments, no shell), any
// other file goes to the desktop's opener. What cannot be opened is written
// to standard output ("PATH doesn't exist", "CreateProcess failed.").
#pragma once

#include <filesystem>

class ProgramLauncher;

bool openFileWithShell(ProgramLauncher& launcher, const std::filesystem::path& path);
