#include "platform/os/X11MouseAndKeyboard.h"

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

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
        } else if (event.type == MappingNotify) {
            XRefreshKeyboardMapping(&event.xmapping);
        }
    }
}

void X11MouseAndKeyboard::sendButton(unsigned int button, bool press) {
    if (closed_) {
        return;
    }
    XTestFakeButtonEvent(connection_->display(), button, press ? True : False, CurrentTime);
    if (button < heldButtons_.size()) {
        heldButtons_[button] = press;
    }
}

void X11MouseAndKeyboard::sendKeycode(int keycode, int press, int release) {
    if (closed_ || keycode < minKeycode_ || keycode > maxKeycode_ ||
        static_cast<std::size_t>(keycode) >= heldKeycodes_.size()) {
        return;
    }
    Display* display = connection_->display();
    if (press) {
        XTestFakeKeyEvent(display, static_cast<unsigned int>(keycode), True, CurrentTime);
        heldKeycodes_[static_cast<std::size_t>(keycode)] = true;
    }
    if (release) {
        XTestFakeKeyEvent(display, static_cast<unsigned int>(keycode), False, CurrentTime);
        heldKeycodes_[static_cast<std::size_t>(keycode)] = false;
    }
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
    std::lock_guard<std::mutex> lock(mutex_);
    takeEvents();  // a changed keyboard mapping is taken before the look-up
    for (std::size_t i = 0; i < keysyms.count; ++i) {
        if (KeyCode keycode = XKeysymToKeycode(connection_->display(), keysyms.keysyms[i])) {
            sendKeycode(keycode, press, release);
            return;
        }
    }
}

void X11MouseAndKeyboard::sendAbsoluteMouseMove(float x, float y) {
    if (!std::isfinite(x) || !std::isfinite(y)) {
        return;
    }
    std::lock_guard<std::mutex> lock(mutex_);
    if (closed_) {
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
    if (closed_) {
        return;
    }
    takeEvents();
    XTestFakeRelativeMotionEvent(connection_->display(), stepX, stepY, CurrentTime);
    moveCursorEstimate(cursorX_ + stepX, cursorY_ + stepY);
}

void X11MouseAndKeyboard::flush() {
    std::lock_guard<std::mutex> lock(mutex_);
    if (!closed_) {
        XFlush(connection_->display());
    }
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
    if (heldKeycodes_.none() && heldButtons_.none()) {
        return;
    }
    Display* display = connection_->display();
    for (std::size_t keycode = 0; keycode < heldKeycodes_.size(); ++keycode) {
        if (heldKeycodes_[keycode]) {
            XTestFakeKeyEvent(display, static_cast<unsigned int>(keycode), False, CurrentTime);
        }
    }
    for (std::size_t button = 0; button < heldButtons_.size(); ++button) {
        if (heldButtons_[button]) {
            XTestFakeButtonEvent(display, static_cast<unsigned int>(button), False, CurrentTime);
        }
    }
    heldKeycodes_.reset();
    heldButtons_.reset();
    XFlush(display);
    if (!connection_->isLost()) {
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
        if (closed_) {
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
