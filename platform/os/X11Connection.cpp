#include "platform/os/X11Connection.h"

#include <X11/Xlib.h>

#include "platform/os/X11RequestLinger.h"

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
std::atomic<X11Connection::LostListener> g_lostListener{nullptr};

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

// Xlib's default prints a line of its own; what a lost display means is the
// program's to say. The process goes on: the connection's exit handler
// decides (ours: see onConnectionLost).
int onIOError(Display*) {
    return 0;
}

void prepareXlib() {
    static std::once_flag once;
    std::call_once(once, [] {
        XInitThreads();
        XSetIOErrorHandler(onIOError);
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
    std::unique_ptr<X11Connection> connection(new X11Connection(display));
    XSetIOErrorExitHandler(display, &X11Connection::onConnectionLost, connection.get());
    return connection;
}

bool X11Connection::canOpen(const char* displayName) {
    Display* display = XOpenDisplay(displayName);
    if (!display) {
        return false;
    }
    XCloseDisplay(display);
    return true;
}

void X11Connection::quietBrokenConnections() {
    XSetIOErrorHandler(onIOError);
}

void X11Connection::setLostListener(LostListener listener) {
    g_lostListener.store(listener);
}

void X11Connection::onConnectionLost(Display* display, void* connection) {
    // Returning instead of exiting leaves the display marked broken: the
    // call that found it returns, and so do later ones.
    releaseBrokenDisplay(display);
    static_cast<X11Connection*>(connection)->markLost();
}

void X11Connection::releaseBrokenDisplay(Display* display) {
    // Before it calls the exit handler, Xlib locks the display for the
    // calling thread and keeps it locked, since it expects the process to
    // end. A handler that returns must give the lock back: otherwise the
    // next call on the display from any other thread (the close's flush
    // after the tick that found the break has ended) waits for ever. A
    // display without that lock is left as it is.
    XUnlockDisplay(display);
}

void X11Connection::markLost() {
    lost_.store(true, std::memory_order_release);
    if (LostListener listener = g_lostListener.load()) {
        listener();
    }
}

void X11Connection::keepForTheServer() {
    const int socket = ConnectionNumber(display_);
    if (keptSocket_.exchange(socket) != socket) {
        X11RequestLinger::keep(socket);
    }
}

X11Connection::~X11Connection() {
    // A broken connection is left as it is: closing it runs the extensions'
    // close hooks, and libXext frees its record a second time there when the
    // break came while an extension was looked up (X11ExtensionLookup.h). A
    // lost display ends the program soon after.
    if (!isLost()) {
        XCloseDisplay(display_);
    }
    // Closed in order, the server has read what was written; a lost one has
    // no server left to read it.
    if (keptSocket_.load() >= 0) {
        X11RequestLinger::forget(keptSocket_.load());
    }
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
