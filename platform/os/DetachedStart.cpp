#include "platform/os/DetachedStart.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstring>
#include <system_error>
#include <thread>

#include "platform/os/SignalsAtStart.h"

extern char** environ;

namespace velkaro::os {
namespace {

// The thread has the caller's signal mask, as every thread of a process
// that blocks the stop signals must (StopSignals.h).
void collectWhenItEnds(pid_t pid) {
    try {
        std::thread([pid] {
            int status = 0;
            while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
            }
        }).detach();
    } catch (const std::system_error&) {
        // No thread to spare: the child stays listed once it ends, until
        // this process ends.
    }
}

// Every signal but those ignored at the start, which the child inherits
// ignored since this process still ignores them. Set bit by bit:
// sigfillset leaves out the C library's own signals (32 and 33), and
// posix_spawn gives a child those ignored unless told otherwise.
sigset_t signalsToDefault() {
    const sigset_t ignoredAtStart = signalsIgnoredAtStart();
    sigset_t toDefault;
    std::memset(&toDefault, 0xff, sizeof toDefault);
    for (int number = 1; number < NSIG; ++number) {
        if (sigismember(&ignoredAtStart, number) == 1) {
            sigdelset(&toDefault, number);
        }
    }
    return toDefault;
}

}  // namespace

bool startDetachedProgram(const std::string& path, const std::vector<std::string>& arguments) {
    std::vector<std::string> names = arguments.empty() ? std::vector<std::string>{path} : arguments;
    std::vector<char*> argv;
    for (std::string& name : names) {
        argv.push_back(name.data());
    }
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawnattr_t attributes;
    posix_spawn_file_actions_init(&actions);
    posix_spawnattr_init(&attributes);
    // Keep only standard input, output and error.
    posix_spawn_file_actions_addclosefrom_np(&actions, 3);
    sigset_t noSignals;
    sigemptyset(&noSignals);
    const sigset_t toDefault = signalsToDefault();
    posix_spawnattr_setsigmask(&attributes, &noSignals);
    posix_spawnattr_setsigdefault(&attributes, &toDefault);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSID | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);

    pid_t pid = 0;
    const int result = posix_spawn(&pid, path.c_str(), &actions, &attributes, argv.data(), environ);
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    if (result != 0) {
        return false;
    }
    collectWhenItEnds(pid);
    return true;
}

}  // namespace velkaro::os
