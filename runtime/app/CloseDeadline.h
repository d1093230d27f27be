// Once the program has begun to close, it ends within a few seconds whatever
// its display does. A display that no longer answers (a server that is
// stopped, or one that is still ending at a logout) can hold a call into it
// for ever: a flush into a full socket, a round trip when the engine lets go
// of the mouse settings, or one of Qt's on the user-interface thread before
// the close could even run. The close saves the settings before it talks to
// the display; when the process has not ended kLimit after the close began
// (or after a termination signal arrived), one line goes to standard error
// and the process ends with status 1.
//
// Made first in main() and destroyed last: by then nothing talks to the
// display any more, and the watch ends. One instance per process.
#pragma once

#include <chrono>
#include <string>
#include <thread>

class CloseDeadline {
public:
    static constexpr std::chrono::seconds kLimit{5};

    // The line is "PROGRAM: the display did not answer while closing; ended
    // without it."
    explicit CloseDeadline(const char* programName);
    ~CloseDeadline();
    CloseDeadline(const CloseDeadline&) = delete;
    CloseDeadline& operator=(const CloseDeadline&) = delete;

    // The close has begun; later calls change nothing. Safe in a signal
    // handler (one write to a pipe).
    static void start();

private:
    void watch();

    const std::string line_;
    std::thread thread_;
};
