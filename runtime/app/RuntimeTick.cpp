#include "runtime/app/RuntimeTick.h"

#include <sys/prctl.h>

#include <cerrno>
#include <ctime>

#include "engine/core/VelkaroEngine.h"
#include "platform/os/WindowSystem.h"
#include "platform/tavrin/tavrin.h"
#include "platform/tavrin_utils/Time.h"
#include "platform/tavrin_utils/controller_manager.h"
#include "platform/tavrin_utils/mouseAndKeyboard.h"
#include "runtime/app/EngineLock.h"
#include "runtime/update/UpdateCheckState.h"

namespace {

constexpr long kNanosPerSecond = 1000000000L;

void addNanos(timespec& time, long nanos)
{
    time.tv_nsec += nanos;
    while (time.tv_nsec >= kNanosPerSecond) {
        time.tv_nsec -= kNanosPerSecond;
        ++time.tv_sec;
    }
}

std::chrono::nanoseconds difference(const timespec& later, const timespec& earlier)
{
    return std::chrono::seconds(later.tv_sec - earlier.tv_sec) + std::chrono::nanoseconds(later.tv_nsec - earlier.tv_nsec);
}

}  // namespace

RuntimeTick::RuntimeTick(VelkaroEngine& engine, std::atomic<bool>& releaseForcedGame)
    : engine_(engine), releaseForcedGame_(releaseForcedGame)
{
}

RuntimeTick::~RuntimeTick()
{
    stop();
}

void RuntimeTick::start()
{
    if (thread_.joinable())
        return;
    stop_.store(false);
    thread_ = std::thread(&RuntimeTick::run, this);
}

void RuntimeTick::stop()
{
    stop_.store(true);
    if (thread_.joinable())
        thread_.join();
}

void RuntimeTick::run()
{
    const long interval = std::chrono::duration_cast<std::chrono::nanoseconds>(kInterval).count();
    // Without this the kernel may wake the thread up to 50 us after each
    // deadline to batch it with other wake-ups; a 5 ms tick wants its time.
    prctl(PR_SET_TIMERSLACK, 1UL, 0UL, 0UL, 0UL);
    timespec deadline;
    clock_gettime(CLOCK_MONOTONIC, &deadline);
    while (!stop_.load()) {
        addNanos(deadline, interval);
        while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &deadline, nullptr) == EINTR) {
        }
        if (stop_.load())
            break;
        timespec now;
        clock_gettime(CLOCK_MONOTONIC, &now);
        if (observer_ != nullptr)
            observer_->onTickLateness(difference(now, deadline));
        runOnce();
        // After a stall the rhythm resumes from now instead of catching up
        // with a burst of ticks.
        clock_gettime(CLOCK_MONOTONIC, &now);
        if (difference(now, deadline) > kInterval)
            deadline = now;
    }
}

void RuntimeTick::runOnce()
{
    // Taken before the controllers are read: a request made while a tick
    // runs waits for the next one.
    void (*holdAgain)() = holdAgain_.exchange(nullptr);
    EngineLock lock(engineMutex());
    serve();
    // The output of this tick, and of the user interface's engine calls since
    // the last one, leaves in one go.
    tavrinUtils::mouseAndKeyboard::flush();
    if (holdAgain != nullptr)
        holdAgain();
}

void RuntimeTick::serve()
{
    if (releaseForcedGame_.exchange(false) && engine_.isForcedGame())
        engine_.setForceGame(-1);

    const double seconds = tavrinUtils::Time::getTimeInMilliseconds() / 1000.0;
    if (updateCheck_ != nullptr)
        updateCheck_->step(seconds);

    if (seconds <= lastTickSeconds_)
        return;
    lastTickSeconds_ = seconds;

    if (velkaro::os::windowSystem().takeForegroundChanged() || firstTick_)
        engine_.foregroundWindowChanged();
    firstTick_ = false;

    _tavrinAllControllerData frame;
    tavrinGetAllNewestData(&frame);
    tavrinUtils::controller_manager* manager = tavrinUtils::controller_manager::getInstance();
    manager->update(frame);

    const bool feed = !gamepadMode_.load() && tavrinGetNumActiveControllers() == 2 && !manager->isMenuVisible();
    if (feed) {
        engine_.update(&frame);
        engine_.updateCurrentGame();
    } else if (feeding_.load()) {
        // Whatever the games hold is let go at once, not when frames come back.
        engine_.framesStopped();
    }
    feeding_.store(feed);
}
