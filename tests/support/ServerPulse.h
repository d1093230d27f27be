// Asks the X server again and again, from a client and a thread of its own,
// and notes how soon each answer came: so a test can tell a server that a
// busy machine held up (it answers nobody meanwhile) from a program that
// held back what it had to send, or waited on something else than the
// server (the server answered others at once meanwhile).
#pragma once

#include <X11/Xlib.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>
#include <vector>

class ServerPulse {
public:
    using Clock = std::chrono::steady_clock;
    // An answer that comes within this of its question is prompt.
    static constexpr std::chrono::milliseconds kPrompt{5};

    // Starts asking, every few milliseconds.
    ServerPulse();
    // Stops asking.
    ~ServerPulse();
    ServerPulse(const ServerPulse&) = delete;
    ServerPulse& operator=(const ServerPulse&) = delete;

    bool ok() const { return thread_.joinable(); }
    // How long from `from` on (until `until` at most) the server gave no
    // prompt answer to a question asked at `from` or later: as long as it
    // may have been held up then. A pulse that a busy machine held up itself
    // asks late, which counts as no answer.
    Clock::duration silentFrom(Clock::time_point from, Clock::time_point until) const;

private:
    void run();

    struct Answer {
        Clock::time_point asked;
        Clock::time_point answered;
    };
    Display* display_ = nullptr;
    Window window_ = None;
    Atom probe_ = None;
    std::atomic<bool> stop_{false};
    mutable std::mutex mutex_;
    std::vector<Answer> answers_;
    std::thread thread_;
};
