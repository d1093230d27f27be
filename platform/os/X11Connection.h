// One private connection to the X server. Every X11 backend opens its own
// connection (per thread that talks to the server), so no two threads share
// one. Errors that the server reports on these connections (a window that
// vanished between two requests, say) are ignored instead of ending the
// process; callers detect failures from the calls' results.
//
// A broken connection (the server went away: a logout) does not end the
// process from whichever thread noticed it, as Xlib would: the connection is
// marked lost, the process-wide listener is told, and the failing call
// returns; later calls on it fail at once, and it is not closed. The program
// ends in order from its own user-interface thread.
#pragma once

#include <atomic>
#include <memory>

struct _XDisplay;

namespace velkaro::os {

class X11Connection {
public:
    // Null when the display cannot be opened. A null name means $DISPLAY.
    static std::unique_ptr<X11Connection> open(const char* displayName = nullptr);
    // Whether the display can be opened now (a connection made and closed at
    // once). A null name means $DISPLAY.
    static bool canOpen(const char* displayName = nullptr);
    ~X11Connection();

    X11Connection(const X11Connection&) = delete;
    X11Connection& operator=(const X11Connection&) = delete;

    _XDisplay* display() const { return display_; }
    // The connection broke; nothing more goes through it.
    bool isLost() const { return lost_.load(std::memory_order_acquire); }
    // For a reader that saw the connection hang up itself: marks it lost and
    // tells the listener, as a failing call would.
    void markLost();
    // What was written on this connection must reach the server even when
    // the process ends, without its display, before the server has read it
    // (X11RequestLinger.h); until the connection closes in order.
    void keepForTheServer();

    // Told, on the thread whose call found it, each time one of these
    // connections is found broken; it must be safe on any thread and may be
    // called more than once. Set it before connections are opened.
    using LostListener = void (*)();
    static void setLostListener(LostListener listener);
    // Xlib prints nothing of its own for a broken connection, on any display
    // of the process. The handler is process-wide and Qt's xcb platform sets
    // one that prints when it opens its display: call this after that.
    static void quietBrokenConnections();
    // For an exit handler of Xlib's that returns (ours do, so that the
    // program can end in order): lets other threads call on the broken
    // display again, where their calls fail at once instead of waiting.
    static void releaseBrokenDisplay(_XDisplay* display);

private:
    explicit X11Connection(_XDisplay* display) : display_(display) {}
    static void onConnectionLost(_XDisplay* display, void* connection);

    _XDisplay* display_;
    std::atomic<bool> lost_{false};
    std::atomic<int> keptSocket_{-1};
};

}  // namespace velkaro::os
