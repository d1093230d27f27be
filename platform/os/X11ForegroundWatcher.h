// Follows the foreground window on a connection and a thread of its own: it
// watches the root window's _NET_ACTIVE_WINDOW and the active window's
// title, process id and geometry, keeps a copy of them, and raises a flag
// when the active window changes. Readers get the copy without talking to the
// server, so the per-frame path makes no round trip.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "platform/os/WindowSystem.h"
#include "platform/os/X11WindowProperties.h"

namespace velkaro::os {

class X11Connection;

class X11ForegroundWatcher {
public:
    // Reads the current foreground window, then starts watching. Null when
    // the display cannot be opened.
    static std::unique_ptr<X11ForegroundWatcher> start(const char* displayName = nullptr);
    // Stops the thread and closes the connection.
    ~X11ForegroundWatcher();

    X11ForegroundWatcher(const X11ForegroundWatcher&) = delete;
    X11ForegroundWatcher& operator=(const X11ForegroundWatcher&) = delete;

    WindowId window();

    // What the copy knows of a window: only the followed one is in it.
    enum class Lookup { notFollowed, missing, found };
    Lookup processId(WindowId window, std::uint32_t& pid);
    Lookup title(WindowId window, std::string& title);
    Lookup clientRect(WindowId window, WindowRect& rect);

    // Reads and clears the foreground-change flag.
    bool takeChanged();

private:
    struct Snapshot {
        WindowId window = 0;
        bool hasPid = false;
        std::uint32_t pid = 0;
        std::string title;
        bool hasRect = false;
        WindowRect rect;
    };

    X11ForegroundWatcher(std::unique_ptr<X11Connection> connection, int wakeFd);
    void run();
    void handleEvent(const void* event);
    void followActiveWindow();
    void refreshTitle();
    void refreshProcessId();
    void refreshRect();

    std::unique_ptr<X11Connection> connection_;
    X11Atoms atoms_;
    int wakeFd_;
    std::atomic<bool> stop_{false};
    std::atomic<bool> changed_{false};
    std::mutex mutex_;
    Snapshot snapshot_;        // guarded by mutex_, written only by the watcher
    WindowId followed_ = 0;    // watcher thread only (and start-up)
    std::thread thread_;
};

}  // namespace velkaro::os
