// The files of the binding sheets: a private folder of the user's own (mode
// 0700: no other user can read the sheets or put files in their place),
// unique sheet names "ZVKxxxx.html" made there, and their removal at start
// and at close. No Qt here.
#pragma once

#include <filesystem>

// Makes the folder (and its parents) when missing and makes sure that it is
// a folder of this user, not a link, that only this user may enter; false
// when it is not and cannot be made so.
bool makePrivateFolder(const std::filesystem::path& folder);

// A new empty file "ZVK" + four hexadecimal digits + ".html" in the private
// folder, made by this call (never a name that exists); empty when none
// could be made.
std::filesystem::path makeSheetPath(const std::filesystem::path& folder);

// Deletes every "*.html" file of the folder (folders and links to folders
// are left), then the folder itself when nothing else is left in it.
void deleteSheets(const std::filesystem::path& folder);
