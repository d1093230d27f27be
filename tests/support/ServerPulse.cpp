/*
 * Measures how promptly the X server answers a client of its own, from a second connection and a
 * thread. The constructor opens the connection, makes a 1x1 window that reports property changes,
 * and syncs before it starts run(). run() replaces a property on that window over and over, and
 * appends the time each question was asked and answered to answers_ under mutex_. silentFrom()
 * reads those answers under the same mutex. The destructor stops and joins the thread before it
 * closes the display the thread uses.
 */
#include "tests/support/ServerPulse.h"

#include <X11/Xatom.h>
#include <poll.h>

ServerPulse::ServerPulse() : display_(XOpenDisplay(nullptr))
{
    // With no display the thread never starts, so ok() is false and the destructor closes nothing.
    if (display_ == nullptr)
        return;
    window_ = XCreateSimpleWindow(display_, DefaultRootWindow(display_), 0, 0, 1, 1, 0, 0, 0);
    XSelectInput(display_, window_, PropertyChangeMask);
    probe_ = XInternAtom(display_, "_VELKARO_TEST_PULSE", False);
    // The sync makes sure the window and its event selection exist on the server before the first
    // question is asked.
    XSync(display_, False);
    thread_ = std::thread(&ServerPulse::run, this);
}

ServerPulse::~ServerPulse()
{
    // The loop checks stop_ at least every 10 ms. The join must come before XCloseDisplay because
    // the thread still uses the connection.
    stop_ = true;
    if (thread_.joinable())
        thread_.join();
    if (display_ != nullptr)
        XCloseDisplay(display_);
}

void ServerPulse::run()
{
    // A property change comes back as an event: the question and its answer
    // in one round trip, which never waits longer than the server does.
    while (!stop_) {
        const unsigned char value = 0;
        const Clock::time_point asked = Clock::now();
        XChangeProperty(display_, window_, probe_, XA_STRING, 8, PropModeReplace, &value, 1);
        XFlush(display_);
        bool answered = false;
        // Waits in slices of at most 10 ms, so a stop is noticed even when no answer ever comes.
        while (!answered && !stop_) {
            while (!answered && XPending(display_) > 0) {
                XEvent event;
                XNextEvent(display_, &event);
                answered = event.type == PropertyNotify;
            }
            if (answered)
                break;
            pollfd connection{ConnectionNumber(display_), POLLIN, 0};
            poll(&connection, 1, 10);
        }
        // Stopped while waiting: the unanswered question is not recorded.
        if (!answered)
            return;
        {
            const std::lock_guard<std::mutex> lock(mutex_);
            answers_.push_back({asked, Clock::now()});
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

ServerPulse::Clock::duration ServerPulse::silentFrom(Clock::time_point from, Clock::time_point until) const
{
    // Starting at `until` means that with no prompt answer the whole span from `from` to `until`
    // counts as silent.
    Clock::time_point heard = until;
    const std::lock_guard<std::mutex> lock(mutex_);
    for (const Answer& answer : answers_) {
        // Keeps the earliest prompt answer to a question asked at `from` or later. With from=100
        // ms: an answer asked 99/answered 101 is too early, asked 102/answered 110 took 8 ms and
        // is not prompt (over kPrompt 5), asked 112/answered 114 counts, so the silence is 14 ms.
        if (answer.asked >= from && answer.answered - answer.asked <= kPrompt && answer.answered < heard)
            heard = answer.answered;
    }
    // Zero when `until` is not after `from`, or when an answer came right at `from`.
    return heard > from ? heard - from : Clock::duration::zero();
}
