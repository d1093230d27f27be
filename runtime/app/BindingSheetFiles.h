// The files of the binding sheets: a private folder of the user's own (mode
// 0700: no other user can read the sheets or put files in their place),
// unique sheet names "ZVKxxxx.html" made there, and their removal at start
// and at close. No Qt here.
#pragma once

#include <filesystem>

// A new empty file "ZVK" + four hexadecimal digits + ".html" in the folder
// (an absolute path), made by this call (never a name that exists). The
// folder is made private first (ensurePrivateFolder); empty when it cannot
// be, or when no name is free.
std::filesystem::path makeSheetPath(const std::filesystem::path& folder);

// Deletes every "*.html" file of the folder (folders and links to folders
// are left), then the folder itself when nothing else is left in it.
void deleteSheets(const std::filesystem::path& folder);
