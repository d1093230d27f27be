// The developer trace: the lines the editor's dialogs append, written to
// log.txt in the working folder when the editor quits in developer mode.
#pragma once

#include <string>
#include <vector>

namespace velkaro::editor {

inline constexpr const char* kTraceLogFile = "log.txt";

// Writes every line followed by a line end, replacing the file. False when
// the file could not be written (nothing is reported).
bool writeTraceLog(const std::string& path, const std::vector<std::string>& lines);

}  // namespace velkaro::editor
