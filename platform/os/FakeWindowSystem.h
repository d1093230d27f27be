// A window system that tests and velkaro-replay drive by hand. Each window
// shown gets a new id and its own process id; showing one makes it the
// foreground window and raises the foreground-change flag, while a new title
// or client rectangle for the same window does not. Thread-safe.
#pragma once

#include <cstdint>
#include <map>
#include <mutex>
#include <string>

#include "platform/os/WindowSystem.h"

namespace velkaro::os {

class FakeWindowSystem : public IWindowSystem {
public:
    // A new foreground window of a process named `executableName`. It takes
    // the client rectangle in effect (see setClientRect). Returns its id.
    WindowId showWindow(const std::string& executableName, const std::string& title);
    // No foreground window from now on; raises the flag.
    void clearForegroundWindow();
    // The foreground window's new title (no flag).
    void setTitle(const std::string& title);
    // The foreground window's client rectangle, also given to later windows.
    void setClientRect(const WindowRect& rect);
    // Failures of the look-ups, as when a process has already gone.
    void setProcessIdFails(bool fails);
    void setExecutableNameFails(bool fails);

    WindowId foregroundWindow() override;
    bool windowProcessId(WindowId window, std::uint32_t& pid) override;
    bool processExecutableName(std::uint32_t pid, std::string& name) override;
    std::string windowTitle(WindowId window) override;
    bool clientRect(WindowId window, WindowRect& rect) override;
    bool takeForegroundChanged() override;

    // Process ids of the fake windows start here.
    static constexpr std::uint32_t kFirstProcessId = 4000;

private:
    struct Window {
        std::string executableName;
        std::string title;
        WindowRect clientRect;
        std::uint32_t pid = 0;
    };

    std::mutex mutex_;
    std::map<WindowId, Window> windows_;
    WindowId foreground_ = 0;
    WindowId lastId_ = 0;
    WindowRect clientRect_{0, 0, 1920, 1080};
    bool processIdFails_ = false;
    bool executableNameFails_ = false;
    bool changed_ = false;
};

}  // namespace velkaro::os
