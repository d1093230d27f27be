#include "platform/os/X11MouseAndKeyboard.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <linux/sockios.h>
#include <sys/ioctl.h>
#include <sys/socket.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <thread>

#include "platform/os/ScanCodeKeycodes.h"
#include "platform/os/VirtualKeyKeysyms.h"
#include "platform/os/X11Connection.h"
#include "platform/os/X11ExtensionLookup.h"
#include "platform/os/X11HoldRecord.h"
#include "platform/os/X11KeyRepeat.h"
#include "platform/os/X11ServerMarks.h"
#include "platform/os/X11SpareKeyMapper.h"
#include "platform/os/X11TypedCharacters.h"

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

// The holder of the Shift and AltGr presses around a typed character.
constexpr tavrinUtils::Holder kTypingHolder = 1;

using Clock = SpareKeycodes::Clock;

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
    const auto hasXTest = [](Display* display) {
        int eventBase = 0;
        int errorBase = 0;
        int major = 0;
        int minor = 0;
        return XTestQueryExtension(display, &eventBase, &errorBase, &major, &minor) != 0;
    };
    if (!lookUpExtension(*connection, hasXTest)) {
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
    spareMapper_ = std::make_unique<X11SpareKeyMapper>(display);
    marks_ = std::make_unique<X11ServerMarks>(display);
    // What a killed process left down or mapped goes before the layout is
    // read, so that its spare keycodes are free again.
    X11HoldRecord::undoLeftovers(display, *spareMapper_);
    record_ = std::make_unique<X11HoldRecord>(display);
    // Size changes of the root window arrive as events.
    XSelectInput(display, RootWindow(display, screen_), StructureNotifyMask);
    // Loads the keyboard mapping now rather than on the first key.
    XKeysymToKeycode(display, XK_a);
    typing_ = std::make_unique<X11TypedCharacters>(display, *spareMapper_);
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
        // A spare keycode whose last use the server has not taken yet (a
        // release sent moments ago) goes back once it has, within a while:
        // given back before, it could reach the server just after the use.
        flushToServer();
        const Clock::time_point takenBy = Clock::now() + kServerTakesAtMost;
        while (typing_->spares().anyInFlight() && Clock::now() < takenBy && !connection_->isLost()) {
            std::this_thread::sleep_for(std::chrono::milliseconds(kLookForTheServersTakeEveryMs));
            takeEvents();
        }
        giveBackSpares(Clock::time_point::max(), {});
        recordHolds(true);
        flushToServer();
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
        } else if (marks_->take(event)) {
            typing_->taken(marks_->taken(), Clock::now());
        } else if (typing_->takeEvent(event)) {
            // Taking the new mapping asks the server: left to the next key
            // that is looked up by its keysym, outside the lock.
            mappingChanged_ = true;
        }
    }
}

void X11MouseAndKeyboard::followLayoutChanges() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        takeEvents();
        // A server that does not read would not answer either.
        if (closed_ || congested_ || !typing_->takeLayoutChange()) {
            return;
        }
    }
    X11TypedCharacters::Keyboard keyboard = X11TypedCharacters::readKeyboard(connection_->display());
    std::lock_guard<std::mutex> lock(mutex_);
    takeEvents();  // the events read with the answers are older than them
    typing_->followKeyboard(std::move(keyboard));
    recordChanged_ = true;
}

void X11MouseAndKeyboard::followRepeatChanges() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        takeEvents();
        // A server that does not read would not answer either.
        if (closed_ || congested_ || !typing_->takeRepeatChange()) {
            return;
        }
    }
    const std::optional<KeyRepeat> repeat = readKeyRepeat(connection_->display());
    std::lock_guard<std::mutex> lock(mutex_);
    if (repeat) {
        typing_->followRepeat(*repeat);
    }
    takeEvents();  // a change after the answer is newer
}

void X11MouseAndKeyboard::setButtonDown(unsigned int button, bool down) {
    if (closed_ || button >= wantedButtons_.size()) {
        return;
    }
    wantedButtons_[button] = down;
    if (stopped_) {
        return;
    }
    if (congested_) {
        keepForLater(button, true, down);
        return;
    }
    XTestFakeButtonEvent(connection_->display(), button, down ? True : False, CurrentTime);
    sentButtons_[button] = down;
    recordChanged_ = true;
}

void X11MouseAndKeyboard::holdButton(unsigned int button, Holder holder, bool press) {
    if (closed_ || button == 0) {
        return;
    }
    if (press ? buttonHolders_.press(button, holder) : buttonHolders_.release(button, holder)) {
        setButtonDown(button, press);
    }
}

void X11MouseAndKeyboard::setKeyDown(std::size_t keycode, bool down) {
    wantedKeys_[keycode] = down;
    if (stopped_) {
        return;
    }
    if (congested_) {
        keepForLater(static_cast<unsigned int>(keycode), false, down);
        return;
    }
    sendKey(keycode, down);
    sentKeys_[keycode] = down;
    recordChanged_ = true;
}

void X11MouseAndKeyboard::sendKey(std::size_t keycode, bool down) {
    XTestFakeKeyEvent(connection_->display(), static_cast<unsigned int>(keycode), down ? True : False, CurrentTime);
    // A press or a release of a spare keycode is a use of it, which the mark
    // after it (flushToServer) times.
    if (typing_->spares().keycodes()[keycode]) {
        typing_->used(static_cast<int>(keycode), down, Clock::now());
    }
}

void X11MouseAndKeyboard::holdKey(int keycode, Holder holder, int press, int release) {
    if (closed_ || keycode < minKeycode_ || keycode > maxKeycode_ ||
        static_cast<std::size_t>(keycode) >= wantedKeys_.size()) {
        return;
    }
    const auto key = static_cast<std::size_t>(keycode);
    // A key that a typed character holds is down already, and stays down
    // until that character's release.
    if (press && keyHolders_.press(key, holder) && !characterKeys_[key]) {
        setKeyDown(key, true);
    }
    if (release && keyHolders_.release(key, holder) && !characterKeys_[key]) {
        setKeyDown(key, false);
    }
}

void X11MouseAndKeyboard::setCharacterKeyDown(int keycode, bool down) {
    const auto key = static_cast<std::size_t>(keycode);
    if (closed_ || keycode < minKeycode_ || keycode > maxKeycode_ || key >= wantedKeys_.size()) {
        return;
    }
    characterKeys_[key] = down;
    if (!keyHolders_.holds(key)) {
        setKeyDown(key, down);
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
                sendKey(change.code, change.press);
            }
        }
    } else {
        sendEach(sentKeys_ & ~wantedKeys_, sentButtons_ & ~wantedButtons_, false);
        sendEach(wantedKeys_ & ~sentKeys_, wantedButtons_ & ~sentButtons_, true);
    }
    changeCount_ = 0;
    changesOverflowed_ = false;
    sentKeys_ = wantedKeys_;
    sentButtons_ = wantedButtons_;
    recordChanged_ = true;
}

void X11MouseAndKeyboard::sendEach(const std::bitset<256>& keys, const std::bitset<10>& buttons, bool down) {
    Display* display = connection_->display();
    for (std::size_t key = 0; key < keys.size(); ++key) {
        if (keys[key]) {
            sendKey(key, down);
        }
    }
    for (std::size_t button = 0; button < buttons.size(); ++button) {
        if (buttons[button]) {
            XTestFakeButtonEvent(display, static_cast<unsigned int>(button), down ? True : False, CurrentTime);
        }
    }
}

void X11MouseAndKeyboard::releaseSent() {
    sendEach(sentKeys_, sentButtons_, false);
    sentKeys_.reset();
    sentButtons_.reset();
    changeCount_ = 0;
    changesOverflowed_ = false;
    recordChanged_ = true;
}

void X11MouseAndKeyboard::sendMouseClick(int press, int release) {
    sendMouseClickFor(tavrinUtils::kNoHolder, press, release);
}

void X11MouseAndKeyboard::sendMouseClickFor(Holder holder, int press, int release) {
    std::lock_guard<std::mutex> lock(mutex_);
    holdButton(xButton(press), holder, true);
    holdButton(xButton(release), holder, false);
}

void X11MouseAndKeyboard::sendMouseWheelMove(int notches) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (closed_ || stopped_ || congested_) {
        return;
    }
    unsigned int button = notches > 0 ? kWheelUp : kWheelDown;
    int count = std::min(std::abs(notches), kMaxNotches);
    for (int i = 0; i < count; ++i) {
        setButtonDown(button, true);
        setButtonDown(button, false);
    }
}

void X11MouseAndKeyboard::sendKeyState(int scanCode, int press, int release) {
    sendKeyStateFor(tavrinUtils::kNoHolder, scanCode, press, release);
}

void X11MouseAndKeyboard::sendKeyStateFor(Holder holder, int scanCode, int press, int release) {
    int linuxKey = linuxKeyCodeForScanCode(scanCode);
    if (linuxKey == 0) {
        return;
    }
    std::lock_guard<std::mutex> lock(mutex_);
    holdKey(linuxKey + kX11KeycodeOffset, holder, press, release);
}

void X11MouseAndKeyboard::sendVirtualKeyState(int virtualKey, int press, int release) {
    sendVirtualKeyStateFor(tavrinUtils::kNoHolder, virtualKey, press, release);
}

void X11MouseAndKeyboard::sendVirtualKeyStateFor(Holder holder, int virtualKey, int press, int release) {
    VirtualKeyKeysyms keysyms = keysymsForVirtualKey(virtualKey);
    if (keysyms.count == 0) {
        return;  // also every code outside 0..255
    }
    {
        std::lock_guard<std::mutex> lock(mutex_);
        takeEvents();  // a changed keyboard mapping is taken before the look-up
        // A virtual key that is down stays on the keycode it went down on,
        // whatever the mapping says since (its keysym may be on no key now):
        // its release, and the presses of its further holders, go there.
        const std::uint8_t down = virtualKeyKeycodes_[static_cast<std::size_t>(virtualKey)];
        if (down != 0 && keyHolders_.holds(down)) {
            holdVirtualKey(virtualKey, down, holder, press, release);
            return;
        }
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
        holdVirtualKey(virtualKey, keycode, holder, press, release);
    }
}

void X11MouseAndKeyboard::holdVirtualKey(int virtualKey, int keycode, Holder holder, int press, int release) {
    holdKey(keycode, holder, press, release);
    virtualKeyKeycodes_[static_cast<std::size_t>(virtualKey)] =
        keyHolders_.holds(static_cast<std::size_t>(keycode)) ? static_cast<std::uint8_t>(keycode) : 0;
}

bool X11MouseAndKeyboard::sendCharacter(char32_t character, int press, int release) {
    if (!typing_->available() || (!press && !release)) {
        return true;
    }
    // A release goes to the keycode of its press, whatever the layout says
    // now: it asks the server nothing (a server held by another client's
    // grab would not answer).
    if (press) {
        followLayoutChanges();
    }
    std::lock_guard<std::mutex> lock(mutex_);
    if (closed_) {
        return true;
    }
    // A press now would be lost: it goes out once the process runs again.
    if (stopped_) {
        return !press;
    }
    if (press) {
        return pressCharacter(character, release != 0);
    } else {
        releaseCharacter(character);
    }
    return true;
}

int X11MouseAndKeyboard::prepareCharacter(char32_t character) {
    if (!typing_->available()) {
        return 0;
    }
    followLayoutChanges();
    std::lock_guard<std::mutex> lock(mutex_);
    if (closed_) {
        return 0;
    }
    if (stopped_) {
        return kWaitWhileStoppedMs;
    }
    // Asked ahead of the press, while an earlier character of the text may
    // still be down: its keys are free again by then.
    bool mapped = false;
    const int wait = typing_->prepare(character, Clock::now(), keysHeldForTyping(true), congested_, mapped);
    if (mapped) {
        recordChanged_ = true;
    }
    return wait;
}

int X11MouseAndKeyboard::longestTypedPress() {
    followRepeatChanges();
    std::lock_guard<std::mutex> lock(mutex_);
    return typing_->longestPress().value_or(kNoPressLimit);
}

KeyboardLayout::Keys X11MouseAndKeyboard::keysHeldForTyping(bool characterKeysFree) const {
    KeyboardLayout::Keys held = wantedKeys_;
    if (characterKeysFree) {
        held &= ~(characterKeys_ & ~keyHolders_.held());
    }
    return held;
}

bool X11MouseAndKeyboard::pressCharacter(char32_t character, bool releaseToo) {
    HeldCharacter* held = nullptr;
    if (!releaseToo) {
        for (HeldCharacter& entry : heldCharacters_) {
            if (entry.character == 0) {
                held = &entry;
                break;
            }
        }
        // A character whose release could not be found again is not pressed.
        if (held == nullptr) {
            return true;
        }
    }
    const Clock::time_point now = Clock::now();
    // Readied ahead by prepareCharacter, which the caller waited for.
    const X11TypedCharacters::CharacterKeystroke found =
        typing_->keystrokeFor(character, now, keysHeldForTyping(false), congested_);
    if (found.mapped) {
        recordChanged_ = true;
    }
    if (!found.keystroke) {
        return !found.later;
    }
    // Readied ahead, but the keystroke found now may differ from the one
    // readied: another text's character holds its spare keycode now, or a
    // keymap or a lock came in since. A spare keycode mapped just now is
    // pressed only once a client that reads the mapping late has read it.
    if (found.readyAt > now) {
        flushToServer();
        return false;
    }
    const KeyboardLayout::Keystroke* stroke = &*found.keystroke;
    if (stroke->withShift) {
        holdKey(typing_->shiftKey(), kTypingHolder, 1, 0);
    }
    if (stroke->withLevelThree) {
        holdKey(typing_->levelThreeKey(), kTypingHolder, 1, 0);
    }
    setCharacterKeyDown(stroke->keycode, true);
    if (releaseToo) {
        setCharacterKeyDown(stroke->keycode, false);
    }
    if (stroke->withLevelThree) {
        holdKey(typing_->levelThreeKey(), kTypingHolder, 0, 1);
    }
    if (stroke->withShift) {
        holdKey(typing_->shiftKey(), kTypingHolder, 0, 1);
    }
    if (held != nullptr) {
        *held = HeldCharacter{character, static_cast<std::uint8_t>(stroke->keycode)};
    }
    return true;
}

void X11MouseAndKeyboard::releaseCharacter(char32_t character) {
    for (HeldCharacter& held : heldCharacters_) {
        if (held.character == character) {
            setCharacterKeyDown(held.keycode, false);
            held = HeldCharacter{};
            return;
        }
    }
}

void X11MouseAndKeyboard::giveBackSpares(Clock::time_point unusedSince, const KeyboardLayout::Keys& held) {
    if (typing_->giveBackSpares(unusedSince, held)) {
        recordChanged_ = true;
    }
}

void X11MouseAndKeyboard::flushToServer() {
    // A spare keycode's use counts from the moment the server has taken it,
    // however long it waited in the buffer or in the server's socket: the
    // mark after it tells.
    if (typing_->spares().anyUnsent()) {
        typing_->sent(marks_->send());
    }
    XFlush(connection_->display());
}

void X11MouseAndKeyboard::recordHolds(bool exactly) {
    if (congested_ || connection_->isLost()) {
        return;
    }
    if (recordChanged_) {
        recordChanged_ = false;
        HoldRecordPace::Holds holds;
        holds.keys = sentKeys_;
        holds.buttons = sentButtons_;
        typing_->spares().forEachLent([&](int keycode, const SpareKeycodes::Levels& levels) {
            if (holds.spareCount < holds.spares.size()) holds.spares[holds.spareCount++] = {keycode, levels};
        });
        recordPace_.hold(holds);
    }
    const Clock::time_point now = Clock::now();
    if (exactly) {
        record_->write(recordPace_.exact(now));
    } else if (const HoldRecordPace::Holds* due = recordPace_.due(now)) {
        record_->write(*due);
    }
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
    // While spare keycodes are lent, a keymap loaded anew is followed at
    // once, so that they are mapped again before a client reads it.
    bool anyLent = false;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        anyLent = typing_->spares().anyLent();
    }
    if (anyLent) {
        followLayoutChanges();
    }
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
    if (typing_->spares().anyLent()) {
        const Clock::time_point now = Clock::now();
        giveBackSpares(now - SpareKeycodes::kKeptFor, wantedKeys_);
        // What a stop's let-go left lent, its uses not yet taken then.
        if (typing_->giveBackLetGo(now, wantedKeys_)) {
            recordChanged_ = true;
        }
    }
    recordHolds();
    flushToServer();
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
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (closed_) {
            return;
        }
        closed_ = true;
        closedAt_ = Clock::now();
        const bool undone = sentKeys_.any() || sentButtons_.any() || typing_->spares().anyLent();
        releaseSent();
        keyHolders_.clear();
        buttonHolders_.clear();
        characterKeys_.reset();
        wantedKeys_.reset();
        wantedButtons_.reset();
        heldCharacters_ = {};
        // The spare keycodes go back below, once a client that reads late
        // has read what the server took before this.
        typing_->letGoSpares(closedAt_);
        if (!typing_->spares().anyLent()) {
            // The record goes with what it records; a congested connection
            // may leave it behind, for the next start to find nothing held.
            record_->erase();
        } else {
            // Names the spare keycodes still lent, for the next start should
            // the process end before they go back.
            recordHolds(true);
        }
        // A few requests, in the room a congested socket still has.
        flushToServer();
        if (undone && !connection_->isLost()) {
            connection_->keepForTheServer();
        }
    }
    giveBackSparesOnceRead();
}

void X11MouseAndKeyboard::letGoForStop() {
    std::lock_guard<std::mutex> lock(mutex_);
    if (closed_ || stopped_) {
        return;
    }
    releaseSent();
    // A typed character's press is over: its own release would come after
    // the stop.
    for (HeldCharacter& held : heldCharacters_) {
        held = HeldCharacter{};
    }
    characterKeys_.reset();
    wantedKeys_ = keyHolders_.held();
    // The spare keycodes go back at finishLetGoForStop, once a client that
    // reads late has read what the server took before this.
    typing_->letGoSpares(Clock::now());
    congested_ = false;
    recordHolds(true);
    stopped_ = true;
    flushToServer();
}

void X11MouseAndKeyboard::finishLetGoForStop() {
    // Also after a close whose own give-back is still on its way: the stop
    // would hold that up.
    giveBackSparesOnceRead();
}

void X11MouseAndKeyboard::giveBackSparesOnceRead() {
    const Clock::time_point started = Clock::now();
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        // Running again: flush() gives back the rest as the output flows.
        if (!stopped_ && !closed_) {
            return;
        }
        const bool lost = connection_->isLost();
        if (!lost) {
            takeEvents();
        }
        const Clock::time_point now = Clock::now();
        if (typing_->giveBackLetGo(now, {})) {
            recordChanged_ = true;
            // The record goes at the close once nothing is left lent.
            if (closed_ && !typing_->spares().anyLent()) {
                record_->erase();
            } else {
                recordHolds(true);
            }
            flushToServer();
        }
        // The rule of the let-go under way: once the close has let go, the
        // close's, also for a stop's let-go that began before it.
        const Clock::time_point takenBy =
            closed_ ? closedAt_ + kServerTakesAtMostAtTheClose : started + kServerTakesAtMost;
        const bool waitForTheTake = !lost && now < takenBy && typing_->spares().anyInFlight();
        const Clock::time_point readBy = typing_->spares().allReadBy();
        if (!waitForTheTake && readBy == Clock::time_point::min()) {
            // What is still in flight stays lent: given back now, it could
            // reach the server just after its use.
            return;
        }
        // Without the lock: the senders go on meanwhile (and send nothing),
        // and a let-go on another thread returns at once.
        lock.unlock();
        std::this_thread::sleep_until(waitForTheTake ? now + std::chrono::milliseconds(kLookForTheServersTakeEveryMs)
                                                     : readBy);
        lock.lock();
    }
}

void X11MouseAndKeyboard::holdAgainAfterStop() {
    std::lock_guard<std::mutex> lock(mutex_);
    if (closed_ || !stopped_) {
        return;
    }
    stopped_ = false;
    sendEach(wantedKeys_, wantedButtons_, true);
    sentKeys_ = wantedKeys_;
    sentButtons_ = wantedButtons_;
    recordChanged_ = true;
    recordHolds(true);
    flushToServer();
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
