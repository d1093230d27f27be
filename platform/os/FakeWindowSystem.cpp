/*
 * Windows live in a map by id; ids count up from 1, and each window's process id is
 * kFirstProcessId plus its id, which processExecutableName turns back into the id. Every method
 * takes the one mutex. Showing a window or clearing the foreground sets changed_, which
 * takeForegroundChanged reads and resets.
 */
#include "platform/os/FakeWindowSystem.h"

namespace velkaro::os {

WindowId FakeWindowSystem::showWindow(const std::string& executableName, const std::string& title) {
    std::lock_guard<std::mutex> lock(mutex_);
    // Ids are never reused and start at 1, so 0 stays free for "no foreground window".
    WindowId id = ++lastId_;
    Window& window = windows_[id];
    window.executableName = executableName;
    window.title = title;
    window.clientRect = clientRect_;
    // Example: window 3 gets process id 4003.
    window.pid = kFirstProcessId + static_cast<std::uint32_t>(id);
    foreground_ = id;
    changed_ = true;
    return id;
}

void FakeWindowSystem::clearForegroundWindow() {
    std::lock_guard<std::mutex> lock(mutex_);
    foreground_ = 0;
    changed_ = true;
}

void FakeWindowSystem::setTitle(const std::string& title) {
    std::lock_guard<std::mutex> lock(mutex_);
    // With no foreground window (id 0) the find fails and nothing changes.
    auto it = windows_.find(foreground_);
    if (it != windows_.end()) {
        it->second.title = title;
    }
}

void FakeWindowSystem::setClientRect(const WindowRect& rect) {
    std::lock_guard<std::mutex> lock(mutex_);
    // The rectangle is kept even with no foreground window, for later showWindow calls.
    clientRect_ = rect;
    auto it = windows_.find(foreground_);
    if (it != windows_.end()) {
        it->second.clientRect = rect;
    }
}

void FakeWindowSystem::setProcessIdFails(bool fails) {
    std::lock_guard<std::mutex> lock(mutex_);
    processIdFails_ = fails;
}

void FakeWindowSystem::setExecutableNameFails(bool fails) {
    std::lock_guard<std::mutex> lock(mutex_);
    executableNameFails_ = fails;
}

WindowId FakeWindowSystem::foregroundWindow() {
    std::lock_guard<std::mutex> lock(mutex_);
    return foreground_;
}

bool FakeWindowSystem::windowProcessId(WindowId window, std::uint32_t& pid) {
    std::lock_guard<std::mutex> lock(mutex_);
    auto it = windows_.find(window);
    if (processIdFails_ || it == windows_.end()) {
        return false;
    }
    pid = it->second.pid;
    return true;
}

bool FakeWindowSystem::processExecutableName(std::uint32_t pid, std::string& name) {
    std::lock_guard<std::mutex> lock(mutex_);
    // Process ids up to kFirstProcessId belong to no window, which also keeps the unsigned
    // subtraction below from wrapping; 4003 maps back to window 3.
    if (executableNameFails_ || pid <= kFirstProcessId) {
        return false;
    }
    auto it = windows_.find(pid - kFirstProcessId);
    if (it == windows_.end()) {
        return false;
    }
    name = it->second.executableName;
    return true;
}

std::string FakeWindowSystem::windowTitle(WindowId window) {
    std::lock_guard<std::mutex> lock(mutex_);
    auto it = windows_.find(window);
    // An unknown window has an empty title.
    return it == windows_.end() ? std::string() : it->second.title;
}

bool FakeWindowSystem::clientRect(WindowId window, WindowRect& rect) {
    std::lock_guard<std::mutex> lock(mutex_);
    auto it = windows_.find(window);
    if (it == windows_.end()) {
        return false;
    }
    rect = it->second.clientRect;
    return true;
}

bool FakeWindowSystem::takeForegroundChanged() {
    std::lock_guard<std::mutex> lock(mutex_);
    // Read and cleared under one lock, so two callers never both take the same change.
    bool changed = changed_;
    changed_ = false;
    return changed;
}

}  // namespace velkaro::os
