#include "platform/os/SpawnOnScreenKeyboardLauncher.h"

#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <thread>

extern char** environ;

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
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) &&
           ::access(path.c_str(), X_OK) == 0;
}

bool isPlainProgramName(const std::string& name) {
    return !name.empty() && name.find('/') == std::string::npos && name != "." && name != "..";
}

void reapInBackground(pid_t pid) {
    std::thread([pid] {
        int status = 0;
        while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }).detach();
}

}  // namespace

std::vector<std::string> SpawnOnScreenKeyboardLauncher::defaultPrograms() {
    return {"onboard", "florence", "matchbox-keyboard", "xvkbd"};
}

SpawnOnScreenKeyboardLauncher::SpawnOnScreenKeyboardLauncher(std::vector<std::string> programs,
                                                             std::optional<std::string> searchPath)
    : programs_(std::move(programs)), searchPath_(std::move(searchPath)) {}

std::string SpawnOnScreenKeyboardLauncher::findProgram() const {
    const std::string path = pathVariable(searchPath_);
    for (const std::string& program : programs_) {
        if (!isPlainProgramName(program)) {
            continue;
        }
        std::size_t start = 0;
        while (start <= path.size()) {
            std::size_t end = path.find(':', start);
            if (end == std::string::npos) {
                end = path.size();
            }
            std::string folder = path.substr(start, end - start);
            start = end + 1;
            // Only absolute folders: an empty or relative entry would mean
            // whatever the working folder happens to hold.
            if (folder.empty() || folder[0] != '/') {
                continue;
            }
            std::string candidate = folder + (folder.back() == '/' ? "" : "/") + program;
            if (isExecutableFile(candidate)) {
                return candidate;
            }
        }
    }
    return {};
}

bool SpawnOnScreenKeyboardLauncher::launch() {
    const std::string program = findProgram();
    if (program.empty()) {
        return false;
    }
    const std::string name = program.substr(program.rfind('/') + 1);

    posix_spawn_file_actions_t actions;
    posix_spawnattr_t attributes;
    posix_spawn_file_actions_init(&actions);
    posix_spawnattr_init(&attributes);
    // Keep only standard input, output and error.
    posix_spawn_file_actions_addclosefrom_np(&actions, 3);
    sigset_t noSignals;
    sigemptyset(&noSignals);
    sigset_t allSignals;
    sigfillset(&allSignals);
    posix_spawnattr_setsigmask(&attributes, &noSignals);
    posix_spawnattr_setsigdefault(&attributes, &allSignals);
    posix_spawnattr_setflags(&attributes,
                             POSIX_SPAWN_SETSID | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);

    std::vector<char> argument0(name.begin(), name.end());
    argument0.push_back('\0');
    char* argv[] = {argument0.data(), nullptr};
    pid_t pid = 0;
    int result = posix_spawn(&pid, program.c_str(), &actions, &attributes, argv, environ);
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    if (result != 0) {
        return false;
    }
    reapInBackground(pid);
    return true;
}

}  // namespace velkaro::os
