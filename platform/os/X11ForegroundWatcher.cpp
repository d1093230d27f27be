#include "platform/os/X11ForegroundWatcher.h"

#include <X11/Xlib.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include "platform/os/X11Connection.h"

namespace velkaro::os {

std::unique_ptr<X11ForegroundWatcher> X11ForegroundWatcher::start(const char* displayName) {
    auto connection = X11Connection::open(displayName);
    if (!connection) {
        return nullptr;
    }
    int wakeFd = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    if (wakeFd < 0) {
        return nullptr;
    }
    std::unique_ptr<X11ForegroundWatcher> watcher(
        new X11ForegroundWatcher(std::move(connection), wakeFd));
    Display* display = watcher->connection_->display();
    XSelectInput(display, DefaultRootWindow(display), PropertyChangeMask);
    // The window in front at start-up is not a change.
    watcher->followActiveWindow();
    watcher->changed_.store(false);
    watcher->thread_ = std::thread(&X11ForegroundWatcher::run, watcher.get());
    return watcher;
}

X11ForegroundWatcher::X11ForegroundWatcher(std::unique_ptr<X11Connection> connection, int wakeFd)
    : connection_(std::move(connection)),
      atoms_(internX11Atoms(connection_->display())),
      process_(*connection_, atoms_),
      wakeFd_(wakeFd) {}

X11ForegroundWatcher::~X11ForegroundWatcher() {
    stop_.store(true);
    std::uint64_t one = 1;
    ssize_t ignored = ::write(wakeFd_, &one, sizeof one);
    (void)ignored;
    if (thread_.joinable()) {
        thread_.join();
    }
    ::close(wakeFd_);
}

void X11ForegroundWatcher::run() {
    Display* display = connection_->display();
    pollfd fds[2] = {{ConnectionNumber(display), POLLIN, 0}, {wakeFd_, POLLIN, 0}};
    while (!stop_.load() && !connection_->isLost()) {
        while (XPending(display) > 0) {
            XEvent event;
            XNextEvent(display, &event);
            handleEvent(&event);
        }
        if (poll(fds, 2, -1) < 0) {
            continue;  // interrupted by a signal
        }
        if (fds[0].revents & (POLLERR | POLLHUP)) {
            connection_->markLost();  // the server went away
            break;
        }
    }
}

void X11ForegroundWatcher::handleEvent(const void* raw) {
    const XEvent& event = *static_cast<const XEvent*>(raw);
    Display* display = connection_->display();
    switch (event.type) {
    case PropertyNotify:
        if (event.xproperty.window == DefaultRootWindow(display)) {
            if (event.xproperty.atom == atoms_.netActiveWindow) {
                followActiveWindow();
            }
        } else if (event.xproperty.window == followed_) {
            if (event.xproperty.atom == atoms_.netWmName || event.xproperty.atom == atoms_.wmName) {
                refreshTitle();
            } else if (event.xproperty.atom == atoms_.netWmPid) {
                refreshProcessId();
                changed_.store(true, std::memory_order_release);
            }
        }
        break;
    case ConfigureNotify:
        // Real and synthetic (a window manager moving the frame) alike.
        if (event.xconfigure.window == followed_) {
            refreshRect();
        }
        break;
    case ReparentNotify:
        if (event.xreparent.window == followed_) {
            refreshRect();
        }
        break;
    case DestroyNotify:
        if (event.xdestroywindow.window == followed_) {
            forgetDestroyedWindow();
        }
        break;
    default:
        break;
    }
}

void X11ForegroundWatcher::followActiveWindow() {
    Display* display = connection_->display();
    WindowId active = readActiveWindow(display, atoms_);
    // The same id again is a new window when the followed one is gone: the
    // server hands out the ids of destroyed windows anew.
    if (active == followed_ && (followedAlive_ || active == 0)) {
        return;
    }
    if (followed_ != 0) {
        XSelectInput(display, followed_, NoEventMask);
    }
    followed_ = active;
    Snapshot fresh;
    fresh.window = active;
    if (active != 0) {
        // Select first, then read: a change after the read still arrives.
        XSelectInput(display, active, PropertyChangeMask | StructureNotifyMask);
        fresh.hasPid = process_.find(active, fresh.pid);
        fresh.title = readWindowTitle(display, atoms_, active);
        fresh.hasRect = readClientRect(display, active, fresh.rect);
    }
    // A window that no longer exists is no window in front: the window
    // manager may still name the last active window of a program that ended.
    followedAlive_ = fresh.hasRect;
    if (!followedAlive_) {
        fresh = Snapshot{};
    }
    {
        std::lock_guard<std::mutex> lock(mutex_);
        snapshot_ = std::move(fresh);
    }
    changed_.store(true, std::memory_order_release);
}

void X11ForegroundWatcher::refreshTitle() {
    std::string title = readWindowTitle(connection_->display(), atoms_, followed_);
    bool processKnown = true;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        snapshot_.title = std::move(title);
        processKnown = snapshot_.hasPid;
    }
    // With its process known, a title change is the engine's own title poll's
    // business; without, the window may just be getting ready.
    if (!processKnown) {
        changed_.store(true, std::memory_order_release);
    }
}

void X11ForegroundWatcher::refreshProcessId() {
    std::uint32_t pid = 0;
    bool hasPid = process_.find(followed_, pid);
    std::lock_guard<std::mutex> lock(mutex_);
    snapshot_.hasPid = hasPid;
    snapshot_.pid = pid;
}

void X11ForegroundWatcher::forgetDestroyedWindow() {
    // No window is in front until the window manager names the next one
    // (which may get this very id).
    followedAlive_ = false;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        snapshot_ = Snapshot{};
    }
    changed_.store(true, std::memory_order_release);
}

void X11ForegroundWatcher::refreshRect() {
    WindowRect rect;
    bool hasRect = readClientRect(connection_->display(), followed_, rect);
    std::lock_guard<std::mutex> lock(mutex_);
    snapshot_.hasRect = hasRect;
    snapshot_.rect = rect;
}

WindowId X11ForegroundWatcher::window() {
    std::lock_guard<std::mutex> lock(mutex_);
    return snapshot_.window;
}

X11ForegroundWatcher::Lookup X11ForegroundWatcher::processId(WindowId window,
                                                             std::uint32_t& pid) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (window == 0 || window != snapshot_.window) {
        return Lookup::notFollowed;
    }
    if (!snapshot_.hasPid) {
        return Lookup::missing;
    }
    pid = snapshot_.pid;
    return Lookup::found;
}

X11ForegroundWatcher::Lookup X11ForegroundWatcher::title(WindowId window, std::string& title) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (window == 0 || window != snapshot_.window) {
        return Lookup::notFollowed;
    }
    title = snapshot_.title;
    return Lookup::found;
}

X11ForegroundWatcher::Lookup X11ForegroundWatcher::clientRect(WindowId window, WindowRect& rect) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (window == 0 || window != snapshot_.window) {
        return Lookup::notFollowed;
    }
    if (!snapshot_.hasRect) {
        return Lookup::missing;
    }
    rect = snapshot_.rect;
    return Lookup::found;
}

bool X11ForegroundWatcher::takeChanged() {
    return changed_.exchange(false, std::memory_order_acq_rel);
}

}  // namespace velkaro::os
