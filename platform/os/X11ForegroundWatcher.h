// Follows the foreground window on a connection and a thread of its own: it
// watches the root window's _NET_ACTIVE_WINDOW and the active window's
// title, process id and geometry, keeps a copy of them, and raises a flag
// when the answer to "which program is in front" can have changed: a new
// active window, the active window's _NET_WM_PID set or changed, its title
// changed while its process is still unknown, or its destruction. So a
// look-up that failed (a window that names its process only after it was
// focused, or a new window that got the id of the one that was active
// before) is made again at once. An active window that does not exist (gone
// before the watcher looked) counts as no window in front. Readers get the copy without talking to the
// server, so the per-frame path makes no round trip.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "platform/os/WindowSystem.h"
#include "platform/os/X11WindowProcess.h"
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
    void forgetDestroyedWindow();

    std::unique_ptr<X11Connection> connection_;
    X11Atoms atoms_;
    X11WindowProcess process_;
    int wakeFd_;
    std::atomic<bool> stop_{false};
    std::atomic<bool> changed_{false};
    std::mutex mutex_;
    Snapshot snapshot_;        // guarded by mutex_, written only by the watcher
    WindowId followed_ = 0;    // watcher thread only (and start-up)
    // The followed window existed after its events were selected (so its
    // destruction will be reported); watcher thread only.
    bool followedAlive_ = false;
    std::thread thread_;
};

}  // namespace velkaro::os
