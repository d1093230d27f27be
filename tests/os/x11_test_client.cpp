#include <gtest/gtest.h>  // before the X11 headers, whose macros it trips over

#include "x11_test_client.h"

#include <X11/Xatom.h>
#include <X11/Xlibint.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <thread>

namespace {

// The X server starts afresh whenever its last client leaves, and refuses
// connections meanwhile; one connection held for the whole test program
// keeps the tests' clients from ever being the last.
class KeepServerFromResetting : public ::testing::Environment {
public:
    void SetUp() override { display_ = XOpenDisplay(nullptr); }
    void TearDown() override {
        if (display_) {
            XCloseDisplay(display_);
        }
    }

private:
    Display* display_ = nullptr;
};

const auto* const g_keepServer = ::testing::AddGlobalTestEnvironment(new KeepServerFromResetting);

}  // namespace

X11TestClient::X11TestClient(const char* displayName) : display_(XOpenDisplay(displayName)) {}

X11TestClient::~X11TestClient() {
    if (display_) {
        XCloseDisplay(display_);
    }
}

Window X11TestClient::createWindow(int x, int y, int width, int height) {
    XSetWindowAttributes attributes{};
    attributes.event_mask = KeyPressMask | KeyReleaseMask | ButtonPressMask | ButtonReleaseMask |
                            PointerMotionMask | StructureNotifyMask | ExposureMask;
    attributes.override_redirect = False;
    Window window = XCreateWindow(display_, root(), x, y, static_cast<unsigned>(width),
                                  static_cast<unsigned>(height), 0, CopyFromParent, InputOutput,
                                  CopyFromParent, CWEventMask, &attributes);
    XMapWindow(display_, window);
    XEvent event;
    waitForEvent([window](const XEvent& e) { return e.type == MapNotify && e.xmap.window == window; },
                 event);
    return window;
}

namespace {

// The id the next window is given (createWindowWithId).
XID g_chosenWindowId = 0;

XID allocateChosenWindowId(Display*) {
    return g_chosenWindowId;
}

}  // namespace

Window X11TestClient::createWindowWithId(Window id, int x, int y, int width, int height) {
    // Xlib takes the ids of new resources from the display's allocator: for
    // this one window, the allocator hands out `id`.
    const auto allocate = display_->resource_alloc;
    g_chosenWindowId = id;
    display_->resource_alloc = allocateChosenWindowId;
    const Window window = createWindow(x, y, width, height);
    display_->resource_alloc = allocate;
    return window;
}

void X11TestClient::setProcessId(Window window, std::uint32_t pid) {
    unsigned long value = pid;
    XChangeProperty(display_, window, XInternAtom(display_, "_NET_WM_PID", False), XA_CARDINAL, 32,
                    PropModeReplace, reinterpret_cast<unsigned char*>(&value), 1);
    XFlush(display_);
}

void X11TestClient::setUtf8Title(Window window, const std::string& title) {
    XChangeProperty(display_, window, XInternAtom(display_, "_NET_WM_NAME", False),
                    XInternAtom(display_, "UTF8_STRING", False), 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(title.data()),
                    static_cast<int>(title.size()));
    XFlush(display_);
}

void X11TestClient::setLegacyTitle(Window window, const std::string& latin1Title) {
    XChangeProperty(display_, window, XA_WM_NAME, XA_STRING, 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(latin1Title.data()),
                    static_cast<int>(latin1Title.size()));
    XFlush(display_);
}

void X11TestClient::removeUtf8Title(Window window) {
    XDeleteProperty(display_, window, XInternAtom(display_, "_NET_WM_NAME", False));
    XFlush(display_);
}

void X11TestClient::setActiveWindow(Window window) {
    unsigned long value = window;
    XChangeProperty(display_, root(), XInternAtom(display_, "_NET_ACTIVE_WINDOW", False), XA_WINDOW,
                    32, PropModeReplace, reinterpret_cast<unsigned char*>(&value), 1);
    XFlush(display_);
}

void X11TestClient::moveWindow(Window window, int x, int y) {
    XMoveWindow(display_, window, x, y);
    XFlush(display_);
}

Window X11TestClient::waitForTopLevelTitled(const std::string& title,
                                            std::chrono::milliseconds timeout) {
    Window found = None;
    eventually(
        [&] {
            Window root = None;
            Window parent = None;
            Window* children = nullptr;
            unsigned int count = 0;
            if (!XQueryTree(display_, this->root(), &root, &parent, &children, &count)) {
                return false;
            }
            for (unsigned int i = 0; i < count && found == None; ++i) {
                char* name = nullptr;
                if (XFetchName(display_, children[i], &name) && name) {
                    if (title == name) {
                        found = children[i];
                    }
                    XFree(name);
                }
            }
            if (children) {
                XFree(children);
            }
            return found != None;
        },
        timeout);
    return found;
}

std::set<std::string> X11TestClient::rootPropertiesNamed(const std::string& prefix) {
    return ::rootPropertiesNamed(display_, prefix);
}

std::set<std::string> rootPropertiesNamed(Display* display, const std::string& prefix) {
    std::set<std::string> names;
    int count = 0;
    Atom* properties = XListProperties(display, DefaultRootWindow(display), &count);
    for (int i = 0; i < count; ++i) {
        char* name = XGetAtomName(display, properties[i]);
        if (name != nullptr && std::string(name).rfind(prefix, 0) == 0) names.insert(name);
        if (name != nullptr) XFree(name);
    }
    if (properties != nullptr) XFree(properties);
    return names;
}

EndedProcess endedProcess() {
    EndedProcess ended;
    ended.pid = fork();
    if (ended.pid == 0) _exit(0);
    if (ended.pid > 0) waitpid(ended.pid, nullptr, 0);
    std::array<char, 256> host{};
    if (gethostname(host.data(), host.size() - 1) == 0) ended.host = host.data();
    ended.recordOwner = ended.host + "\n" + std::to_string(ended.pid) + " 1\n";
    return ended;
}

bool X11TestClient::waitForEvent(const std::function<bool(const XEvent&)>& wanted, XEvent& found,
                                 std::chrono::milliseconds timeout) {
    auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        while (XPending(display_) > 0) {
            XNextEvent(display_, &found);
            if (wanted(found)) {
                return true;
            }
        }
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) {
            return false;
        }
        pollfd fd{ConnectionNumber(display_), POLLIN, 0};
        poll(&fd, 1, static_cast<int>(left.count()));
    }
}

