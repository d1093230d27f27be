/*
 * Runs a code path as the leader of a new session whose controlling terminal is a pseudo-terminal
 * with TOSTOP set. The constructor opens and unlocks the master side and keeps the slave's name.
 * runSession forks a child that opens that name as its controlling terminal, sets TOSTOP and calls
 * `leader`, then returns what the leader wrote into the report pipe. written() drains whatever the
 * session sent to the terminal, and statusText names a wait status.
 */
#include "tests/support/TostopTerminal.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <string.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

TostopTerminal::TostopTerminal()
{
    // O_NOCTTY keeps the master from becoming the test's own controlling terminal.
    terminal_ = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (terminal_ < 0)
        return;
    if (grantpt(terminal_) != 0 || unlockpt(terminal_) != 0) {
        close(terminal_);
        terminal_ = -1;
        return;
    }
    name_ = ptsname(terminal_);
}

TostopTerminal::~TostopTerminal()
{
    if (terminal_ >= 0)
        close(terminal_);
}

std::string TostopTerminal::runSession(const std::function<void(int tty, int report)>& leader)
{
    int report[2];
    if (!ok() || pipe(report) != 0)
        return {};
    const pid_t session = fork();
    if (session < 0)
        return {};
    if (session == 0) {
        close(report[0]);
        // If the leader hangs, SIGALRM ends the child after 10 s, so the parent's read still
        // reaches end of file.
        alarm(10);
        setsid();
        // Opened after setsid with no controlling terminal yet, the slave becomes this session's
        // controlling terminal.
        const int tty = open(name_.c_str(), O_RDWR);  // becomes the controlling terminal
        termios settings;
        tcgetattr(tty, &settings);
        settings.c_lflag |= TOSTOP;
        tcsetattr(tty, TCSANOW, &settings);
        leader(tty, report[1]);
        _exit(0);
    }
    // The parent closes its write end so read returns 0 once every writer in the session has
    // closed its copy.
    close(report[1]);
    std::string said;
    char buffer[256];
    ssize_t count;
    while ((count = read(report[0], buffer, sizeof buffer)) > 0)
        said.append(buffer, static_cast<size_t>(count));
    close(report[0]);
    int status = 0;
    waitpid(session, &status, 0);
    return said;
}

std::string TostopTerminal::written()
{
    std::string text;
    char buffer[256];
    pollfd readable = {terminal_, POLLIN, 0};
    // A timeout of 0 returns only what is already waiting, so the call never blocks.
    while (poll(&readable, 1, 0) == 1) {
        const ssize_t count = read(terminal_, buffer, sizeof buffer);
        if (count <= 0)
            break;
        text.append(buffer, static_cast<size_t>(count));
    }
    return text;
}

std::string TostopTerminal::statusText(int status)
{
    // sigabbrev_np gives the signal's name without "SIG", for example "stopped by TTOU".
    if (WIFSTOPPED(status))
        return std::string("stopped by ") + sigabbrev_np(WSTOPSIG(status));
    if (WIFEXITED(status))
        return "exited " + std::to_string(WEXITSTATUS(status));
    return "ended by " + std::string(sigabbrev_np(WTERMSIG(status)));
}
