// Once the program has begun to close, it lets go of the display at once and
// ends within a few seconds whatever its display does.
//
// As soon as the close begins (or a termination signal arrives, which may
// find the user-interface thread held by a display that does not answer, so
// that the close itself never runs), the let-go given to LetGo runs on a
// thread of its own: every held key and button goes up and the mouse
// settings go back, in requests that need no answer.
//
// A display that no longer answers (a server that is stopped, or held by
// another client's grab, or one that is still ending at a logout) can hold a
// call into it for ever: a flush into a full socket, a round trip, or one of
// Qt's on the user-interface thread before the close could even run. When the
// process has not ended `limit` after the close began (at a signal: its
// arrival), one line goes to standard error naming what the user-interface
// thread waits on (OutsideWait.h: "the display" unless a scope names another
// peer), the connections that carry the let-go are kept open for the server
// (X11RequestLinger.h), and the process ends with status 1. Only the time the
// process runs counts: a stop (Ctrl+Z; SIGSTOP, which cannot be caught) is
// found from the clock, as the watch wakes at least every 100 ms and a step
// that took far longer counts as only what it asked. Nor does the time the
// user-interface thread spends on the program's own work (OutsideWait::
// OwnWork: writing the settings) count: a close that is slow only at that
// runs to its end.
//
// Made at the start of main() (only the stop signals' watch comes before
// it: StopSignals.h) and destroyed at its end: by then nothing talks to the
// display any more, and the watch ends. One instance per process.
#pragma once

#include <chrono>
#include <string>
#include <thread>

class CloseDeadline {
public:
    // The process is gone within 5 s of running time after the signal: the
    // deadline acts at 4 s and leaves the rest for the process's own end (its
    // line, the lingering connections' process, the exit), which takes tens
    // of milliseconds, and over half a second on a busy machine.
    static constexpr std::chrono::milliseconds kLimit{4000};

    // The line is "PROGRAM: PEER did not answer while closing; ended without
    // it."
    explicit CloseDeadline(const char* programName, std::chrono::milliseconds limit = kLimit);
    ~CloseDeadline();
    CloseDeadline(const CloseDeadline&) = delete;
    CloseDeadline& operator=(const CloseDeadline&) = delete;

    // The close has begun; later calls change nothing. Safe in a signal
    // handler (one write to a pipe).
    static void start();

    // While it lives, `letGo` is what the close lets go of at its start, run
    // on a thread of its own; it must not wait for the display. Made once
    // what it lets go of exists; its destruction waits for a let-go under
    // way. One at a time.
    class LetGo {
    public:
        explicit LetGo(void (*letGo)());
        ~LetGo();
        LetGo(const LetGo&) = delete;
        LetGo& operator=(const LetGo&) = delete;
    };

private:
    void watch();
    [[noreturn]] void endWithoutTheDisplay();

    const std::string programName_;
    const std::chrono::milliseconds limit_;
    std::thread thread_;
    std::thread letGoThread_;
};
