// Requests the program has written to an X server that the server has not
// read yet are lost when their connection closes while the server is held by
// another client's grab: the server drops what a client it ignores has sent
// once that client hangs up. The close's let-go (held keys up, the mouse
// settings back) is such a request when the display does not answer during
// the close. The connections that carry it are noted here; when the process
// then ends without its display (the close deadline), holdUntilRead hands
// them to a small process of their own, which keeps them open until the
// server has read everything written into them (then a moment more, for the
// server to act on it), has hung up, or kLimit has passed, and ends. It holds
// nothing else of the program's: no other descriptor, no signal handler.
#pragma once

#include <chrono>

namespace velkaro::os {

class X11RequestLinger {
public:
    static constexpr std::chrono::minutes kLimit{10};
    // Sockets beyond this many are not noted.
    static constexpr int kMaxSockets = 4;

    // Notes the socket of a connection whose written requests the server
    // must get. Any thread.
    static void keep(int socket);
    // The connection has closed in order: its requests were read. Any
    // thread.
    static void forget(int socket);
    // Just before the process ends without its display: starts the process
    // that keeps the noted sockets, and returns at once; nothing when none
    // is noted. Any thread, also while other threads hold any lock.
    static void holdUntilRead();
};

}  // namespace velkaro::os
