#include "gui/StopSignals.h"

#include <poll.h>
#include <pthread.h>
#include <signal.h>
#include <sys/eventfd.h>
#include <sys/signalfd.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <iterator>

#include "gui/SignalCatching.h"

namespace {

constexpr int kStopSignals[] = {SIGTSTP, SIGTTIN, SIGTTOU};

// A stop signal pending for the calling thread or the whole process (the
// calling thread blocks them all); 0 for none.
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

}  // namespace

StopSignals::StopSignals()
{
    sigset_t watched;
    sigemptyset(&watched);
    for (std::size_t i = 0; i < std::size(kStopSignals); ++i) {
        watched_[i] = signalAtDefault(kStopSignals[i]);
        if (watched_[i])
            sigaddset(&watched, kStopSignals[i]);
    }
    pending_ = signalfd(-1, &watched, SFD_CLOEXEC | SFD_NONBLOCK);
    end_ = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    if (pending_ < 0 || end_ < 0) {
        // Unwatched, they keep their default action.
        for (bool& each : watched_)
            each = false;
        return;
    }
    pthread_sigmask(SIG_BLOCK, &watched, nullptr);
    thread_ = std::thread(&StopSignals::run, this);
}

StopSignals::~StopSignals()
{
    if (thread_.joinable()) {
        const std::uint64_t one = 1;
        [[maybe_unused]] const ssize_t written = write(end_, &one, sizeof one);
        thread_.join();
    }
    // Nothing is held any more: one pending now stops the process at once.
    sigset_t watched;
    sigemptyset(&watched);
    for (std::size_t i = 0; i < std::size(kStopSignals); ++i) {
        if (watched_[i])
            sigaddset(&watched, kStopSignals[i]);
    }
    pthread_sigmask(SIG_UNBLOCK, &watched, nullptr);
    for (int descriptor : {pending_, end_}) {
        if (descriptor >= 0)
            close(descriptor);
    }
}

StopSignals::Responses::Responses(StopSignals& stops, std::function<void()> beforeStop,
                                  std::function<void()> afterContinue)
    : stops_(stops), beforeStop_(std::move(beforeStop)), afterContinue_(std::move(afterContinue))
{
    std::lock_guard<std::mutex> lock(stops_.mutex_);
    previous_ = stops_.responses_;
    stops_.responses_ = this;
}

StopSignals::Responses::~Responses()
{
    std::lock_guard<std::mutex> lock(stops_.mutex_);
    stops_.responses_ = previous_;
}

void StopSignals::run()
{
    for (;;) {
        pollfd watched[2] = {{pending_, POLLIN, 0}, {end_, POLLIN, 0}};
        if (poll(watched, 2, -1) < 0) {
            if (errno == EINTR)
                continue;
            break;
        }
        if (watched[1].revents != 0)
            break;
        stopAndGoOn();
    }
}

void StopSignals::stopAndGoOn()
{
    std::lock_guard<std::mutex> lock(mutex_);
    // None pending: a SIGCONT has dropped it already.
    if (pendingStop() == 0)
        return;
    Responses* const responses = responses_;
    if (responses != nullptr && responses->beforeStop_)
        responses->beforeStop_();
    // Still pending unless a SIGCONT has come since the signal: then there
    // is no stop, and what was let go of is held again below.
    while (const int number = pendingStop()) {
        // Taken here, by its default action: the whole process stops until
        // SIGCONT, which also drops every other stop signal pending. In an
        // orphaned process group the kernel drops it instead. One that comes
        // after that SIGCONT, before the hold-again below, stops the process
        // again, with nothing held.
        sigset_t one;
        sigemptyset(&one);
        sigaddset(&one, number);
        pthread_sigmask(SIG_UNBLOCK, &one, nullptr);
        pthread_sigmask(SIG_BLOCK, &one, nullptr);
    }
    if (responses != nullptr && responses->afterContinue_)
        responses->afterContinue_();
}
