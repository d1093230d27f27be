#include "platform/os/X11MouseAndKeyboard.h"

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <linux/sockios.h>
#include <sys/ioctl.h>
#include <sys/socket.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "platform/os/ScanCodeKeycodes.h"
#include "platform/os/VirtualKeyKeysyms.h"
#include "platform/os/X11Connection.h"

namespace velkaro::os {
namespace {

// Buttons as the callers number them (0 none) to X buttons.
unsigned int xButton(int button) {
    switch (button) {
    case 1: return 1;  // left
    case 2: return 3;  // right
    case 3: return 2;  // middle
    case 4: return 8;  // first extra button (back)
    case 5: return 9;  // second extra button (forward)
    default: return 0;
    }
}

constexpr unsigned int kWheelUp = 4;
constexpr unsigned int kWheelDown = 5;
// Bounds a wheel burst and a relative step, so that a wild value cannot flood
// the server.
constexpr int kMaxNotches = 100;
constexpr float kMaxStep = 32767.0f;

int clampToScreen(long value, int size) {
    return static_cast<int>(std::clamp<long>(value, 0, std::max(size - 1, 0)));
}

// The send buffer of a local socket where the system does not say.
constexpr int kUsualSendBuffer = 212992;

// What the server has not read yet of what was written to the socket.
int unreadBytes(int socket) {
    int queued = 0;
    return ioctl(socket, SIOCOUTQ, &queued) == 0 ? queued : 0;
}

}  // namespace

std::unique_ptr<X11MouseAndKeyboard> X11MouseAndKeyboard::open(const char* displayName) {
    auto connection = X11Connection::open(displayName);
    if (!connection) {
        return nullptr;
    }
    int eventBase = 0;
    int errorBase = 0;
    int major = 0;
    int minor = 0;
    if (!XTestQueryExtension(connection->display(), &eventBase, &errorBase, &major, &minor)) {
        return nullptr;
    }
    return std::unique_ptr<X11MouseAndKeyboard>(new X11MouseAndKeyboard(std::move(connection)));
}

X11MouseAndKeyboard::X11MouseAndKeyboard(std::unique_ptr<X11Connection> connection)
    : connection_(std::move(connection)) {
    Display* display = connection_->display();
    screen_ = DefaultScreen(display);
    screenWidth_ = DisplayWidth(display, screen_);
    screenHeight_ = DisplayHeight(display, screen_);
    XDisplayKeycodes(display, &minKeycode_, &maxKeycode_);
    // Size changes of the root window arrive as events.
    XSelectInput(display, RootWindow(display, screen_), StructureNotifyMask);
    // Loads the keyboard mapping now rather than on the first key.
    XKeysymToKeycode(display, XK_a);
    XFlush(display);
    int sendBuffer = 0;
    socklen_t size = sizeof sendBuffer;
    if (getsockopt(ConnectionNumber(display), SOL_SOCKET, SO_SNDBUF, &sendBuffer, &size) != 0 ||
        sendBuffer <= 0) {
        sendBuffer = kUsualSendBuffer;
    }
    // A local socket takes writes only while at most a quarter of its send
    // buffer waits unread, and Xlib waits for that before it writes.
    congestionBytes_ = sendBuffer / 8;
}

X11MouseAndKeyboard::~X11MouseAndKeyboard() {
    cursorPoller_.reset();  // stops the poll before the connection closes
}

void X11MouseAndKeyboard::takeEvents() {
    Display* display = connection_->display();
    // Reads what has arrived without waiting for anything.
    while (XEventsQueued(display, QueuedAfterReading) > 0) {
        XEvent event;
        XNextEvent(display, &event);
        if (event.type == ConfigureNotify && event.xconfigure.window == RootWindow(display, screen_)) {
            screenWidth_ = event.xconfigure.width;
            screenHeight_ = event.xconfigure.height;
        } else if (event.type == MappingNotify && event.xmapping.request != MappingPointer) {
            // Taking the new mapping asks the server: left to the next key
            // that is looked up by its keysym, outside the lock.
            mappingChanged_ = true;
        }
    }
}

void X11MouseAndKeyboard::sendButton(unsigned int button, bool press) {
    if (closed_) {
        return;
    }
    if (button < wantedButtons_.size()) {
        wantedButtons_[button] = press;
    }
    if (congested_) {
        keepForLater(button, true, press);
        return;
    }
    XTestFakeButtonEvent(connection_->display(), button, press ? True : False, CurrentTime);
    if (button < sentButtons_.size()) {
        sentButtons_[button] = press;
    }
}

void X11MouseAndKeyboard::sendKeycode(int keycode, int press, int release) {
    if (closed_ || keycode < minKeycode_ || keycode > maxKeycode_ ||
        static_cast<std::size_t>(keycode) >= wantedKeys_.size()) {
        return;
    }
    const auto key = static_cast<std::size_t>(keycode);
    if (press) {
        wantedKeys_[key] = true;
    }
    if (release) {
        wantedKeys_[key] = false;
    }
    if (congested_) {
        if (press) {
            keepForLater(static_cast<unsigned int>(keycode), false, true);
        }
        if (release) {
            keepForLater(static_cast<unsigned int>(keycode), false, false);
        }
        return;
    }
    Display* display = connection_->display();
    if (press) {
        XTestFakeKeyEvent(display, static_cast<unsigned int>(keycode), True, CurrentTime);
        sentKeys_[key] = true;
    }
    if (release) {
        XTestFakeKeyEvent(display, static_cast<unsigned int>(keycode), False, CurrentTime);
        sentKeys_[key] = false;
    }
}

void X11MouseAndKeyboard::keepForLater(unsigned int code, bool button, bool press) {
    if (changeCount_ < changes_.size()) {
        changes_[changeCount_++] = Change{static_cast<std::uint16_t>(code), button, press};
    } else {
        changesOverflowed_ = true;
    }
}

void X11MouseAndKeyboard::catchUp() {
    Display* display = connection_->display();
    if (!changesOverflowed_) {
        for (std::size_t i = 0; i < changeCount_; ++i) {
            const Change& change = changes_[i];
            if (change.button) {
                XTestFakeButtonEvent(display, change.code, change.press ? True : False, CurrentTime);
            } else {
                XTestFakeKeyEvent(display, change.code, change.press ? True : False, CurrentTime);
            }
        }
    } else {
        for (std::size_t key = 0; key < wantedKeys_.size(); ++key) {
            if (wantedKeys_[key] != sentKeys_[key]) {
                XTestFakeKeyEvent(display, static_cast<unsigned int>(key), wantedKeys_[key] ? True : False,
                                  CurrentTime);
            }
        }
        for (std::size_t button = 0; button < wantedButtons_.size(); ++button) {
            if (wantedButtons_[button] != sentButtons_[button]) {
                XTestFakeButtonEvent(display, static_cast<unsigned int>(button),
                                     wantedButtons_[button] ? True : False, CurrentTime);
            }
        }
    }
    changeCount_ = 0;
    changesOverflowed_ = false;
    sentKeys_ = wantedKeys_;
    sentButtons_ = wantedButtons_;
}

void X11MouseAndKeyboard::sendMouseClick(int press, int release) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (unsigned int button = xButton(press)) {
        sendButton(button, true);
    }
    if (unsigned int button = xButton(release)) {
        sendButton(button, false);
    }
}

void X11MouseAndKeyboard::sendMouseWheelMove(int notches) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (congested_) {
        return;
    }
    unsigned int button = notches > 0 ? kWheelUp : kWheelDown;
    int count = std::min(std::abs(notches), kMaxNotches);
    for (int i = 0; i < count; ++i) {
        sendButton(button, true);
        sendButton(button, false);
    }
}

void X11MouseAndKeyboard::sendKeyState(int scanCode, int press, int release) {
    int linuxKey = linuxKeyCodeForScanCode(scanCode);
    if (linuxKey == 0) {
        return;
    }
    std::lock_guard<std::mutex> lock(mutex_);
    sendKeycode(linuxKey + kX11KeycodeOffset, press, release);
}

void X11MouseAndKeyboard::sendVirtualKeyState(int virtualKey, int press, int release) {
    VirtualKeyKeysyms keysyms = keysymsForVirtualKey(virtualKey);
    {
        std::lock_guard<std::mutex> lock(mutex_);
        takeEvents();  // a changed keyboard mapping is taken before the look-up
    }
    // After a change of the mapping the look-up asks the server: without the
    // lock, so that a server that does not answer holds this call only.
    if (mappingChanged_.exchange(false)) {
        XMappingEvent changed = {};
        changed.type = MappingNotify;
        changed.display = connection_->display();
        changed.request = MappingKeyboard;
        changed.first_keycode = minKeycode_;
        changed.count = maxKeycode_ - minKeycode_ + 1;
        XRefreshKeyboardMapping(&changed);
    }
    KeyCode keycode = 0;
    for (std::size_t i = 0; i < keysyms.count && keycode == 0; ++i) {
        keycode = XKeysymToKeycode(connection_->display(), keysyms.keysyms[i]);
    }
    if (keycode != 0) {
        std::lock_guard<std::mutex> lock(mutex_);
        sendKeycode(keycode, press, release);
    }
}

void X11MouseAndKeyboard::sendAbsoluteMouseMove(float x, float y) {
    if (!std::isfinite(x) || !std::isfinite(y)) {
        return;
    }
    std::lock_guard<std::mutex> lock(mutex_);
    if (closed_ || congested_) {
        return;
    }
    takeEvents();
    int px = clampToScreen(std::lround(static_cast<double>(x) * screenWidth_), screenWidth_);
    int py = clampToScreen(std::lround((1.0 - static_cast<double>(y)) * screenHeight_),
                           screenHeight_);
    XTestFakeMotionEvent(connection_->display(), screen_, px, py, CurrentTime);
    moveCursorEstimate(px, py);
}

void X11MouseAndKeyboard::sendRelativeMouseMove(float dx, float dy) {
    if (!std::isfinite(dx) || !std::isfinite(dy)) {
        return;
    }
    int stepX = static_cast<int>(std::clamp(std::trunc(dx), -kMaxStep, kMaxStep));
    int stepY = -static_cast<int>(std::clamp(std::trunc(dy), -kMaxStep, kMaxStep));
    if (stepX == 0 && stepY == 0) {
        return;
    }
    std::lock_guard<std::mutex> lock(mutex_);
    if (closed_ || congested_) {
        return;
    }
    takeEvents();
    XTestFakeRelativeMotionEvent(connection_->display(), stepX, stepY, CurrentTime);
    moveCursorEstimate(cursorX_ + stepX, cursorY_ + stepY);
}

void X11MouseAndKeyboard::flush() {
    std::lock_guard<std::mutex> lock(mutex_);
    if (closed_) {
        return;
    }
    Display* display = connection_->display();
    const int socket = ConnectionNumber(display);
    if (congested_) {
        // Drained to half the mark: the server reads again.
        if (unreadBytes(socket) > congestionBytes_ / 2) {
            return;
        }
        congested_ = false;
        catchUp();
    }
    XFlush(display);
    congested_ = unreadBytes(socket) > congestionBytes_;
}

bool X11MouseAndKeyboard::reachesDisplay() {
    if (connection_->isLost()) {
        return false;
    }
    // Xlib finds a broken connection in the round trip and marks it lost.
    // Without the lock: the round trip holds nobody else.
    XSync(connection_->display(), False);
    return !connection_->isLost();
}

void X11MouseAndKeyboard::letGoForClose() {
    std::lock_guard<std::mutex> lock(mutex_);
    if (closed_) {
        return;
    }
    closed_ = true;
    Display* display = connection_->display();
    const bool held = sentKeys_.any() || sentButtons_.any();
    for (std::size_t key = 0; key < sentKeys_.size(); ++key) {
        if (sentKeys_[key]) {
            XTestFakeKeyEvent(display, static_cast<unsigned int>(key), False, CurrentTime);
        }
    }
    for (std::size_t button = 0; button < sentButtons_.size(); ++button) {
        if (sentButtons_[button]) {
            XTestFakeButtonEvent(display, static_cast<unsigned int>(button), False, CurrentTime);
        }
    }
    wantedKeys_.reset();
    sentKeys_.reset();
    wantedButtons_.reset();
    sentButtons_.reset();
    changeCount_ = 0;
    // A few requests, in the room a congested socket still has.
    XFlush(display);
    if (held && !connection_->isLost()) {
        connection_->keepForTheServer();
    }
}

void X11MouseAndKeyboard::moveCursorEstimate(int x, int y) {
    // Until the next poll; pointer acceleration may still move it further.
    cursorX_ = clampToScreen(x, screenWidth_);
    cursorY_ = clampToScreen(y, screenHeight_);
    ++moves_;
}

void X11MouseAndKeyboard::pollCursor() {
    std::uint64_t movesBefore = 0;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // A server that does not read would not answer either.
        if (closed_ || congested_) {
            return;
        }
        movesBefore = moves_;
    }
    Display* display = connection_->display();
    Window root = None;
    Window child = None;
    int rootX = 0;
    int rootY = 0;
    int windowX = 0;
    int windowY = 0;
    unsigned int mask = 0;
    // The position is valid even when the pointer is on another screen. On
    // the moves' connection, the question comes after every move sent
    // before it.
    XQueryPointer(display, RootWindow(display, screen_), &root, &child, &rootX, &rootY, &windowX,
                  &windowY, &mask);
    std::lock_guard<std::mutex> lock(mutex_);
    if (root != None && moves_ == movesBefore) {
        cursorX_ = rootX;
        cursorY_ = rootY;
    }
    takeEvents();
}

void X11MouseAndKeyboard::getMousePos(int* x, int* y) {
    std::call_once(cursorPollStarted_, [this] {
        pollCursor();
        cursorPoller_ = std::make_unique<PeriodicWorker>(
            std::chrono::milliseconds(kCursorPollIntervalMs), [this] { pollCursor(); });
    });
    std::lock_guard<std::mutex> lock(mutex_);
    if (x) {
        *x = cursorX_;
    }
    if (y) {
        *y = cursorY_;
    }
}

void X11MouseAndKeyboard::getPrimaryScreenResolution(int* width, int* height) {
    std::lock_guard<std::mutex> lock(mutex_);
    takeEvents();
    if (width) {
        *width = screenWidth_;
    }
    if (height) {
        *height = screenHeight_;
    }
}

}  // namespace velkaro::os
