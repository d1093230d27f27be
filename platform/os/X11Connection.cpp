#include "platform/os/X11Connection.h"

#include <X11/Xlib.h>

#include <algorithm>
#include <mutex>
#include <vector>

namespace velkaro::os {
namespace {

// The error handler is process-wide: errors on our own connections are
// swallowed, errors on anybody else's go to the handler that was there before.
std::mutex g_registryMutex;
std::vector<Display*> g_ownDisplays;
XErrorHandler g_previousHandler = nullptr;

int onXError(Display* display, XErrorEvent* event) {
    XErrorHandler previous = nullptr;
    {
        std::lock_guard<std::mutex> lock(g_registryMutex);
        if (std::find(g_ownDisplays.begin(), g_ownDisplays.end(), display) != g_ownDisplays.end()) {
            return 0;
        }
        previous = g_previousHandler;
    }
    return previous ? previous(display, event) : 0;
}

void prepareXlib() {
    static std::once_flag once;
    std::call_once(once, [] {
        XInitThreads();
        XErrorHandler previous = XSetErrorHandler(onXError);
        std::lock_guard<std::mutex> lock(g_registryMutex);
        g_previousHandler = previous;
    });
}

}  // namespace

std::unique_ptr<X11Connection> X11Connection::open(const char* displayName) {
    prepareXlib();
    Display* display = XOpenDisplay(displayName);
    if (!display) {
        return nullptr;
    }
    {
        std::lock_guard<std::mutex> lock(g_registryMutex);
        g_ownDisplays.push_back(display);
    }
    return std::unique_ptr<X11Connection>(new X11Connection(display));
}

X11Connection::~X11Connection() {
    XCloseDisplay(display_);
    // Closing may still report errors, so the display stays registered until
    // it is closed; one entry goes, in case a new connection already reuses
    // the address.
    std::lock_guard<std::mutex> lock(g_registryMutex);
    auto it = std::find(g_ownDisplays.begin(), g_ownDisplays.end(), display_);
    if (it != g_ownDisplays.end()) {
        g_ownDisplays.erase(it);
    }
}

}  // namespace velkaro::os
