// Ctrl+Z in a terminal (SIGTSTP), and a background job's read from or write
// to its terminal (SIGTTIN, SIGTTOU), stop the process. A program that holds
// keys on the display lets go of them first, or they stay down for as long
// as it is stopped (the next command typed in that terminal comes in capitals
// under a held Shift). At each of these signals `beforeStop` runs (letting
// go); then the process stops by that signal's own default action, so the
// shell sees its job stopped as without this object; when it runs again
// (SIGCONT), `afterContinue` runs (holding again what is still held), some
// 20 ms later. In an orphaned process group the kernel drops a stop signal's
// default action: the process goes on at once, and `afterContinue` runs all
// the same.
//
// Until the stop has taken effect the signal waits, pending, on a thread of
// this object's own, as a stop signal does in the kernel until it is
// delivered: a SIGCONT that comes meanwhile (while `beforeStop` still runs,
// say) drops it, so the process is not stopped and `afterContinue` runs once
// `beforeStop` has; a stop signal after that SIGCONT stops it as usual. The
// handler only passes the signal on to that thread and writes its number to
// a pipe, which wakes the thread; the thread does the rest, so a stop also
// comes while the user-interface thread is busy, or is the thread that takes
// the signal again and again: a write to a terminal that stops background
// writers (stty tostop) raises SIGTTOU again at each restart of the write,
// until the process has stopped. Stop signals that come while one is handled
// (a second Ctrl+Z, those repeated SIGTTOUs) make no second stop. A signal
// ignored when this object is made stays ignored, and one with a handler
// keeps it (SignalCatching.h). SIGSTOP cannot be caught: what is held then
// stays held until SIGCONT.
//
// Both callbacks run on this object's thread and must not wait for the
// display. One instance per process.
#pragma once

#include <functional>
#include <future>
#include <thread>

class StopSignals {
public:
    StopSignals(std::function<void()> beforeStop, std::function<void()> afterContinue);
    // A stop under way runs to its end; from then on the signals this object
    // caught take their default action again.
    ~StopSignals();
    StopSignals(const StopSignals&) = delete;
    StopSignals& operator=(const StopSignals&) = delete;

private:
    void run(std::promise<void> running);
    // Lets go, stops the process unless a SIGCONT has come since the stop
    // signal, and holds again once it runs.
    void stopAndGoOn();
    // Catches again each stop signal this object caught at its start, after
    // takeDefaultActions.
    void catchAgain();
    void takeDefaultActions();

    std::function<void()> beforeStop_;
    std::function<void()> afterContinue_;
    // Per stop signal (SIGTSTP, SIGTTIN, SIGTTOU): whether this object caught it.
    bool caught_[3] = {false, false, false};
    // Ends the thread (an eventfd).
    int end_ = -1;
    std::thread thread_;
};
