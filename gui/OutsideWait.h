// What the user-interface thread is waiting on outside the program, for the
// close deadline's line. A call that may never return when its peer does not
// answer (the session bus) runs inside a scope that names the peer. Outside
// every scope the peer is the display, which any of Qt's calls may wait on.
// Scopes nest; they belong to the user-interface thread.
#pragma once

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

private:
    const char* previous_;
};
