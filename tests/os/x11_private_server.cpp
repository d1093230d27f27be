#include "x11_private_server.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

// The server writes its display number on this descriptor once it accepts
// clients.
constexpr int kDisplayFd = 3;
// A start on a busy machine can take seconds.
constexpr int kStartTimeoutMs = 60000;
constexpr int kStartAttempts = 5;

}  // namespace

X11PrivateServer::X11PrivateServer(const std::vector<std::string>& arguments) {
    // A server that starts beside others (other tests' servers, started and
    // ended meanwhile) can lose the number it picked and end: it is started
    // again.
    for (int attempt = 0; attempt < kStartAttempts && name_.empty(); ++attempt) {
        start(arguments);
    }
}

void X11PrivateServer::start(const std::vector<std::string>& arguments) {
    int numberPipe[2];
    if (pipe2(numberPipe, O_CLOEXEC) != 0) {
        return;
    }
    std::vector<std::string> words = {"Xvfb",   "-displayfd", std::to_string(kDisplayFd), "-noreset",
                                      "-nolisten", "tcp",     "-nolisten",                "unix-abstract"};
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& word : words) {
        argv.push_back(word.data());
    }
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, numberPipe[1], kDisplayFd);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    const bool spawned = posix_spawnp(&pid_, "Xvfb", &actions, nullptr, argv.data(), environ) == 0;
    posix_spawn_file_actions_destroy(&actions);
    close(numberPipe[1]);
    if (!spawned) {
        pid_ = 0;
        close(numberPipe[0]);
        return;
    }
    std::string number;
    pollfd ready{numberPipe[0], POLLIN, 0};
    char c = 0;
    while (poll(&ready, 1, kStartTimeoutMs) > 0 && read(numberPipe[0], &c, 1) == 1 && c != '\n') {
        number.push_back(c);
    }
    close(numberPipe[0]);
    if (!number.empty() && c == '\n') {
        name_ = ":" + number;
        return;
    }
    kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
    pid_ = 0;
}

X11PrivateServer::~X11PrivateServer() {
    if (pid_ > 0) {
        kill(pid_, SIGTERM);
        waitpid(pid_, nullptr, 0);
    }
}
