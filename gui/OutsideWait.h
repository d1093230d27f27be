// What the user-interface thread is waiting on outside the program, for the
// close deadline's line. A call that may never return when its peer does not
// answer (the session bus) runs inside a scope that names the peer. Outside
// every scope the peer is the display, which any of Qt's calls may wait on.
// Scopes nest; they belong to the user-interface thread.
//
// The program's own work that may take long without waiting on any peer
// (writing the settings file on a slow disk or a network home folder) runs
// inside an OwnWork scope: the close deadline does not count its time, so a
// close that is only slow at its own work runs to its end. An OwnWork scope
// holds no OutsideWait scope.
#pragma once

#include <chrono>

class OutsideWait {
public:
    // `peer` is a text that lives for the program's whole run ("the session
    // bus"), said in a line such as "Velkaro: the session bus did not answer
    // while closing; ended without it."
    explicit OutsideWait(const char* peer);
    ~OutsideWait();
    OutsideWait(const OutsideWait&) = delete;
    OutsideWait& operator=(const OutsideWait&) = delete;

    // The peer of the innermost scope, "the display" outside every scope.
    // Safe from any thread and in a signal handler.
    static const char* currentPeer();

    class OwnWork;

private:
    const char* previous_;
};

class OutsideWait::OwnWork {
public:
    // Once the close deadline has begun to end the process, no own work
    // starts: the constructor waits for the end.
    OwnWork();
    ~OwnWork();
    OwnWork(const OwnWork&) = delete;
    OwnWork& operator=(const OwnWork&) = delete;

    // How long the thread has spent in own work so far, the scope under way
    // included. Any thread. Read while a scope ends, it may count that scope
    // twice, never too little.
    static std::chrono::nanoseconds timeSoFar();
    // For the close deadline, which is about to end the process: true when
    // no own work is under way, and none starts from now on; false (and
    // nothing changes) when some is. Any thread.
    static bool claimTheEnd();
};
