#include "gui/CloseDeadline.h"

#include <fcntl.h>
#include <poll.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdint>
#include <mutex>

#include "gui/OutsideWait.h"
#include "gui/SignalCatching.h"
#include "platform/os/NonWaitingOutput.h"
#include "platform/os/X11RequestLinger.h"

namespace {

// The watch's pipe: a byte kStarted when the close begins, kEnded when the
// program is done with the display.
int g_deadlinePipe[2] = {-1, -1};
// The standard error the program was started with: the console's capture
// may have taken descriptor 2 over, and its reader would not pass the line
// on before the process ends.
int g_deadlineStandardError = -1;
constexpr char kStarted = 's';
constexpr char kEnded = 'e';
// When the close began (the steady clock's nanoseconds; 0: not yet): the
// limit runs from the signal's arrival, not from the moment the watch
// hears of it.
std::atomic<std::int64_t> g_closeBegan{0};
static_assert(std::atomic<std::int64_t>::is_always_lock_free, "set in a signal handler");

// The watch wakes at least this often while the close runs, so that a stop
// of the process (Ctrl+Z; SIGSTOP, which cannot be caught) shows as one step
// that took far longer than it asked ...
constexpr std::chrono::milliseconds kLongestStep{100};
// ... longer by more than this, which a thread that only waited for a busy
// processor seldom is: such a step counts as only what it asked.
constexpr std::chrono::milliseconds kStoppedOver{250};

// The let-go of the LetGo that lives; the lock is held while it runs.
std::mutex g_letGoMutex;
void (*g_letGo)() = nullptr;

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

void runLetGo()
{
    std::lock_guard<std::mutex> lock(g_letGoMutex);
    if (g_letGo != nullptr)
        g_letGo();
}

}  // namespace

CloseDeadline::CloseDeadline(const char* programName, std::chrono::milliseconds limit)
    : programName_(programName), limit_(limit)
{
    g_deadlineStandardError = fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 3);
    if (pipe2(g_deadlinePipe, O_CLOEXEC) == 0)
        thread_ = std::thread(&CloseDeadline::watch, this);
}

CloseDeadline::~CloseDeadline()
{
    tell(kEnded);
    if (thread_.joinable())
        thread_.join();
    if (letGoThread_.joinable())
        letGoThread_.join();
    for (int* descriptor : {&g_deadlinePipe[0], &g_deadlinePipe[1], &g_deadlineStandardError}) {
        if (*descriptor >= 0)
            close(*descriptor);
        *descriptor = -1;
    }
}

void CloseDeadline::start()
{
    // The steady clock's own source, read as a signal handler may.
    timespec now = {};
    clock_gettime(CLOCK_MONOTONIC, &now);
    std::int64_t notYet = 0;
    g_closeBegan.compare_exchange_strong(notYet, std::int64_t{now.tv_sec} * 1000000000 + now.tv_nsec);
    tell(kStarted);
}

CloseDeadline::LetGo::LetGo(void (*letGo)())
{
    std::lock_guard<std::mutex> lock(g_letGoMutex);
    g_letGo = letGo;
}

CloseDeadline::LetGo::~LetGo()
{
    std::lock_guard<std::mutex> lock(g_letGoMutex);
    g_letGo = nullptr;
}

void CloseDeadline::watch()
{
    if (next(-1) != kStarted)
        return;
    // A thread of its own: a let-go held by a full socket must not hold the
    // deadline too.
    letGoThread_ = std::thread(&runLetGo);
    // Later starts (a second signal) change nothing: the limit runs from the
    // first, and counts only what the close waits on while the process runs.
    // The first step, from the signal's arrival to now, asked for nothing.
    std::chrono::steady_clock::time_point stepBegan{std::chrono::nanoseconds(g_closeBegan.load())};
    std::chrono::milliseconds asked{0};
    std::chrono::nanoseconds ownWorkBefore = OutsideWait::OwnWork::timeSoFar();
    std::chrono::nanoseconds waited{0};
    for (;;) {
        const auto now = std::chrono::steady_clock::now();
        const std::chrono::nanoseconds ownWork = OutsideWait::OwnWork::timeSoFar();
        // What the close waited on in this step: the step less the own work
        // in it (on the same clock, so a stop during own work is in both). A
        // step that took far longer than it asked had the process stopped:
        // it counts as at most what it asked.
        const auto waitedInStep = (now - stepBegan) - (ownWork - ownWorkBefore);
        if (now - stepBegan > asked + kStoppedOver)
            waited += std::clamp<std::chrono::nanoseconds>(waitedInStep, std::chrono::nanoseconds::zero(), asked);
        else
            waited += waitedInStep;
        stepBegan = now;
        ownWorkBefore = ownWork;
        const auto left = limit_ - waited;
        if (left <= std::chrono::nanoseconds::zero() && OutsideWait::OwnWork::claimTheEnd())
            endWithoutTheDisplay();
        // Until the limit, in steps of at most kLongestStep; past it, own
        // work that began just now is asked about again shortly.
        asked = std::clamp(std::chrono::ceil<std::chrono::milliseconds>(left), std::chrono::milliseconds(10),
                           kLongestStep);
        if (next(static_cast<int>(asked.count())) == kEnded)
            return;
    }
}

void CloseDeadline::endWithoutTheDisplay()
{
    // The user-interface thread is held by a call to a peer outside the
    // program: the process ends from here, without running more of its own.
    const char* peer = OutsideWait::currentPeer();
    static const char kSep[] = ": ";
    static const char kRest[] = " did not answer while closing; ended without it.\n";
    // Written without waiting: a standard error that nobody reads must not
    // hold the end, nor a terminal that stops background writers.
    writeThroughTerminalStops();
    std::string line = programName_;
    line += kSep;
    line += peer;
    line += kRest;
    velkaro::os::NonWaitingOutput(g_deadlineStandardError >= 0 ? g_deadlineStandardError : STDERR_FILENO).write(line);
    // What the close sent and the server has not read yet (the let-go) is
    // kept for a server that reads again later.
    velkaro::os::X11RequestLinger::holdUntilRead();
    _exit(1);
}
