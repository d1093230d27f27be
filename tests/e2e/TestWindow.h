// A window of the test's own on the X server: it covers the screen, holds the
// keyboard focus, carries the test process's id and a title, is the root
// window's active window (as a window manager would mark it), and records the
// key and button events it receives.
#pragma once

#include <X11/Xlib.h>

#include <chrono>
#include <string>
#include <vector>

class TestWindow {
public:
    TestWindow();
    ~TestWindow();
    TestWindow(const TestWindow&) = delete;
    TestWindow& operator=(const TestWindow&) = delete;

    bool ok() const { return display_ != nullptr && window_ != 0; }
    Window id() const { return window_; }

    // Drops every event received so far.
    void discardEvents();
    // Waits until `count` key and button events have come since the last
    // call (or the time-out passes), then a little longer for any that
    // should not come; returns them as "press NAME", "release NAME" (the
    // key's unshifted keysym name) and "button-press N", "button-release N".
    std::vector<std::string> takeEvents(std::size_t count,
                                        std::chrono::milliseconds timeout = std::chrono::seconds(3));
    // An event named as takeEvents names it, with the server's time of it
    // (the milliseconds of the server's clock): when the server took the
    // request that made it.
    struct TimedEvent {
        std::string name;
        Time time = 0;
    };
    // Every event received so far, without waiting.
    std::vector<TimedEvent> takeTimedEvents();
    // Waits until an event named `name` has come (or the time-out passes);
    // every event received until then, that one among them.
    std::vector<TimedEvent> takeTimedEventsUntil(const std::string& name, std::chrono::milliseconds timeout);

    // The pointer's position on the screen.
    void pointer(int& x, int& y);
    void warpPointer(int x, int y);
    // No key of the keyboard and no pointer button is down.
    bool nothingHeld();

private:
    void readPending(std::vector<TimedEvent>& into);

    Display* display_ = nullptr;
    Window window_ = 0;
};
