// Ctrl+Z in a terminal (SIGTSTP), and a background job's read from or write
// to its terminal (SIGTTIN, SIGTTOU), stop the process. A program that holds
// keys on the display lets go of them first, or they stay down for as long
// as it is stopped (the next command typed in that terminal comes in capitals
// under a held Shift). At each of these signals the `beforeStop` of the
// Responses that live runs (letting go); then the process stops by that
// signal's own default action, so the shell sees its job stopped as without
// this object; when it runs again (SIGCONT), `afterContinue` runs (holding
// again what is still held). In an orphaned process group the kernel drops
// a stop signal's default action: the process goes on at once, and
// `afterContinue` runs all the same.
//
// The signals stay blocked in every thread, so the kernel keeps one pending
// until the stop takes effect: this object's thread learns of it through a
// signalfd that it polls and never reads, lets go, and only then unblocks the
// signal on itself, which stops the process. A SIGCONT that comes at any
// moment before that drops the pending signal, as the kernel drops any stop
// not yet taken, however soon after the signal it comes: the process is not
// stopped, and `afterContinue` runs once `beforeStop` has. A stop signal
// after that SIGCONT is pending again and stops it as usual; stop signals
// that come while one is pending (a second Ctrl+Z) make one stop. A signal
// ignored when this object is made stays ignored, and one with a handler
// keeps it (SignalCatching.h). SIGSTOP cannot be caught: what is held then
// stays held until SIGCONT.
//
// Blocked signals change what a terminal does to the process: a write to a
// terminal that stops background writers (stty tostop) goes through instead
// of stopping it, and a background read from the terminal fails (EIO). A
// program started from here would inherit the mask, and with it stop
// signals that stay pending instead of stopping it: a plain fork and exec,
// QProcess and QDesktopServices all pass the caller's mask on. The programs
// this one starts go through DetachedStart.h, which starts them with no
// signal blocked.
//
// Made first in main(), before any other thread starts (each inherits the
// mask of the thread that starts it), and destroyed last. Both callbacks run
// on this object's thread and must not wait for the display. One instance
// per process.
#pragma once

#include <functional>
#include <mutex>
#include <thread>

class StopSignals {
public:
    StopSignals();
    // A stop under way runs to its end; from then on the signals this object
    // watched take their default action again.
    ~StopSignals();
    StopSignals(const StopSignals&) = delete;
    StopSignals& operator=(const StopSignals&) = delete;

    // While it lives, what a stop does; the Responses made before it (none:
    // a stop only stops) answer again once it has gone. Made and destroyed
    // in the reverse order; its destruction waits for a stop under way.
    class Responses {
    public:
        Responses(StopSignals& stops, std::function<void()> beforeStop, std::function<void()> afterContinue);
        ~Responses();
        Responses(const Responses&) = delete;
        Responses& operator=(const Responses&) = delete;

    private:
        friend class StopSignals;
        StopSignals& stops_;
        Responses* previous_;
        std::function<void()> beforeStop_;
        std::function<void()> afterContinue_;
    };

private:
    void run();
    // Lets go, stops the process unless a SIGCONT has come since the stop
    // signal, and holds again once it runs.
    void stopAndGoOn();

    // Per stop signal (SIGTSTP, SIGTTIN, SIGTTOU): whether this object
    // watches it (it was at its default action).
    bool watched_[3] = {false, false, false};
    // Pending stop signals show here (a signalfd, never read).
    int pending_ = -1;
    // Ends the thread (an eventfd).
    int end_ = -1;
    // Held by a stop from its let-go to its hold-again, and while the
    // Responses change.
    std::mutex mutex_;
    Responses* responses_ = nullptr;
    std::thread thread_;
};
