/*
 * Opens a display connection of its own and makes a screen-sized window that selects key, button
 * and structure events, marked with this process's id and a UTF-8 title before it is shown with
 * the keyboard focus. readPending drains the queued events into named, server-timed records, and
 * the take functions build on it: one reads at once after a round trip, the others poll the
 * connection's socket until a deadline. The other methods use display_ without a check, so they
 * expect ok() to hold.
 */
#include "TestWindow.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <thread>

#include "tests/support/ServerKeyboard.h"

namespace {

constexpr const char* kTitle = "Velkaro end-to-end";

// Index 0 gives the unshifted keysym, so a shifted h still reads "h"; a keycode with no symbol
// reads "?".
std::string keyName(XKeyEvent& event)
{
    const KeySym symbol = XLookupKeysym(&event, 0);
    return symbol != NoSymbol ? keysymName(symbol) : "?";
}

}  // namespace

TestWindow::TestWindow() : display_(XOpenDisplay(nullptr))
{
    if (display_ == nullptr)
        return;
    const Window root = DefaultRootWindow(display_);
    const int screen = DefaultScreen(display_);
    XSetWindowAttributes attributes{};
    attributes.event_mask =
        KeyPressMask | KeyReleaseMask | ButtonPressMask | ButtonReleaseMask | StructureNotifyMask;
    window_ = XCreateWindow(display_, root, 0, 0, static_cast<unsigned>(DisplayWidth(display_, screen)),
                            static_cast<unsigned>(DisplayHeight(display_, screen)), 0, CopyFromParent, InputOutput,
                            CopyFromParent, CWEventMask, &attributes);

    // Held in an unsigned long because Xlib takes format-32 property data as an array of longs,
    // whatever their width.
    unsigned long pid = static_cast<unsigned long>(getpid());
    XChangeProperty(display_, window_, XInternAtom(display_, "_NET_WM_PID", False), XA_CARDINAL, 32, PropModeReplace,
                    reinterpret_cast<unsigned char*>(&pid), 1);
    // Format 8 with the title's byte count as the element count.
    XChangeProperty(display_, window_, XInternAtom(display_, "_NET_WM_NAME", False),
                    XInternAtom(display_, "UTF8_STRING", False), 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(kTitle), static_cast<int>(std::string(kTitle).size()));
    showWithKeyboardFocus(display_, window_);
}

TestWindow::~TestWindow()
{
    if (display_ == nullptr)
        return;
    if (window_ != 0)
        XDestroyWindow(display_, window_);
    XCloseDisplay(display_);
}

void TestWindow::readPending(std::vector<TimedEvent>& into)
{
    // XPending flushes the output and never blocks; the loop ends once the queue is empty, and
    // event types not handled below are dropped.
    while (XPending(display_) > 0) {
        XEvent event;
        XNextEvent(display_, &event);
        switch (event.type) {
        case KeyPress:
            into.push_back({"press " + keyName(event.xkey), event.xkey.time});
            break;
        case KeyRelease:
            into.push_back({"release " + keyName(event.xkey), event.xkey.time});
            break;
        case ButtonPress:
            into.push_back({"button-press " + std::to_string(event.xbutton.button), event.xbutton.time});
            break;
        case ButtonRelease:
            into.push_back({"button-release " + std::to_string(event.xbutton.button), event.xbutton.time});
            break;
        case MappingNotify:
            // As every client must: a spare keycode that the output maps for
            // a character may come after this client read the mapping.
            XRefreshKeyboardMapping(&event.xmapping);
            break;
        default:
            break;
        }
    }
}

void TestWindow::discardEvents()
{
    // Reads and drops, so a MappingNotify among the dropped events still refreshes the mapping.
    takeTimedEvents();
}

std::vector<TestWindow::TimedEvent> TestWindow::takeTimedEvents()
{
    // The round trip makes the server handle every request sent so far, so the events they caused
    // are queued before reading.
    XSync(display_, False);
    std::vector<TimedEvent> events;
    readPending(events);
    return events;
}

std::vector<TestWindow::TimedEvent> TestWindow::takeTimedEventsUntil(const std::string& name,
                                                                    std::chrono::milliseconds timeout)
{
    std::vector<TimedEvent> events;
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        readPending(events);
        // The whole gathered list is searched, so a matching event read in an earlier pass also
        // ends the wait.
        if (std::any_of(events.begin(), events.end(), [&](const TimedEvent& event) { return event.name == name; }))
            return events;
        const auto now = std::chrono::steady_clock::now();
        if (now >= deadline)
            return events;
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - now);
        pollfd descriptor{ConnectionNumber(display_), POLLIN, 0};
        // The cast truncates, so a remainder under 1 ms would be a zero timeout and a busy loop;
        // at least 1 ms is waited, and poll returns early when the server sends data.
        poll(&descriptor, 1, static_cast<int>(std::max<long>(1, left.count())));
    }
}

std::vector<std::string> TestWindow::takeEvents(std::size_t count, std::chrono::milliseconds timeout)
{
    std::vector<std::string> events;
    std::vector<TimedEvent> timed;
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    // Events that should not come are given a short while to show up.
    const auto grace = std::chrono::milliseconds(100);
    auto until = deadline;
    for (;;) {
        readPending(timed);
        for (TimedEvent& event : timed)
            events.push_back(std::move(event.name));
        timed.clear();
        const auto now = std::chrono::steady_clock::now();
        // Once enough events are in, the end moves to 100 ms later (never past the deadline), so
        // extra events still show up; e.g. two events reached 1 s into a 3 s timeout return at
        // about 1.1 s. Short of `count`, it returns at the deadline with what came.
        if (events.size() >= count && until == deadline)
            until = std::min(deadline, now + grace);
        if (now >= until)
            return events;
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - now);
        pollfd descriptor{ConnectionNumber(display_), POLLIN, 0};
        poll(&descriptor, 1, static_cast<int>(std::max<long>(1, left.count())));
    }
}

void TestWindow::pointer(int& x, int& y)
{
    Window rootReturn = 0;
    Window child = 0;
    int windowX = 0;
    int windowY = 0;
    unsigned int mask = 0;
    XQueryPointer(display_, DefaultRootWindow(display_), &rootReturn, &child, &x, &y, &windowX, &windowY, &mask);
}

void TestWindow::warpPointer(int x, int y)
{
    XWarpPointer(display_, None, DefaultRootWindow(display_), 0, 0, 0, 0, x, y);
    // The round trip ensures the warp has taken effect before the caller reads the pointer or the
    // engine moves it.
    XSync(display_, False);
}

bool TestWindow::nothingHeld()
{
    char keys[32];
    // 32 bytes hold one bit per keycode (256); any set bit is a key down.
    XQueryKeymap(display_, keys);
    for (char byte : keys) {
        if (byte != 0)
            return false;
    }
    Window rootReturn = 0;
    Window child = 0;
    int x = 0;
    int y = 0;
    int windowX = 0;
    int windowY = 0;
    unsigned int mask = 0;
    XQueryPointer(display_, DefaultRootWindow(display_), &rootReturn, &child, &x, &y, &windowX, &windowY, &mask);
    // Only the five button bits are checked; modifier keys are already covered by the keymap
    // above.
    return (mask & (Button1Mask | Button2Mask | Button3Mask | Button4Mask | Button5Mask)) == 0;
}
