// The window system as the engine sees it: the foreground window, its
// executable name and title, its client rectangle, and a flag raised when the
// foreground window changes. Backends: X11, a null backend (no display: no
// foreground window) and a fake for tests.
#pragma once

#include <cstdint>
#include <string>

namespace velkaro::os {

using WindowId = std::uint64_t;  // 0: no window

struct WindowRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

class IWindowSystem {
public:
    virtual ~IWindowSystem() = default;

    // The foreground window, 0 when there is none.
    virtual WindowId foregroundWindow() = 0;
    // Process id of the window's owner; false when it cannot be found.
    virtual bool windowProcessId(WindowId window, std::uint32_t& pid) = 0;
    // Executable file name (no folder) of a process; false when unknown.
    virtual bool processExecutableName(std::uint32_t pid, std::string& name) = 0;
    // The window's title in UTF-8; empty when it has none.
    virtual std::string windowTitle(WindowId window) = 0;
    // The client rectangle in screen pixels; false when unknown.
    virtual bool clientRect(WindowId window, WindowRect& rect) = 0;

    // Foreground-change flag: raised by the backend's watcher, taken (read and
    // cleared) by the host's tick, which then tells the engine.
    virtual bool takeForegroundChanged() = 0;
};

// The backend in use; the null backend until one is installed. Not owned.
IWindowSystem& windowSystem();
void setWindowSystem(IWindowSystem* backend);

}  // namespace velkaro::os
