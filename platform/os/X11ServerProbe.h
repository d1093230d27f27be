// Whether the X server of a local display (":N", "unix:N", with or without a
// screen number) has gone, asked in a way that is safe inside a signal
// handler: a server that is ending hangs up on its clients first and stops
// listening last, so both are looked at. The socket addresses are worked out
// when the probe is made.
#pragma once

#include <sys/socket.h>
#include <sys/un.h>

#include <string>

namespace velkaro::os {

class X11ServerProbe {
public:
    X11ServerProbe() = default;
    explicit X11ServerProbe(const std::string& displayName);

    // The display is a local one, whose server can be asked.
    bool canAsk() const { return count_ > 0; }
    // The server takes a connection (a socket connected to the server's and
    // closed at once). Async-signal-safe.
    bool answers() const;
    // The server has hung up one of this process's connections to it.
    // Async-signal-safe.
    bool hungUpOnThisProcess() const;

private:
    bool isServerAddress(const sockaddr_un& address, socklen_t length) const;

    // The abstract socket and the socket file, as Xlib tries them.
    sockaddr_un addresses_[2] = {};
    socklen_t lengths_[2] = {};
    int count_ = 0;
};

}  // namespace velkaro::os
