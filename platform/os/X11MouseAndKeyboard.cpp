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
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <thread>

#include "platform/os/CharacterKeysyms.h"
#include "platform/os/ScanCodeKeycodes.h"
#include "platform/os/VirtualKeyKeysyms.h"
#include "platform/os/X11Connection.h"
#include "platform/os/X11HoldRecord.h"
#include "platform/os/X11KeyboardLayout.h"
#include "platform/os/X11SpareKeyMapper.h"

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

// The keypad's Enter, for a Return whose own key is held.
constexpr std::array<Keysym, 1> kKeypadEnter = {XK_KP_Enter};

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

// The milliseconds from `now` to `readyAt`, rounded up: a press at the
// returned time is never early.
int untilReady(Clock::time_point readyAt, Clock::time_point now) {
    return static_cast<int>(std::chrono::ceil<std::chrono::milliseconds>(readyAt - now).count());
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
    spareMapper_ = std::make_unique<X11SpareKeyMapper>(display);
    // What a killed process left down or mapped goes before the layout is
    // read, so that its spare keycodes are free again.
    X11HoldRecord::undoLeftovers(display, *spareMapper_);
    record_ = std::make_unique<X11HoldRecord>(display);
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
        // Key repeat turned on or off, or its delay changed.
        constexpr unsigned long kRepeatChanges = XkbRepeatKeysMask | XkbControlsEnabledMask;
        XkbSelectEventDetails(display, XkbUseCoreKbd, XkbControlsNotify, kRepeatChanges, kRepeatChanges);
        // The server tells of a mapping change on each keyboard it applies
        // to: the core keyboard's notices are the ones to count.
        if (XkbDeviceInfoPtr core = XkbGetDeviceInfo(display, 0, XkbUseCoreKbd, 0, 0)) {
            coreKeyboard_ = core->device_spec;
            XkbFreeDeviceInfo(core, XkbXI_AllDeviceFeaturesMask, True);
        }
        repeat_ = readKeyRepeat(display).value_or(KeyRepeat{});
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
        giveBackSpares(Clock::time_point::max(), {});
        recordHolds(true);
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
        // The same change told of the other keyboards (XTest's own, the
        // devices behind the core one).
        if (coreKeyboard_ >= 0 && keyboard.map.device != coreKeyboard_) {
            break;
        }
        // A spare keycode mapped or given back by us: from now on clients
        // read it. Another client's change of one is theirs to keep.
        if (isSpareKeycodeChange(keyboard.map.first_key_sym, keyboard.map.num_key_syms) &&
            spares_.mapNoticed(keyboard.map.first_key_sym, Clock::now())) {
            break;
        }
        [[fallthrough]];
    case XkbNewKeyboardNotify:
        // Read by the next character, outside the lock; the look-up by
        // keysym takes it too.
        layoutChanged_ = true;
        mappingChanged_ = true;
        keymapChangedAt_ = Clock::now();
        break;
    case XkbControlsNotify:
        // On or off comes with the event, a new delay only with an answer:
        // read by the next typed press, outside the lock.
        repeat_.on = (keyboard.ctrls.enabled_ctrls & XkbRepeatKeysMask) != 0;
        if ((keyboard.ctrls.changed_ctrls & XkbRepeatKeysMask) != 0) {
            repeatChanged_ = true;
        }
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
    // A new keymap empties the spare keycodes: those lent are mapped again
    // now, ahead of their next press.
    spares_.follow(layout_);
    spares_.remapEmptied([this](int keycode, const SpareKeycodes::Levels& levels) {
        spareMapper_->map(keycode, levels);
    });
    recordChanged_ = true;
}

void X11MouseAndKeyboard::followRepeatChanges() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        takeEvents();
        // A server that does not read would not answer either.
        if (!repeatChanged_ || closed_ || congested_) {
            return;
        }
        repeatChanged_ = false;
    }
    const std::optional<KeyRepeat> repeat = readKeyRepeat(connection_->display());
    std::lock_guard<std::mutex> lock(mutex_);
    if (repeat) {
        repeat_ = *repeat;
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
    XTestFakeKeyEvent(connection_->display(), static_cast<unsigned int>(keycode), down ? True : False, CurrentTime);
    sentKeys_[keycode] = down;
    recordChanged_ = true;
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
                XTestFakeKeyEvent(display, change.code, change.press ? True : False, CurrentTime);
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
            XTestFakeKeyEvent(display, static_cast<unsigned int>(key), down ? True : False, CurrentTime);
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
    if (keyboardEventType_ < 0 || (!press && !release)) {
        return true;
    }
    followLayoutChanges();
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
    if (keyboardEventType_ < 0) {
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
    // Another client's new keymap is read first (not while congested), and
    // clients that read it late have read it kReadAhead after its notice:
    // until then a key chosen by it could still be read by the old one.
    if (layoutChanged_) {
        return kWaitForTheServerMs;
    }
    const Clock::time_point now = Clock::now();
    if (now < keymapChangedAt_ + SpareKeycodes::kReadAhead) {
        return untilReady(keymapChangedAt_ + SpareKeycodes::kReadAhead, now);
    }
    // Asked ahead of the press, while an earlier character of the text may
    // still be down: its keys are free again by then.
    const CharacterKeystroke found = keystrokeFor(character, now, CharacterKeysFree::Yes);
    if (!found.keystroke) {
        return found.later ? kWaitForTheServerMs : 0;
    }
    if (found.readyAt <= now) {
        return 0;
    }
    // A mapping leaves now; the time clients take to read it runs from its
    // notice, which comes back once the server has made it.
    XFlush(connection_->display());
    if (found.readyAt == SpareKeycodes::kNotYetNoticed) {
        return kWaitForTheServerMs;
    }
    return untilReady(found.readyAt, now);
}

int X11MouseAndKeyboard::longestTypedPress() {
    followRepeatChanges();
    std::lock_guard<std::mutex> lock(mutex_);
    return longestPressWithoutRepeat(repeat_).value_or(kNoPressLimit);
}

X11MouseAndKeyboard::CharacterKeystroke X11MouseAndKeyboard::keystrokeFor(char32_t character, Clock::time_point now,
                                                                           CharacterKeysFree characterKeysFree) {
    const CharacterKeysyms keysyms = keysymsForCharacter(character);
    if (keysyms.count == 0) {
        return {};
    }
    KeyboardLayout::Keys held = wantedKeys_;
    if (characterKeysFree == CharacterKeysFree::Yes) {
        held &= ~(characterKeys_ & ~keyHolders_.held());
    }
    const std::uint8_t inEffect = lockedModifiers_ | layout_.modifiersHeldBy(held);
    if (const auto found = layout_.keystrokeFor(keysyms.all(), group_, inEffect, held | spares_.keycodes(),
                                                keysyms.capsLockChangesIt)) {
        return {found, false, now};
    }
    // A Return whose key is held (a binding holds Enter) goes out on the
    // keypad's Enter, which every client reads as a Return of its own. Not
    // on a spare keycode: Chromium reads what a key is from the keymap it
    // loaded last (at its start, or when a keymap was loaded anew) and a
    // later mapping only as text, through its input method; a Return is no
    // text there, so on a spare keycode it would read nothing.
    if (character == U'\r') {
        if (const auto found = layout_.keystrokeFor(kKeypadEnter, group_, inEffect, held | spares_.keycodes(), false)) {
            return {found, false, now};
        }
    }
    // A mapping cannot wait in the record of changes made while congested:
    // the character waits until the server reads again.
    if (congested_) {
        return {std::nullopt, true, now};
    }
    // The spare keycode types the character with the modifiers in effect,
    // and nothing is pressed with it (X11SpareKeyMapper.h): on both levels,
    // or under Caps Lock on the level those modifiers give.
    const Keysym keysym = keysyms.preferred();
    SpareKeycodes::Levels levels = {keysym, keysym};
    if (keysyms.capsLockChangesIt && (inEffect & LockMask) != 0) {
        levels = (inEffect & ShiftMask) != 0 ? SpareKeycodes::Levels{keysym, keysyms.otherLevel}
                                             : SpareKeycodes::Levels{keysyms.otherLevel, keysym};
    }
    const SpareKeycodes::Lending lending = spares_.lend(levels, now, held);
    if (lending.keycode == 0) {
        // Every spare keycode is held or still being read: one is free a
        // moment later (a layout without any has none ever).
        return {std::nullopt, spares_.keycodes().any(), now};
    }
    if (lending.mapNow) {
        spareMapper_->map(lending.keycode, levels);
        recordChanged_ = true;
    }
    return {KeyboardLayout::Keystroke{lending.keycode, false, false}, false, lending.readyAt};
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
    const CharacterKeystroke found = keystrokeFor(character, now, CharacterKeysFree::No);
    if (!found.keystroke) {
        return !found.later;
    }
    const KeyboardLayout::Keystroke* stroke = &*found.keystroke;
    if (stroke->withShift) {
        holdKey(layout_.shiftKey(), kTypingHolder, 1, 0);
    }
    if (stroke->withLevelThree) {
        holdKey(layout_.levelThreeKey(), kTypingHolder, 1, 0);
    }
    setCharacterKeyDown(stroke->keycode, true);
    if (releaseToo) {
        setCharacterKeyDown(stroke->keycode, false);
    }
    if (stroke->withLevelThree) {
        holdKey(layout_.levelThreeKey(), kTypingHolder, 0, 1);
    }
    if (stroke->withShift) {
        holdKey(layout_.shiftKey(), kTypingHolder, 0, 1);
    }
    spares_.pressed(stroke->keycode, now);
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
    spares_.giveBackUnused(unusedSince, held, [this](int keycode) {
        spareMapper_->map(keycode, {});
        recordChanged_ = true;
    });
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
        spares_.forEachLent([&](int keycode, const SpareKeycodes::Levels& levels) {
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
        anyLent = spares_.anyLent();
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
    if (spares_.anyLent()) {
        giveBackSpares(Clock::now() - SpareKeycodes::kKeptFor, wantedKeys_);
    }
    recordHolds();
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
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (closed_) {
            return;
        }
        closed_ = true;
        const bool undone = sentKeys_.any() || sentButtons_.any() || spares_.anyLent();
        releaseSent();
        keyHolders_.clear();
        buttonHolders_.clear();
        characterKeys_.reset();
        wantedKeys_.reset();
        wantedButtons_.reset();
        heldCharacters_ = {};
        // A spare keycode used moments ago goes back below.
        giveBackSpares(Clock::now() - SpareKeycodes::kReadAhead, {});
        if (!spares_.anyLent()) {
            // The record goes with what it records; a congested connection
            // may leave it behind, for the next start to find nothing held.
            record_->erase();
        }
        // A few requests, in the room a congested socket still has.
        XFlush(connection_->display());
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
    // A spare keycode used moments ago goes back at finishLetGoForStop.
    giveBackSpares(Clock::now() - SpareKeycodes::kReadAhead, {});
    congested_ = false;
    recordHolds(true);
    stopped_ = true;
    XFlush(connection_->display());
}

void X11MouseAndKeyboard::finishLetGoForStop() {
    // Also after a close whose own give-back is still on its way: the stop
    // would hold that up.
    giveBackSparesOnceRead();
}

void X11MouseAndKeyboard::giveBackSparesOnceRead() {
    Clock::time_point readBy;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if ((!stopped_ && !closed_) || !spares_.anyLent()) {
            return;
        }
        readBy = spares_.allReadBy();
    }
    // Without the lock: the senders go on meanwhile (and send nothing), and
    // a let-go on another thread returns at once.
    std::this_thread::sleep_until(readBy);
    std::lock_guard<std::mutex> lock(mutex_);
    if (!stopped_ && !closed_) {
        return;
    }
    giveBackSpares(Clock::time_point::max(), {});
    if (closed_) {
        record_->erase();
    } else {
        recordHolds(true);
    }
    XFlush(connection_->display());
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
    XFlush(connection_->display());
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
