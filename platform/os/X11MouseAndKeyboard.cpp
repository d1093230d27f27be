#include "platform/os/X11MouseAndKeyboard.h"

#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <linux/sockios.h>
#include <sys/ioctl.h>
#include <sys/socket.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "platform/os/CharacterKeysyms.h"
#include "platform/os/ScanCodeKeycodes.h"
#include "platform/os/VirtualKeyKeysyms.h"
#include "platform/os/X11Connection.h"
#include "platform/os/X11KeyboardLayout.h"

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
    int opcode = 0;
    int keyboardErrorBase = 0;
    int major = XkbMajorVersion;
    int minor = XkbMinorVersion;
    if (XkbQueryExtension(display, &opcode, &keyboardEventType_, &keyboardErrorBase, &major, &minor)) {
        // A new layout (setxkbmap), a changed mapping, a change of group or
        // of the locks come as events from now on.
        constexpr unsigned long kLayoutEvents = XkbNewKeyboardNotifyMask | XkbMapNotifyMask;
        XkbSelectEvents(display, XkbUseCoreKbd, kLayoutEvents, kLayoutEvents);
        constexpr unsigned long kStateChanges = XkbGroupStateMask | XkbModifierLockMask;
        XkbSelectEventDetails(display, XkbUseCoreKbd, XkbStateNotify, kStateChanges, kStateChanges);
        layout_ = readKeyboardLayout(display);
        const KeyboardState state = readKeyboardState(display);
        group_ = state.group;
        lockedModifiers_ = state.lockedModifiers;
        spares_.follow(layout_);
    } else {
        keyboardEventType_ = -1;
    }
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
    std::lock_guard<std::mutex> lock(mutex_);
    if (!closed_ && !connection_->isLost()) {
        giveBackSpares(SpareKeycodes::Clock::time_point::max(), {});
        XFlush(connection_->display());
    }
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
            // that is looked up by its keysym, outside the lock. A spare
            // keycode mapped or given back changes no key looked up so.
            if (!isSpareKeycodeChange(event.xmapping.first_keycode, event.xmapping.count)) {
                mappingChanged_ = true;
            }
        } else if (event.type == keyboardEventType_) {
            takeKeyboardEvent(event);
        }
    }
}

void X11MouseAndKeyboard::takeKeyboardEvent(const XEvent& event) {
    const auto& keyboard = reinterpret_cast<const XkbEvent&>(event);
    switch (keyboard.any.xkb_type) {
    case XkbStateNotify:
        group_ = keyboard.state.group;
        lockedModifiers_ = static_cast<std::uint8_t>(keyboard.state.locked_mods);
        break;
    case XkbMapNotify:
        // A spare keycode mapped or given back: our own change.
        if (isSpareKeycodeChange(keyboard.map.first_key_sym, keyboard.map.num_key_syms)) {
            break;
        }
        [[fallthrough]];
    case XkbNewKeyboardNotify:
        // Read by the next character, outside the lock; the look-up by
        // keysym takes it too.
        layoutChanged_ = true;
        mappingChanged_ = true;
        break;
    default:
        break;
    }
}

bool X11MouseAndKeyboard::isSpareKeycodeChange(int firstKeycode, int count) const {
    return count == 1 && firstKeycode >= 0 && firstKeycode < KeyboardLayout::kKeycodes &&
           spares_.keycodes()[static_cast<std::size_t>(firstKeycode)];
}

void X11MouseAndKeyboard::followLayoutChanges() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        takeEvents();
        // A server that does not read would not answer either.
        if (!layoutChanged_ || closed_ || congested_) {
            return;
        }
        layoutChanged_ = false;
    }
    Display* display = connection_->display();
    KeyboardLayout layout = readKeyboardLayout(display);
    const KeyboardState state = readKeyboardState(display);
    std::lock_guard<std::mutex> lock(mutex_);
    takeEvents();  // the events read with the answers are older than them
    layout_ = std::move(layout);
    group_ = state.group;
    lockedModifiers_ = state.lockedModifiers;
    spares_.follow(layout_);
}

void X11MouseAndKeyboard::sendButton(unsigned int button, bool press) {
    if (closed_) {
        return;
    }
    if (button < wantedButtons_.size()) {
        wantedButtons_[button] = press;
    }
    if (stopped_) {
        return;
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
    if (stopped_) {
        return;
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
    if (stopped_ || congested_) {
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

void X11MouseAndKeyboard::sendCharacter(char32_t character, int press, int release) {
    if (keyboardEventType_ < 0 || (!press && !release)) {
        return;
    }
    followLayoutChanges();
    std::lock_guard<std::mutex> lock(mutex_);
    if (closed_ || stopped_) {
        return;
    }
    if (press) {
        pressCharacter(character, release != 0);
    } else {
        releaseCharacter(character);
    }
}

void X11MouseAndKeyboard::pressCharacter(char32_t character, bool releaseToo) {
    const CharacterKeysyms keysyms = keysymsForCharacter(character);
    HeldCharacter* held = nullptr;
    if (!releaseToo) {
        for (HeldCharacter& entry : heldCharacters_) {
            if (entry.character == 0) {
                held = &entry;
                break;
            }
        }
    }
    // A character whose release could not be found again is not pressed.
    if (keysyms.count == 0 || (!releaseToo && held == nullptr)) {
        return;
    }
    const std::uint8_t inEffect = lockedModifiers_ | layout_.modifiersHeldBy(wantedKeys_);
    KeyboardLayout::Keystroke stroke;
    if (const auto found =
            layout_.keystrokeFor(keysyms.all(), group_, inEffect, wantedKeys_ | spares_.keycodes())) {
        stroke = *found;
    } else {
        // A mapping cannot wait in the record of changes made while
        // congested: the character is left out.
        if (congested_) {
            return;
        }
        // Both levels type the character, so that a Shift held by another
        // binding changes nothing. Caps Lock would make a capital of a
        // lowercase letter there: with the lock on, such a letter goes on
        // a key of both its cases, with Shift.
        const Keysym keysym = keysyms.preferred();
        SpareKeycodes::Levels levels = {keysym, keysym};
        KeySym lower = 0;
        KeySym upper = 0;
        XConvertCase(keysym, &lower, &upper);
        const bool lockedLowercase = (lockedModifiers_ & LockMask) != 0 && lower == keysym && upper != keysym;
        if (lockedLowercase) {
            levels = {keysym, static_cast<Keysym>(upper)};
        }
        const SpareKeycodes::Lending lending = spares_.lend(levels, SpareKeycodes::Clock::now(), wantedKeys_);
        if (lending.keycode == 0) {
            return;
        }
        if (lending.mapNow) {
            mapSpare(lending.keycode, levels);
        }
        stroke.keycode = lending.keycode;
        stroke.withShift = lockedLowercase && (inEffect & ShiftMask) == 0 && layout_.shiftKey() != 0;
    }
    if (stroke.withShift) {
        sendKeycode(layout_.shiftKey(), 1, 0);
    }
    if (stroke.withLevelThree) {
        sendKeycode(layout_.levelThreeKey(), 1, 0);
    }
    sendKeycode(stroke.keycode, 1, releaseToo ? 1 : 0);
    if (stroke.withLevelThree) {
        sendKeycode(layout_.levelThreeKey(), 0, 1);
    }
    if (stroke.withShift) {
        sendKeycode(layout_.shiftKey(), 0, 1);
    }
    if (held != nullptr) {
        *held = HeldCharacter{character, static_cast<std::uint8_t>(stroke.keycode)};
    }
}

void X11MouseAndKeyboard::releaseCharacter(char32_t character) {
    for (HeldCharacter& held : heldCharacters_) {
        if (held.character == character) {
            sendKeycode(held.keycode, 0, 1);
            held = HeldCharacter{};
            return;
        }
    }
}

void X11MouseAndKeyboard::mapSpare(int keycode, const SpareKeycodes::Levels& levels) {
    KeySym keysyms[2] = {levels[0], levels[1]};
    XChangeKeyboardMapping(connection_->display(), keycode, levels[0] != 0 ? 2 : 1, keysyms, 1);
}

void X11MouseAndKeyboard::giveBackSpares(SpareKeycodes::Clock::time_point unusedSince,
                                         const KeyboardLayout::Keys& held) {
    spares_.giveBackUnused(unusedSince, held, [this](int keycode) { mapSpare(keycode, {}); });
}

bool X11MouseAndKeyboard::holdsKey(int scanCode) {
    const int keycode = linuxKeyCodeForScanCode(scanCode) + kX11KeycodeOffset;
    if (keycode == kX11KeycodeOffset || static_cast<std::size_t>(keycode) >= wantedKeys_.size()) {
        return false;
    }
    std::lock_guard<std::mutex> lock(mutex_);
    return wantedKeys_[static_cast<std::size_t>(keycode)];
}

void X11MouseAndKeyboard::sendAbsoluteMouseMove(float x, float y) {
    if (!std::isfinite(x) || !std::isfinite(y)) {
        return;
    }
    std::lock_guard<std::mutex> lock(mutex_);
    if (closed_ || stopped_ || congested_) {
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
    if (closed_ || stopped_ || congested_) {
        return;
    }
    takeEvents();
    XTestFakeRelativeMotionEvent(connection_->display(), stepX, stepY, CurrentTime);
    moveCursorEstimate(cursorX_ + stepX, cursorY_ + stepY);
}

void X11MouseAndKeyboard::flush() {
    std::lock_guard<std::mutex> lock(mutex_);
    if (closed_ || stopped_) {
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
    if (spares_.anyLent()) {
        giveBackSpares(SpareKeycodes::Clock::now() - SpareKeycodes::kKeptFor, wantedKeys_);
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
    const bool undone = sentKeys_.any() || sentButtons_.any() || spares_.anyLent();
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
    heldCharacters_ = {};
    giveBackSpares(SpareKeycodes::Clock::time_point::max(), {});
    // A few requests, in the room a congested socket still has.
    XFlush(display);
    if (undone && !connection_->isLost()) {
        connection_->keepForTheServer();
    }
}

void X11MouseAndKeyboard::letGoForStop() {
    std::lock_guard<std::mutex> lock(mutex_);
    if (closed_ || stopped_) {
        return;
    }
    stopped_ = true;
    Display* display = connection_->display();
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
    sentKeys_.reset();
    sentButtons_.reset();
    changeCount_ = 0;
    changesOverflowed_ = false;
    // A character's press is over: its own release would come after the stop.
    for (HeldCharacter& held : heldCharacters_) {
        if (held.character != 0) {
            wantedKeys_[held.keycode] = false;
            held = HeldCharacter{};
        }
    }
    giveBackSpares(SpareKeycodes::Clock::time_point::max(), {});
    XFlush(display);
}

void X11MouseAndKeyboard::holdAgainAfterStop() {
    std::lock_guard<std::mutex> lock(mutex_);
    if (closed_ || !stopped_) {
        return;
    }
    stopped_ = false;
    congested_ = false;
    Display* display = connection_->display();
    for (std::size_t key = 0; key < wantedKeys_.size(); ++key) {
        if (wantedKeys_[key]) {
            XTestFakeKeyEvent(display, static_cast<unsigned int>(key), True, CurrentTime);
        }
    }
    for (std::size_t button = 0; button < wantedButtons_.size(); ++button) {
        if (wantedButtons_[button]) {
            XTestFakeButtonEvent(display, static_cast<unsigned int>(button), True, CurrentTime);
        }
    }
    sentKeys_ = wantedKeys_;
    sentButtons_ = wantedButtons_;
    XFlush(display);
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
        if (closed_ || stopped_ || congested_) {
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
