// Folders that only this user can enter, for files fetched from outside
// (the downloaded installer) that must not be read or swapped by anyone else.
#pragma once

#include <string>

// The user's cache folder: $XDG_CACHE_HOME, else $HOME/.cache; empty when
// neither names an absolute path.
std::string userCacheFolder();

// Makes `path` (absolute) a private folder of this user. Missing folders on
// the way are created with mode 0700. The folder itself must be a real
// folder (not a symbolic link) owned by this user; access for others is
// removed. False, with the reason, when that cannot be done.
bool ensurePrivateFolder(const std::string& path, std::string* reason);
