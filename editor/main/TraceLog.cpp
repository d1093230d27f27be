/*
 * Writes the trace lines to a file, replacing what it held; success is judged after close, so a
 * failed final flush also gives false.
 */
#include "editor/main/TraceLog.h"

#include <fstream>

namespace velkaro::editor {

bool writeTraceLog(const std::string& path, const std::vector<std::string>& lines) {
    std::ofstream file(path, std::ios::out | std::ios::trunc);
    if (!file) return false;
    for (const std::string& line : lines) file << line << '\n';
    file.close();
    return !file.fail();
}

}  // namespace velkaro::editor
