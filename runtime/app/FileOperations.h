// The file operations of the configuration file actions. None of them ever
// replaces or loses a file that is already there: copies and renames refuse
// an existing target, a file without write permission is not deleted. No
// shell is involved. No Qt here.
#pragma once

#include <filesystem>
#include <string>

enum class FileResult {
    Done,
    // The target exists (copy, rename).
    Exists,
    // The file is read-only (delete).
    ReadOnly,
    Failed,
};

// A name the user typed for a file: not empty, and without "/", "\", ".."
// or NUL, so it can only name a file in the folder it is put in.
bool isPlainFileName(const std::string& name);

// Copies `from` to `to`, which must not exist yet; a partial copy is removed.
FileResult copyWithoutReplacing(const std::filesystem::path& from, const std::filesystem::path& to);

// Renames `from` to `to`, which must not exist yet (checked by the rename
// itself, so no file can slip in between).
FileResult renameWithoutReplacing(const std::filesystem::path& from, const std::filesystem::path& to);

// Deletes a file. A file that nobody may write (or that the user may not
// write) is read-only and stays; so does one whose folder refuses the
// deletion.
FileResult deleteFile(const std::filesystem::path& path);
