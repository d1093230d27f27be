#include "runtime/app/CloseDeadline.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>

#include "platform/os/NonWaitingOutput.h"

namespace {

// The watch's pipe: a byte kStarted when the close begins, kEnded when the
// program is done with the display.
int g_deadlinePipe[2] = {-1, -1};
// The standard error the program was started with: the console's capture
// may have taken descriptor 2 over, and its reader would not pass the line
// on before the process ends.
int g_standardError = -1;
constexpr char kStarted = 's';
constexpr char kEnded = 'e';

void tell(char what)
{
    const int saved = errno;
    if (g_deadlinePipe[1] >= 0)
        [[maybe_unused]] const ssize_t written = write(g_deadlinePipe[1], &what, 1);
    errno = saved;
}

// The next byte, or 0 when none came within `timeoutMs` (-1: no limit).
char next(int timeoutMs)
{
    pollfd readable = {g_deadlinePipe[0], POLLIN, 0};
    for (;;) {
        const int ready = poll(&readable, 1, timeoutMs);
        if (ready < 0 && errno == EINTR)
            continue;
        char byte = 0;
        if (ready > 0 && read(g_deadlinePipe[0], &byte, 1) == 1)
            return byte;
        return ready == 0 ? 0 : kEnded;
    }
}

}  // namespace

CloseDeadline::CloseDeadline(const char* programName)
    : line_(std::string(programName) + ": the display did not answer while closing; ended without it.\n")
{
    g_standardError = fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 3);
    if (pipe2(g_deadlinePipe, O_CLOEXEC) == 0)
        thread_ = std::thread(&CloseDeadline::watch, this);
}

CloseDeadline::~CloseDeadline()
{
    tell(kEnded);
    if (thread_.joinable())
        thread_.join();
    for (int* descriptor : {&g_deadlinePipe[0], &g_deadlinePipe[1], &g_standardError}) {
        if (*descriptor >= 0)
            close(*descriptor);
        *descriptor = -1;
    }
}

void CloseDeadline::start()
{
    tell(kStarted);
}

void CloseDeadline::watch()
{
    if (next(-1) != kStarted)
        return;
    // Later starts (a second signal) change nothing: the limit runs from the
    // first.
    const auto deadline = std::chrono::steady_clock::now() + kLimit;
    for (;;) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        const char byte = left.count() > 0 ? next(static_cast<int>(left.count())) : 0;
        if (byte == kEnded)
            return;
        if (byte == 0) {
            // The user-interface thread is held by a call to the display:
            // the process ends from here, without running more of its own.
            // Without waiting: a standard error that nobody reads must not
            // hold the end.
            velkaro::os::NonWaitingOutput(g_standardError >= 0 ? g_standardError : STDERR_FILENO).write(line_);
            _exit(1);
        }
    }
}
