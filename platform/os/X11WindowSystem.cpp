#include "platform/os/X11WindowSystem.h"

#include "platform/os/ProcessExecutableName.h"
#include "platform/os/X11Connection.h"
#include "platform/os/X11ForegroundWatcher.h"

namespace velkaro::os {

using Lookup = X11ForegroundWatcher::Lookup;

std::unique_ptr<X11WindowSystem> X11WindowSystem::open(const char* displayName) {
    auto queries = X11Connection::open(displayName);
    if (!queries) {
        return nullptr;
    }
    auto watcher = X11ForegroundWatcher::start(displayName);
    if (!watcher) {
        return nullptr;
    }
    return std::unique_ptr<X11WindowSystem>(
        new X11WindowSystem(std::move(queries), std::move(watcher)));
}

X11WindowSystem::X11WindowSystem(std::unique_ptr<X11Connection> queries,
                                 std::unique_ptr<X11ForegroundWatcher> watcher)
    : queries_(std::move(queries)),
      atoms_(internX11Atoms(queries_->display())),
      process_(*queries_, atoms_),
      watcher_(std::move(watcher)) {}

X11WindowSystem::~X11WindowSystem() = default;

WindowId X11WindowSystem::foregroundWindow() {
    return watcher_->window();
}

bool X11WindowSystem::windowProcessId(WindowId window, std::uint32_t& pid) {
    Lookup lookup = watcher_->processId(window, pid);
    if (lookup != Lookup::notFollowed) {
        return lookup == Lookup::found;
    }
    std::lock_guard<std::mutex> lock(queryMutex_);
    return process_.find(window, pid);
}

bool X11WindowSystem::processExecutableName(std::uint32_t pid, std::string& name) {
    return readProcessExecutableName(pid, name);
}

std::string X11WindowSystem::windowTitle(WindowId window) {
    std::string title;
    if (watcher_->title(window, title) != Lookup::notFollowed) {
        return title;
    }
    std::lock_guard<std::mutex> lock(queryMutex_);
    return readWindowTitle(queries_->display(), atoms_, window);
}

bool X11WindowSystem::clientRect(WindowId window, WindowRect& rect) {
    Lookup lookup = watcher_->clientRect(window, rect);
    if (lookup != Lookup::notFollowed) {
        return lookup == Lookup::found;
    }
    std::lock_guard<std::mutex> lock(queryMutex_);
    return readClientRect(queries_->display(), window, rect);
}

bool X11WindowSystem::takeForegroundChanged() {
    return watcher_->takeChanged();
}

}  // namespace velkaro::os
