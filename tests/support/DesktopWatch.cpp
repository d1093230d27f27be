#include "tests/support/DesktopWatch.h"

#include <X11/Xatom.h>
#include <X11/Xproto.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <poll.h>

#include <algorithm>
#include <cstring>
#include <iterator>
#include <thread>
#include <vector>

namespace {

std::vector<unsigned char> readProperty(Display* display, Window window, Atom property, Atom type)
{
    Atom actualType = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    std::vector<unsigned char> bytes;
    if (XGetWindowProperty(display, window, property, 0, 1 << 16, False, type, &actualType, &format, &count, &after,
                           &data) == Success &&
        data != nullptr) {
        bytes.assign(data, data + count * (format == 32 ? sizeof(long) : format / 8));
    }
    if (data != nullptr)
        XFree(data);
    return bytes;
}

std::vector<Window> windowList(Display* display, Window window, Atom property, Atom type)
{
    const std::vector<unsigned char> bytes = readProperty(display, window, property, type);
    std::vector<Window> windows(bytes.size() / sizeof(long));
    for (size_t i = 0; i < windows.size(); ++i) {
        long value = 0;
        std::memcpy(&value, bytes.data() + i * sizeof(long), sizeof(long));
        windows[i] = static_cast<Window>(value);
    }
    return windows;
}

// The parent of `window`; None when the window is gone.
Window parentOf(Display* display, Window window)
{
    Window root = None;
    Window parent = None;
    Window* children = nullptr;
    unsigned int count = 0;
    if (XQueryTree(display, window, &root, &parent, &children, &count) == 0)
        return None;
    if (children != nullptr)
        XFree(children);
    return parent;
}

// A window may be gone by the time the watch asks about it (a program's
// short-lived windows): that question has no answer and the test goes on.
// XGetWindowAttributes asks twice, and a window that goes in between fails
// the second question (its geometry) as a drawable. Other errors stay fatal.
XErrorHandler otherErrors = nullptr;

int ignoreVanishedWindows(Display* display, XErrorEvent* error)
{
    if (error->error_code == BadWindow || (error->error_code == BadDrawable && error->request_code == X_GetGeometry))
        return 0;
    return otherErrors != nullptr ? otherErrors(display, error) : 0;
}

}  // namespace

DesktopWatch::DesktopWatch(const char* displayName) : display_(XOpenDisplay(displayName))
{
    if (display_ == nullptr)
        return;
    // A test may end the server under it: the test goes on.
    XSetIOErrorHandler([](Display*) { return 0; });
    XSetIOErrorExitHandler(display_, [](Display*, void*) {}, nullptr);
    if (XErrorHandler previous = XSetErrorHandler(ignoreVanishedWindows); previous != ignoreVanishedWindows)
        otherErrors = previous;
    clientList_ = XInternAtom(display_, "_NET_CLIENT_LIST", False);
    activeWindow_ = XInternAtom(display_, "_NET_ACTIVE_WINDOW", False);
    netWmName_ = XInternAtom(display_, "_NET_WM_NAME", False);
    utf8_ = XInternAtom(display_, "UTF8_STRING", False);
    netWmPid_ = XInternAtom(display_, "_NET_WM_PID", False);
    supportingWmCheck_ = XInternAtom(display_, "_NET_SUPPORTING_WM_CHECK", False);
    wmState_ = XInternAtom(display_, "WM_STATE", False);
    clientListStacking_ = XInternAtom(display_, "_NET_CLIENT_LIST_STACKING", False);
    closeWindow_ = XInternAtom(display_, "_NET_CLOSE_WINDOW", False);
    // Every change of the window manager's lists and of the active window
    // arrives as a property change of the root window; every new top-level
    // window as a CreateNotify.
    XSelectInput(display_, DefaultRootWindow(display_), PropertyChangeMask | SubstructureNotifyMask);
    XSync(display_, False);
}

DesktopWatch::~DesktopWatch()
{
    if (display_ != nullptr)
        XCloseDisplay(display_);
}

void DesktopWatch::readEvents()
{
    while (XPending(display_) > 0) {
        XEvent event;
        XNextEvent(display_, &event);
        if (event.type == CreateNotify) {
            created_.push_back(event.xcreatewindow.window);
            XSelectInput(display_, event.xcreatewindow.window, PropertyChangeMask | FocusChangeMask);
        }
    }
}

template <typename Condition>
bool DesktopWatch::waitFor(Condition condition, std::chrono::milliseconds timeout)
{
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        if (condition())
            return true;
        // Wait for the next event of the root window (or of ours).
        while (XPending(display_) == 0) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                deadline - std::chrono::steady_clock::now());
            if (left.count() <= 0)
                return condition();
            pollfd fd = {ConnectionNumber(display_), POLLIN, 0};
            poll(&fd, 1, static_cast<int>(left.count()));
        }
        readEvents();
    }
}

template <typename Condition>
bool DesktopWatch::waitForSettled(Condition condition, std::chrono::milliseconds timeout)
{
    constexpr auto kSettled = std::chrono::milliseconds(250);
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    auto since = std::chrono::steady_clock::time_point::max();
    for (;;) {
        readEvents();
        const auto now = std::chrono::steady_clock::now();
        if (condition()) {
            since = std::min(since, now);
            if (now - since >= kSettled)
                return true;
        } else {
            since = std::chrono::steady_clock::time_point::max();
        }
        if (now > deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

std::string DesktopWatch::title(Window window)
{
    const std::vector<unsigned char> name = readProperty(display_, window, netWmName_, utf8_);
    if (!name.empty())
        return std::string(name.begin(), name.end());
    const std::vector<unsigned char> legacy = readProperty(display_, window, XA_WM_NAME, AnyPropertyType);
    return std::string(legacy.begin(), legacy.end());
}

bool DesktopWatch::hasTitle(Window window, const std::string& title)
{
    return this->title(window) == title;
}

bool DesktopWatch::hasTitleWith(Window window, const std::string& part)
{
    return title(window).find(part) != std::string::npos;
}

bool DesktopWatch::isTransient(Window window, const std::string&)
{
    Window owner = None;
    return XGetTransientForHint(display_, window, &owner) != 0 && owner != None;
}

Window DesktopWatch::listedWindow(bool (DesktopWatch::*test)(Window, const std::string&), const std::string& title)
{
    for (Window window : windowList(display_, DefaultRootWindow(display_), clientList_, XA_WINDOW)) {
        if ((this->*test)(window, title))
            return window;
    }
    return None;
}

Window DesktopWatch::waitForWindowTitled(const std::string& title, std::chrono::milliseconds timeout)
{
    Window found = None;
    waitFor([&] { return (found = listedWindow(&DesktopWatch::hasTitle, title)) != None; }, timeout);
    return found;
}

Window DesktopWatch::waitForWindowTitledWith(const std::string& part, std::chrono::milliseconds timeout)
{
    Window found = None;
    waitFor([&] { return (found = listedWindow(&DesktopWatch::hasTitleWith, part)) != None; }, timeout);
    return found;
}

Window DesktopWatch::waitForDialog(std::chrono::milliseconds timeout)
{
    Window found = None;
    waitFor([&] { return (found = listedWindow(&DesktopWatch::isTransient, std::string())) != None; }, timeout);
    return found;
}

bool DesktopWatch::isClient(Window window)
{
    for (Window listed : windowList(display_, DefaultRootWindow(display_), clientList_, XA_WINDOW)) {
        if (listed == window)
            return true;
    }
    return false;
}

namespace {

long windowManagerState(Display* display, Window window, Atom wmState)
{
    const std::vector<unsigned char> state = readProperty(display, window, wmState, wmState);
    long value = WithdrawnState;
    if (state.size() >= sizeof(long))
        std::memcpy(&value, state.data(), sizeof(long));
    return value;
}

}  // namespace

bool DesktopWatch::isIconic(Window window)
{
    return windowManagerState(display_, window, wmState_) == IconicState;
}

bool DesktopWatch::isNormal(Window window)
{
    return windowManagerState(display_, window, wmState_) == NormalState;
}

void DesktopWatch::follow(Window window)
{
    // WM_STATE changes arrive as property changes of windows the watch
    // follows: the program's own are among them from their creation.
    if (std::find(created_.begin(), created_.end(), window) == created_.end()) {
        XSelectInput(display_, window, PropertyChangeMask);
        created_.push_back(window);
    }
}

bool DesktopWatch::waitForNormal(Window window, std::chrono::milliseconds timeout)
{
    follow(window);
    return waitFor([&] { return isNormal(window); }, timeout);
}

bool DesktopWatch::waitForIconic(Window window, std::chrono::milliseconds timeout)
{
    follow(window);
    return waitFor([&] { return isIconic(window); }, timeout);
}

bool DesktopWatch::waitForShownAbove(Window window, Window below, std::chrono::milliseconds timeout)
{
    // The stacking list (bottom to top) is a property of the root window.
    follow(window);
    return waitFor(
        [&] {
            XWindowAttributes attributes{};
            const std::vector<Window> stacking =
                windowList(display_, DefaultRootWindow(display_), clientListStacking_, XA_WINDOW);
            const auto at = std::find(stacking.begin(), stacking.end(), window);
            return isNormal(window) && XGetWindowAttributes(display_, window, &attributes) != 0 &&
                   attributes.map_state == IsViewable && at != stacking.end() &&
                   std::find(stacking.begin(), at, below) != at;
        },
        timeout);
}

Window DesktopWatch::waitForDialogWindow(std::chrono::milliseconds timeout)
{
    Window found = None;
    waitFor(
        [&] {
            for (Window window : windowList(display_, DefaultRootWindow(display_), clientList_, XA_WINDOW)) {
                if (isTransient(window, std::string())) {
                    found = window;
                    return true;
                }
            }
            return false;
        },
        timeout);
    return found;
}

Window DesktopWatch::ownerOf(Window dialog)
{
    Window owner = None;
    return XGetTransientForHint(display_, dialog, &owner) != 0 ? owner : None;
}

bool DesktopWatch::waitForUnlisted(Window window, std::chrono::milliseconds timeout)
{
    return waitFor([&] { return !isClient(window); }, timeout);
}

std::string DesktopWatch::describe(Window window)
{
    static const char* const kStates[] = {"Withdrawn", "Normal", "?", "Iconic"};
    const long state = windowManagerState(display_, window, wmState_);
    XWindowAttributes attributes{};
    const bool exists = XGetWindowAttributes(display_, window, &attributes) != 0;
    static const char* const kMapStates[] = {"unmapped", "unviewable", "viewable"};
    std::string text = std::string(isClient(window) ? "listed" : "unlisted") + ", WM_STATE " +
                       (state >= 0 && state <= 3 ? kStates[state] : "?") + ", " +
                       (exists && attributes.map_state >= 0 && attributes.map_state <= 2 ? kMapStates[attributes.map_state]
                                                                                          : "gone");
    const Atom netWmState = XInternAtom(display_, "_NET_WM_STATE", False);
    for (Window atom : windowList(display_, window, netWmState, XA_ATOM)) {
        char* name = XGetAtomName(display_, static_cast<Atom>(atom));
        if (name != nullptr) {
            text += std::string(", ") + name;
            XFree(name);
        }
    }
    return text;
}

std::string DesktopWatch::describeFocus()
{
    auto named = [this](Window window) {
        if (window == None)
            return std::string("none");
        if (window == PointerRoot)
            return std::string("the pointer's window");
        for (Window w = window; w != None && w != DefaultRootWindow(display_); w = parentOf(display_, w)) {
            const std::string text = title(w);
            if (!text.empty())
                return "\"" + text + "\"";
        }
        return "untitled window " + std::to_string(window);
    };
    Window focus = None;
    int revertTo = 0;
    XGetInputFocus(display_, &focus, &revertTo);
    const std::vector<Window> active = windowList(display_, DefaultRootWindow(display_), activeWindow_, XA_WINDOW);
    return "keyboard focus: " + named(focus) + "; active: " + named(active.empty() ? None : active.front());
}

bool DesktopWatch::waitForNoWindowTitled(const std::string& title, std::chrono::milliseconds timeout)
{
    return waitFor([&] { return listedWindow(&DesktopWatch::hasTitle, title) == None; }, timeout);
}

Window DesktopWatch::waitForIconicTitled(const std::string& title, std::chrono::milliseconds timeout)
{
    Window found = None;
    waitFor(
        [&] {
            for (Window window : created_) {
                if (hasTitle(window, title) && isIconic(window)) {
                    found = window;
                    return true;
                }
            }
            return false;
        },
        timeout);
    return found;
}

bool DesktopWatch::waitForClient(Window window, std::chrono::milliseconds timeout)
{
    return waitFor([&] { return isClient(window); }, timeout);
}

bool DesktopWatch::isAncestorOf(Window ancestor, Window window)
{
    const Window root = DefaultRootWindow(display_);
    while (window != None && window != root) {
        if (window == ancestor)
            return true;
        window = parentOf(display_, window);
    }
    return false;
}

Window DesktopWatch::focusedActiveWindow()
{
    const std::vector<Window> named = windowList(display_, DefaultRootWindow(display_), activeWindow_, XA_WINDOW);
    const Window active = named.empty() ? None : named.front();
    Window focus = None;
    int revertTo = 0;
    XGetInputFocus(display_, &focus, &revertTo);
    if (active == None || focus == None || focus == PointerRoot)
        return None;
    return isAncestorOf(active, focus) ? active : None;
}

bool DesktopWatch::waitForActive(Window window, std::chrono::milliseconds timeout)
{
    return waitForSettled([&] { return window != None && focusedActiveWindow() == window; }, timeout);
}

bool DesktopWatch::waitForActiveTitled(const std::string& title, std::chrono::milliseconds timeout)
{
    return waitForSettled(
        [&] {
            const Window active = focusedActiveWindow();
            return active != None && hasTitle(active, title);
        },
        timeout);
}

bool DesktopWatch::bringToFront(Window window, std::chrono::milliseconds timeout)
{
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    do {
        // From a pager: no focus-stealing rules.
        sendToRoot(window, activeWindow_, 2, CurrentTime);
        if (waitForActive(window, std::chrono::seconds(1)))
            return true;
    } while (std::chrono::steady_clock::now() < deadline);
    return false;
}

bool DesktopWatch::waitForWindowManager(std::chrono::milliseconds timeout)
{
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    const Window root = DefaultRootWindow(display_);
    if (!waitFor([&] { return !windowList(display_, root, supportingWmCheck_, XA_WINDOW).empty(); }, timeout))
        return false;
    // Openbox names itself before its event loop runs. A window mapped in
    // between can stay unmanaged until some later event wakes it (it has read
    // the map request already, and waits for its connection to say more):
    // a test's first window then waited out a whole timeout. The loop runs
    // once the window manager answers a request: the frame extents of a
    // window of the watch's that is never mapped (so that no window comes
    // and goes on the desktop), asked again until they come.
    const Window probe = XCreateSimpleWindow(display_, root, 0, 0, 1, 1, 0, 0, 0);
    XSelectInput(display_, probe, PropertyChangeMask);
    const Atom request = XInternAtom(display_, "_NET_REQUEST_FRAME_EXTENTS", False);
    const Atom extents = XInternAtom(display_, "_NET_FRAME_EXTENTS", False);
    const auto answered = [&] { return !readProperty(display_, probe, extents, XA_CARDINAL).empty(); };
    bool running = false;
    while (!running && std::chrono::steady_clock::now() < deadline) {
        sendToRoot(probe, request, 0, 0);
        running = waitFor(answered, std::chrono::milliseconds(50));
    }
    XDestroyWindow(display_, probe);
    XSync(display_, False);
    return running;
}

Window DesktopWatch::createWindow(const std::string& title)
{
    const int screen = DefaultScreen(display_);
    Window window = XCreateSimpleWindow(display_, DefaultRootWindow(display_), 0, 0, 400, 300, 0,
                                        BlackPixel(display_, screen), WhitePixel(display_, screen));
    XStoreName(display_, window, title.c_str());
    XMapWindow(display_, window);
    XSync(display_, False);
    // The window manager takes requests about a window once it manages it.
    waitForClient(window, std::chrono::seconds(10));
    return window;
}

void DesktopWatch::sendToRoot(Window window, Atom message, long first, long second)
{
    XEvent event = {};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = message;
    event.xclient.format = 32;
    event.xclient.data.l[0] = first;
    event.xclient.data.l[1] = second;
    XSendEvent(display_, DefaultRootWindow(display_), False, SubstructureRedirectMask | SubstructureNotifyMask,
               &event);
    XSync(display_, False);
}

bool DesktopWatch::waitForTray(std::chrono::milliseconds timeout)
{
    const std::string selection = "_NET_SYSTEM_TRAY_S" + std::to_string(DefaultScreen(display_));
    const Atom trayAtom = XInternAtom(display_, selection.c_str(), False);
    // A tray takes the selection once its windows are made; the window
    // manager then lists its panel.
    return waitFor([&] { return XGetSelectionOwner(display_, trayAtom) != None; }, timeout);
}

Window DesktopWatch::findTrayIconOf(Window below, unsigned long pid, bool insideOtherProgram)
{
    Window root = None;
    Window parent = None;
    Window* children = nullptr;
    unsigned int count = 0;
    if (XQueryTree(display_, below, &root, &parent, &children, &count) == 0)
        return None;
    const std::vector<Window> windows(children, children + count);
    if (children != nullptr)
        XFree(children);
    for (Window window : windows) {
        const std::vector<unsigned char> owner = readProperty(display_, window, netWmPid_, XA_CARDINAL);
        long ownerPid = 0;
        if (owner.size() >= sizeof(long))
            std::memcpy(&ownerPid, owner.data(), sizeof(long));
        // The icon is a window of the program inside a window of another
        // program (the tray's).
        if (insideOtherProgram && static_cast<unsigned long>(ownerPid) == pid)
            return window;
        const bool otherProgram = insideOtherProgram || (ownerPid != 0 && static_cast<unsigned long>(ownerPid) != pid);
        if (const Window found = findTrayIconOf(window, pid, otherProgram); found != None)
            return found;
    }
    return None;
}

Window DesktopWatch::waitForTrayIconOf(unsigned long pid, std::chrono::milliseconds timeout)
{
    // The icon's window is made on the root window and then moved into the
    // tray: both come as events of the root window.
    Window found = None;
    waitFor(
        [&] {
            found = findTrayIconOf(DefaultRootWindow(display_), pid, false);
            return found != None;
        },
        timeout);
    return found;
}

bool DesktopWatch::isPopupMenu(Window window)
{
    XWindowAttributes attributes{};
    if (XGetWindowAttributes(display_, window, &attributes) == 0 || attributes.map_state != IsViewable ||
        !attributes.override_redirect)
        return false;
    // A tray icon is override-redirect too, but it sits in the tray.
    if (parentOf(display_, window) != DefaultRootWindow(display_))
        return false;
    const Atom tooltip = XInternAtom(display_, "_NET_WM_WINDOW_TYPE_TOOLTIP", False);
    const std::vector<unsigned char> types =
        readProperty(display_, window, XInternAtom(display_, "_NET_WM_WINDOW_TYPE", False), XA_ATOM);
    for (size_t at = 0; at + sizeof(long) <= types.size(); at += sizeof(long)) {
        long type = 0;
        std::memcpy(&type, types.data() + at, sizeof(long));
        if (static_cast<Atom>(type) == tooltip)
            return false;
    }
    return true;
}

Window DesktopWatch::waitForPopupMenu(std::chrono::milliseconds timeout)
{
    // Override-redirect windows map without the window manager: their
    // mapping comes as an event of the root window.
    Window found = None;
    waitFor(
        [&] {
            const auto menu = std::find_if(created_.begin(), created_.end(), [&](Window window) { return isPopupMenu(window); });
            found = menu == created_.end() ? None : *menu;
            return found != None;
        },
        timeout);
    return found;
}

bool DesktopWatch::waitForHidden(Window window, std::chrono::milliseconds timeout)
{
    // An unmapping comes as an event of the root window: a popup menu's own,
    // a managed window's through its frame, which the window manager unmaps
    // with it.
    return waitFor(
        [&] {
            XWindowAttributes attributes{};
            return XGetWindowAttributes(display_, window, &attributes) == 0 ||
                   attributes.map_state != IsViewable;
        },
        timeout);
}

void DesktopWatch::clickWindow(Window window, unsigned int button)
{
    clickWindowAt(window, 0.5, 0.5, button);
}

void DesktopWatch::clickWindowAt(Window window, double across, double down, unsigned int button)
{
    XWindowAttributes attributes{};
    if (XGetWindowAttributes(display_, window, &attributes) == 0)
        return;
    clickWindowAtPixel(window, static_cast<int>(attributes.width * across), static_cast<int>(attributes.height * down),
                       button);
}

void DesktopWatch::clickWindowAtPixel(Window window, int x, int y, unsigned int button)
{
    int rootX = 0;
    int rootY = 0;
    Window child = None;
    XTranslateCoordinates(display_, window, DefaultRootWindow(display_), x, y, &rootX, &rootY, &child);
    movePointerTo(rootX, rootY);
    pressButton(button, true);
    pressButton(button, false);
}

void DesktopWatch::movePointerTo(int x, int y)
{
    XTestFakeMotionEvent(display_, DefaultScreen(display_), x, y, CurrentTime);
    XSync(display_, False);
}

void DesktopWatch::pressButton(unsigned int button, bool down)
{
    XTestFakeButtonEvent(display_, button, down ? True : False, CurrentTime);
    XSync(display_, False);
}

void DesktopWatch::requestIconify(Window window)
{
    sendToRoot(window, XInternAtom(display_, "WM_CHANGE_STATE", False), IconicState, 0);
}

void DesktopWatch::requestClose(Window window)
{
    // From a pager, as the window manager's own close box.
    sendToRoot(window, closeWindow_, CurrentTime, 2);
}

void DesktopWatch::setProcessId(Window window, unsigned long pid)
{
    const long value = static_cast<long>(pid);
    XChangeProperty(display_, window, netWmPid_, XA_CARDINAL, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(&value), 1);
    XSync(display_, False);
}

bool DesktopWatch::isKeyDown(KeySym key)
{
    const KeyCode code = XKeysymToKeycode(display_, key);
    char keys[32] = {};
    XQueryKeymap(display_, keys);
    return code != 0 && (keys[code / 8] & (1 << (code % 8))) != 0;
}

bool DesktopWatch::waitForFreshPress(KeySym key, std::chrono::milliseconds timeout)
{
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    bool sawUp = false;
    while (std::chrono::steady_clock::now() < deadline) {
        const bool down = isKeyDown(key);
        if (down && sawUp)
            return true;
        sawUp = sawUp || !down;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return false;
}

DesktopWatch::Acceleration DesktopWatch::pointerAcceleration()
{
    Acceleration acceleration;
    XGetPointerControl(display_, &acceleration.numerator, &acceleration.denominator, &acceleration.threshold);
    return acceleration;
}

void DesktopWatch::setPointerAcceleration(const Acceleration& acceleration)
{
    XChangePointerControl(display_, True, True, acceleration.numerator, acceleration.denominator,
                          acceleration.threshold);
    XSync(display_, False);
}

void DesktopWatch::typeKey(KeySym key, KeySym held)
{
    if (held != NoSymbol)
        typeKey(key, {held});
    else
        typeKey(key, std::initializer_list<KeySym>{});
}

void DesktopWatch::typeKey(KeySym key, std::initializer_list<KeySym> held)
{
    for (KeySym modifier : held)
        XTestFakeKeyEvent(display_, XKeysymToKeycode(display_, modifier), True, CurrentTime);
    const KeyCode code = XKeysymToKeycode(display_, key);
    XTestFakeKeyEvent(display_, code, True, CurrentTime);
    XTestFakeKeyEvent(display_, code, False, CurrentTime);
    for (auto modifier = std::rbegin(held); modifier != std::rend(held); ++modifier)
        XTestFakeKeyEvent(display_, XKeysymToKeycode(display_, *modifier), False, CurrentTime);
    XSync(display_, False);
}
