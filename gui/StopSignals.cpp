#include "gui/StopSignals.h"

#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <signal.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdint>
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

void onStopSignal(int number)
{
    const int saved = errno;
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

}  // namespace

StopSignals::StopSignals(std::function<void()> beforeStop, std::function<void()> afterContinue)
    : beforeStop_(std::move(beforeStop)), afterContinue_(std::move(afterContinue))
{
    if (g_stopPipe[0] < 0 && pipe2(g_stopPipe, O_CLOEXEC | O_NONBLOCK) != 0)
        return;
    end_ = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    if (end_ < 0)
        return;
    thread_ = std::thread(&StopSignals::run, this);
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
    for (std::size_t i = 0; i < std::size(kStopSignals); ++i) {
        if (caught_[i])
            takeDefaultAction(kStopSignals[i]);
    }
    if (end_ >= 0)
        close(end_);
}

void StopSignals::run()
{
    // Never taken on this thread, so that the stop below is its own.
    const sigset_t stops = stopSignalSet();
    pthread_sigmask(SIG_BLOCK, &stops, nullptr);
    for (;;) {
        pollfd watched[2] = {{g_stopPipe[0], POLLIN, 0}, {end_, POLLIN, 0}};
        if (poll(watched, 2, -1) < 0) {
            if (errno == EINTR)
                continue;
            return;
        }
        if (watched[1].revents != 0)
            return;
        unsigned char number = 0;
        if (read(g_stopPipe[0], &number, 1) == 1)
            stopAndGoOn(number);
    }
}

void StopSignals::stopAndGoOn(int number)
{
    beforeStop_();
    // Waits on this thread, which blocks it, and once let through stops the
    // whole process by the default action set now, until SIGCONT. SIGCONT
    // drops it too when the process has stopped before (a background write
    // raises SIGTTOU again at each restart, with the default action from
    // now on): one stop.
    raise(number);
    takeDefaultAction(number);
    sigset_t one;
    sigemptyset(&one);
    sigaddset(&one, number);
    pthread_sigmask(SIG_UNBLOCK, &one, nullptr);
    pthread_sigmask(SIG_BLOCK, &one, nullptr);
    // A handler that had begun before the stop ends now. What it writes is
    // this stop's, as is what came while it was handled (a second Ctrl+Z, the
    // SIGTTOU of each restart of a background write); meanwhile a new stop
    // signal takes its default action, with nothing held yet.
    std::this_thread::sleep_for(kSettling);
    unsigned char ignored = 0;
    while (read(g_stopPipe[0], &ignored, 1) == 1) {
    }
    catchSignalAtDefault(number, onStopSignal, stopSignalSet());
    afterContinue_();
}
