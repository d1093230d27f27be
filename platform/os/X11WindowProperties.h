// Reading what the window system says about a window: the root window's
// active window, a window's process id, title and client rectangle. Every
// call is a round trip to the server on the given connection.
#pragma once

#include <cstdint>
#include <string>

#include "platform/os/WindowSystem.h"

struct _XDisplay;

namespace velkaro::os {

struct X11Atoms {
    unsigned long netActiveWindow = 0;
    unsigned long netWmPid = 0;
    unsigned long netWmName = 0;
    unsigned long utf8String = 0;
    unsigned long wmName = 0;  // the predefined WM_NAME
};

X11Atoms internX11Atoms(_XDisplay* display);

// The root window's _NET_ACTIVE_WINDOW; 0 when unset or none.
WindowId readActiveWindow(_XDisplay* display, const X11Atoms& atoms);
// _NET_WM_PID of the window; false when absent.
bool readWindowProcessId(_XDisplay* display, const X11Atoms& atoms, WindowId window,
                         std::uint32_t& pid);
// _NET_WM_NAME (UTF-8), else WM_NAME converted to UTF-8; empty when none.
std::string readWindowTitle(_XDisplay* display, const X11Atoms& atoms, WindowId window);
// The bytes of an 8-bit property of the given type (AnyPropertyType: of
// any type), up to 256 KiB; empty when absent.
std::string readTextProperty(_XDisplay* display, WindowId window, unsigned long property, unsigned long type);
// The window's inside area in root-window coordinates; false when the window
// cannot be read (gone, say).
bool readClientRect(_XDisplay* display, WindowId window, WindowRect& rect);

}  // namespace velkaro::os
