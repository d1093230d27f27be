// A second X client for the tests: it creates a window, sets the properties a
// game's window would carry, plays the window manager's part by setting the
// root window's _NET_ACTIVE_WINDOW, and watches the events its window gets.
#pragma once

#include <X11/Xlib.h>
#include <sys/types.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <set>
#include <string>

#include "tests/support/Eventually.h"

class X11TestClient {
public:
    // A null name means $DISPLAY.
    explicit X11TestClient(const char* displayName = nullptr);
    ~X11TestClient();

    bool ok() const { return display_ != nullptr; }
    Display* display() const { return display_; }
    Window root() const { return DefaultRootWindow(display_); }

    // A mapped window at (x, y), listening for input and structure events.
    Window createWindow(int x, int y, int width, int height);
    // The same with the id `id`, as when the server hands out the id of a
    // destroyed window anew (to the next client in that client's place).
    Window createWindowWithId(Window id, int x, int y, int width, int height);
    void setProcessId(Window window, std::uint32_t pid);
    void setUtf8Title(Window window, const std::string& title);  // _NET_WM_NAME
    void setLegacyTitle(Window window, const std::string& latin1Title);  // WM_NAME, STRING
    void removeUtf8Title(Window window);
    void setActiveWindow(Window window);
    void moveWindow(Window window, int x, int y);
    // Waits (up to `timeout`) for a top-level window titled `title` (WM_NAME)
    // that another program made; None on time-out.
    Window waitForTopLevelTitled(const std::string& title,
                                 std::chrono::milliseconds timeout = std::chrono::seconds(10));
    void sync() { XSync(display_, False); }
    // The names of the root window's properties that begin with `prefix`.
    std::set<std::string> rootPropertiesNamed(const std::string& prefix);

    // Waits (up to `timeout`) for an event that `wanted` accepts, skipping
    // others; false on time-out.
    bool waitForEvent(const std::function<bool(const XEvent&)>& wanted, XEvent& found,
                      std::chrono::milliseconds timeout = std::chrono::seconds(3));

private:
    Display* display_;
};

// The names of the root window's properties that begin with `prefix`.
std::set<std::string> rootPropertiesNamed(Display* display, const std::string& prefix);

// A process of this host that has ended (started, ended at once and
// reaped), and the first lines of a record of it on the display: the host
// name, then the process id and a start time.
struct EndedProcess {
    pid_t pid = -1;
    std::string host;
    std::string recordOwner;
};
EndedProcess endedProcess();

using velkarotest::eventually;
