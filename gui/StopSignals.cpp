#include "gui/StopSignals.h"

#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <signal.h>
#include <sys/eventfd.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <future>
#include <iterator>

#include "gui/SignalCatching.h"

namespace {

constexpr int kStopSignals[] = {SIGTSTP, SIGTTIN, SIGTTOU};
// After the stop: long enough for the handlers that were under way to end,
// short beside what a person notices.
constexpr std::chrono::milliseconds kSettling{20};

// Made once and never closed: a handler must never write into a descriptor
// that has since been given to another file.
int g_stopPipe[2] = {-1, -1};
// The thread that stops the process (0: none yet, or no more).
std::atomic<pid_t> g_stopThread{0};

// What a stop signal passed on to the stop thread carries, to tell it from
// one sent there otherwise.
constexpr int kPassedOn = 0x564b5354;

// The signal goes on, pending, to the stop thread, which blocks it: there it
// waits for the let-go and is then let through to stop the process. Until
// then a SIGCONT drops it, as the kernel drops any stop signal that has not
// taken effect, so a continue during the let-go leaves the process running.
// The byte then wakes the thread.
void onStopSignal(int number)
{
    const int saved = errno;
    const pid_t stopThread = g_stopThread.load();
    if (stopThread != 0) {
        siginfo_t info = {};
        info.si_signo = number;
        info.si_code = SI_QUEUE;
        info.si_pid = getpid();
        info.si_uid = getuid();
        info.si_value.sival_int = kPassedOn;
        syscall(SYS_rt_tgsigqueueinfo, getpid(), stopThread, number, &info);
    }
    const unsigned char byte = static_cast<unsigned char>(number);
    [[maybe_unused]] const ssize_t written = write(g_stopPipe[1], &byte, 1);
    errno = saved;
}

// One handler at a time.
sigset_t stopSignalSet()
{
    sigset_t set;
    sigemptyset(&set);
    for (int number : kStopSignals)
        sigaddset(&set, number);
    return set;
}

// A stop signal pending on the calling thread, which blocks them all; 0 for
// none.
int pendingStop()
{
    sigset_t pending;
    sigemptyset(&pending);
    sigpending(&pending);
    for (int number : kStopSignals) {
        if (sigismember(&pending, number) == 1)
            return number;
    }
    return 0;
}

// Takes the stop signals pending after a stop: those the handlers passed on
// here (handlers that had begun before the stop and ended after it) belong
// to that stop and go; one that came from elsewhere since the continue,
// which this thread may have taken before the thread it was meant for, is
// a new stop: its number, 0 for none.
int takePendingStops()
{
    const sigset_t stops = stopSignalSet();
    const timespec now = {0, 0};
    siginfo_t info;
    int newStop = 0;
    for (int number; (number = sigtimedwait(&stops, &info, &now)) > 0;) {
        const bool passedOn =
            info.si_code == SI_QUEUE && info.si_pid == getpid() && info.si_value.sival_int == kPassedOn;
        if (!passedOn)
            newStop = number;
    }
    return newStop;
}

void drainPipe()
{
    unsigned char ignored = 0;
    while (read(g_stopPipe[0], &ignored, 1) == 1) {
    }
}

}  // namespace

StopSignals::StopSignals(std::function<void()> beforeStop, std::function<void()> afterContinue)
    : beforeStop_(std::move(beforeStop)), afterContinue_(std::move(afterContinue))
{
    if (g_stopPipe[0] < 0 && pipe2(g_stopPipe, O_CLOEXEC | O_NONBLOCK) != 0)
        return;
    end_ = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    if (end_ < 0)
        return;
    // The handlers send the signals on to the thread: it is there, blocking
    // them, before they are caught.
    std::promise<void> running;
    std::future<void> started = running.get_future();
    thread_ = std::thread(&StopSignals::run, this, std::move(running));
    started.wait();
    const sigset_t blocked = stopSignalSet();
    for (std::size_t i = 0; i < std::size(kStopSignals); ++i)
        caught_[i] = catchSignalAtDefault(kStopSignals[i], onStopSignal, blocked);
}

StopSignals::~StopSignals()
{
    if (thread_.joinable()) {
        const std::uint64_t one = 1;
        [[maybe_unused]] const ssize_t written = write(end_, &one, sizeof one);
        thread_.join();
    }
    takeDefaultActions();
    if (end_ >= 0)
        close(end_);
}

void StopSignals::catchAgain()
{
    const sigset_t blocked = stopSignalSet();
    for (std::size_t i = 0; i < std::size(kStopSignals); ++i) {
        if (caught_[i])
            catchSignalAtDefault(kStopSignals[i], onStopSignal, blocked);
    }
}

void StopSignals::takeDefaultActions()
{
    for (std::size_t i = 0; i < std::size(kStopSignals); ++i) {
        if (caught_[i])
            takeDefaultAction(kStopSignals[i]);
    }
}

void StopSignals::run(std::promise<void> running)
{
    // Never taken on this thread: they wait here, pending, until the stop.
    const sigset_t stops = stopSignalSet();
    pthread_sigmask(SIG_BLOCK, &stops, nullptr);
    g_stopThread = static_cast<pid_t>(syscall(SYS_gettid));
    running.set_value();
    for (;;) {
        pollfd watched[2] = {{g_stopPipe[0], POLLIN, 0}, {end_, POLLIN, 0}};
        if (poll(watched, 2, -1) < 0) {
            if (errno == EINTR)
                continue;
            break;
        }
        if (watched[1].revents != 0)
            break;
        drainPipe();
        stopAndGoOn();
    }
    g_stopThread = 0;
}

void StopSignals::stopAndGoOn()
{
    // None pending: a SIGCONT came before anything was let go of, or the
    // byte is of a stop already made.
    if (pendingStop() == 0)
        return;
    beforeStop_();
    // Still pending unless a SIGCONT has come since the signal: then there
    // is no stop, and what was let go of is held again below. A stop signal
    // after that SIGCONT is pending again, and stops.
    while (const int number = pendingStop()) {
        // Stops the whole process by the default action, until SIGCONT,
        // which also drops the other stop signals pending here. Meanwhile
        // and while it settles after it, every stop signal takes its default
        // action: one that comes then stops the process at once, with
        // nothing held.
        takeDefaultActions();
        sigset_t one;
        sigemptyset(&one);
        sigaddset(&one, number);
        pthread_sigmask(SIG_UNBLOCK, &one, nullptr);
        pthread_sigmask(SIG_BLOCK, &one, nullptr);
        // A handler that had begun before the stop ends now: what it sent
        // here is this stop's (a second Ctrl+Z, the SIGTTOU of each restart
        // of a background write), as is its byte.
        std::this_thread::sleep_for(kSettling);
        // A new one stops the process again below.
        if (const int newStop = takePendingStops())
            raise(newStop);
        drainPipe();
        catchAgain();
    }
    afterContinue_();
}
