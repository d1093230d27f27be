/*
 * Reads a process's name from a proc tree: the first command-line argument is tried before the exe
 * link, and either is cut to its file name by executableNameFromArgument; a failed look-up leaves
 * the caller's string untouched.
 */
#include "platform/os/ProcessExecutableName.h"

#include <fcntl.h>
#include <unistd.h>

#include <array>

namespace velkaro::os {
namespace {

// First NUL-terminated field of PID/cmdline; empty when unreadable.
std::string readFirstArgument(const std::string& path) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        return {};
    }
    std::array<char, 4096> buffer{};
    std::string argument;
    for (;;) {
        ssize_t got = ::read(fd, buffer.data(), buffer.size());
        if (got <= 0) {
            break;
        }
        std::string_view chunk(buffer.data(), static_cast<std::size_t>(got));
        std::size_t end = chunk.find('\0');
        argument.append(chunk.substr(0, end));
        // Stops at the first NUL, which ends the first argument, or after 65536 bytes when the
        // command line holds none.
        if (end != std::string_view::npos || argument.size() >= 65536) {
            break;
        }
    }
    ::close(fd);
    return argument;
}

std::string readLinkTarget(const std::string& path) {
    std::array<char, 4096> buffer{};
    ssize_t got = ::readlink(path.c_str(), buffer.data(), buffer.size());
    // A result that fills the whole buffer may have been cut short, so it counts as unreadable.
    if (got <= 0 || static_cast<std::size_t>(got) >= buffer.size()) {
        return {};
    }
    std::string target(buffer.data(), static_cast<std::size_t>(got));
    // The kernel marks the link of a replaced or removed executable.
    constexpr std::string_view deleted = " (deleted)";
    // Strict greater-than keeps a target that is nothing but the marker.
    if (target.size() > deleted.size() &&
        std::string_view(target).substr(target.size() - deleted.size()) == deleted) {
        target.resize(target.size() - deleted.size());
    }
    return target;
}

}  // namespace

std::string executableNameFromArgument(std::string_view argument) {
    // Example: "C:\Games\game.exe" and "/usr/bin/game" give "game.exe" and "game"; an argument
    // ending in a separator gives an empty name.
    std::size_t cut = argument.find_last_of("/\\");
    if (cut != std::string_view::npos) {
        argument.remove_prefix(cut + 1);
    }
    return std::string(argument);
}

bool readProcessExecutableName(std::uint32_t pid, std::string& name, const std::string& procRoot) {
    if (pid == 0) {
        return false;
    }
    const std::string folder = procRoot + "/" + std::to_string(pid) + "/";
    std::string found = executableNameFromArgument(readFirstArgument(folder + "cmdline"));
    // An empty or unreadable cmdline falls back to the exe link.
    if (found.empty()) {
        found = executableNameFromArgument(readLinkTarget(folder + "exe"));
    }
    if (found.empty()) {
        return false;
    }
    name = std::move(found);
    return true;
}

}  // namespace velkaro::os
