// Paths the user gives in the environment or on the command line are meant
// from the folder the program was started in. A program that later changes
// its working folder (the runtime changes to its own) turns them into
// absolute paths first, while the start folder is still the working folder.
#pragma once

#include <QString>

// The path, absolute, taken from the current working folder; an empty path
// stays empty.
QString pathFromStartFolder(const QString& path);

// The environment variable, when it names a relative path, names the same
// file by its absolute path from now on; programs started from here inherit
// that.
void makeEnvironmentPathAbsolute(const char* variable);
