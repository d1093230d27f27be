// The window system on X11: the foreground window is the root window's
// _NET_ACTIVE_WINDOW (set by EWMH window managers), its process id comes from
// _NET_WM_PID or else the X-Resource extension (X11WindowProcess.h), and the
// executable name from /proc. What concerns the foreground window is answered
// from the watcher's copy without a round trip; other windows are asked on a
// connection of their own.
#pragma once

#include <memory>
#include <mutex>

#include "platform/os/WindowSystem.h"
#include "platform/os/X11WindowProcess.h"
#include "platform/os/X11WindowProperties.h"

namespace velkaro::os {

class X11Connection;
class X11ForegroundWatcher;

class X11WindowSystem : public IWindowSystem {
public:
    // Null when the display cannot be opened. A null name means $DISPLAY.
    static std::unique_ptr<X11WindowSystem> open(const char* displayName = nullptr);
    ~X11WindowSystem() override;

    WindowId foregroundWindow() override;
    bool windowProcessId(WindowId window, std::uint32_t& pid) override;
    bool processExecutableName(std::uint32_t pid, std::string& name) override;
    std::string windowTitle(WindowId window) override;
    bool clientRect(WindowId window, WindowRect& rect) override;
    bool takeForegroundChanged() override;

private:
    X11WindowSystem(std::unique_ptr<X11Connection> queries,
                    std::unique_ptr<X11ForegroundWatcher> watcher);

    std::mutex queryMutex_;
    std::unique_ptr<X11Connection> queries_;
    X11Atoms atoms_;
    X11WindowProcess process_;
    std::unique_ptr<X11ForegroundWatcher> watcher_;
};

}  // namespace velkaro::os
