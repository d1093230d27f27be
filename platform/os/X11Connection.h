// One private connection to the X server. Every X11 backend opens its own
// connection (per thread that talks to the server), so no two threads share
// one. Errors that the server reports on these connections (a window that
// vanished between two requests, say) are ignored instead of ending the
// process; callers detect failures from the calls' results.
#pragma once

#include <memory>

struct _XDisplay;

namespace velkaro::os {

class X11Connection {
public:
    // Null when the display cannot be opened. A null name means $DISPLAY.
    static std::unique_ptr<X11Connection> open(const char* displayName = nullptr);
    ~X11Connection();

    X11Connection(const X11Connection&) = delete;
    X11Connection& operator=(const X11Connection&) = delete;

    _XDisplay* display() const { return display_; }

private:
    explicit X11Connection(_XDisplay* display) : display_(display) {}
    _XDisplay* display_;
};

}  // namespace velkaro::os
