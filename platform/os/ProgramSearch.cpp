/*
 * Resolves a bare program name to a path the way a shell searches PATH, taking the list from an
 * override, the environment or a fixed default, and returning the first regular executable file
 * found.
 */
#include "platform/os/ProgramSearch.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>

namespace velkaro::os {
namespace {

std::string pathVariable(const std::optional<std::string>& override) {
    if (override) {
        return *override;
    }
    if (const char* path = std::getenv("PATH")) {
        return path;
    }
    return "/usr/local/bin:/usr/bin:/bin";
}

bool isExecutableFile(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) && ::access(path.c_str(), X_OK) == 0;
}

bool isPlainProgramName(const std::string& name) {
    return !name.empty() && name.find('/') == std::string::npos && name != "." && name != "..";
}

}  // namespace

std::string findProgramOnPath(const std::string& name, const std::optional<std::string>& searchPath) {
    if (!isPlainProgramName(name)) {
        return {};
    }
    const std::string path = pathVariable(searchPath);
    std::size_t start = 0;
    // Less-or-equal lets a trailing colon yield a last empty entry; start passes the size after
    // the final entry.
    while (start <= path.size()) {
        std::size_t end = path.find(':', start);
        if (end == std::string::npos) {
            end = path.size();
        }
        const std::string folder = path.substr(start, end - start);
        start = end + 1;
        // Empty and relative entries, which would search the working directory, are skipped, so a
        // result is always absolute.
        if (folder.empty() || folder[0] != '/') {
            continue;
        }
        // Example: "/opt/bin/" and "xy" give "/opt/bin/xy", with no doubled slash.
        const std::string candidate = folder + (folder.back() == '/' ? "" : "/") + name;
        if (isExecutableFile(candidate)) {
            return candidate;
        }
    }
    return {};
}

}  // namespace velkaro::os
