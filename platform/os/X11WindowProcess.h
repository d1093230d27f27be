// Which process a window belongs to. The window's own _NET_WM_PID comes
// first; a window without one (older X programs such as xmessage) is traced
// through the X-Resource extension to the client connection that created it
// and the process on the other end of that connection. So the window asked
// about must be the application's own, not the frame a reparenting window
// manager puts around it (which the window manager created):
// _NET_ACTIVE_WINDOW names the application's window. Neither way answers for
// a client connected over the network, or on a server without the extension.
// Every look-up makes round trips on the given connection: it belongs where
// the foreground changes, never on the tick.
#pragma once

#include <cstdint>

#include "platform/os/WindowSystem.h"
#include "platform/os/X11WindowProperties.h"

struct _XDisplay;

namespace velkaro::os {

class X11Connection;

class X11WindowProcess {
public:
    // Asks once whether the server can tell the process of a client.
    X11WindowProcess(const X11Connection& connection, const X11Atoms& atoms);

    // False when neither way names a process.
    bool find(WindowId window, std::uint32_t& pid) const;

private:
    bool findClientProcess(WindowId window, std::uint32_t& pid) const;

    _XDisplay* display_;
    X11Atoms atoms_;
    bool clientIds_;  // the server answers XResQueryClientIds
};

}  // namespace velkaro::os
