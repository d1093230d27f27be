#include "platform/os/X11TypedCharacters.h"

#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/keysym.h>

#include <algorithm>
#include <array>
#include <chrono>

#include "platform/os/CharacterKeysyms.h"
#include "platform/os/X11SpareKeyMapper.h"

namespace velkaro::os {
namespace {

// The keypad's Enter, for a Return whose own key is held.
constexpr std::array<Keysym, 1> kKeypadEnter = {XK_KP_Enter};

// The milliseconds from `now` to `readyAt`, rounded up: a press at the
// returned time is never early.
int untilReady(X11TypedCharacters::Clock::time_point readyAt, X11TypedCharacters::Clock::time_point now) {
    return static_cast<int>(std::chrono::ceil<std::chrono::milliseconds>(readyAt - now).count());
}

}  // namespace

X11TypedCharacters::X11TypedCharacters(Display* display, X11SpareKeyMapper& mapper)
    : display_(display), mapper_(mapper) {
    int opcode = 0;
    int errorBase = 0;
    int major = XkbMajorVersion;
    int minor = XkbMinorVersion;
    if (!XkbQueryExtension(display, &opcode, &eventType_, &errorBase, &major, &minor)) {
        eventType_ = -1;
        return;
    }
    // A new layout (setxkbmap), a changed mapping, a change of group or of
    // the locks come as events from now on.
    constexpr unsigned long kLayoutEvents = XkbNewKeyboardNotifyMask | XkbMapNotifyMask;
    XkbSelectEvents(display, XkbUseCoreKbd, kLayoutEvents, kLayoutEvents);
    constexpr unsigned long kStateChanges = XkbGroupStateMask | XkbModifierLockMask;
    XkbSelectEventDetails(display, XkbUseCoreKbd, XkbStateNotify, kStateChanges, kStateChanges);
    // Key repeat turned on or off, or its delay changed.
    constexpr unsigned long kRepeatChanges = XkbRepeatKeysMask | XkbControlsEnabledMask;
    XkbSelectEventDetails(display, XkbUseCoreKbd, XkbControlsNotify, kRepeatChanges, kRepeatChanges);
    // The server tells of a mapping change on each keyboard it applies to:
    // the core keyboard's notices are the ones to count.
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
}

bool X11TypedCharacters::takeEvent(const XEvent& event) {
    if (event.type == MappingNotify) {
        // A spare keycode mapped or given back changes no key looked up by
        // its keysym.
        return event.xmapping.request != MappingPointer &&
               !isSpareKeycodeChange(event.xmapping.first_keycode, event.xmapping.count);
    }
    if (eventType_ < 0 || event.type != eventType_) {
        return false;
    }
    const auto& keyboard = reinterpret_cast<const XkbEvent&>(event);
    switch (keyboard.any.xkb_type) {
    case XkbStateNotify:
        group_ = keyboard.state.group;
        lockedModifiers_ = static_cast<std::uint8_t>(keyboard.state.locked_mods);
        return false;
    case XkbMapNotify:
        // The same change told of the other keyboards (XTest's own, the
        // devices behind the core one).
        if (coreKeyboard_ >= 0 && keyboard.map.device != coreKeyboard_) {
            return false;
        }
        // A spare keycode mapped or given back by us: from now on clients
        // read it. Another client's change of one is theirs to keep.
        if (isSpareKeycodeChange(keyboard.map.first_key_sym, keyboard.map.num_key_syms) &&
            spares_.mapNoticed(keyboard.map.first_key_sym, Clock::now())) {
            return false;
        }
        [[fallthrough]];
    case XkbNewKeyboardNotify:
        // Read by the next character, outside the lock; the look-up by
        // keysym takes it too.
        layoutChanged_ = true;
        keymapChangedAt_ = Clock::now();
        return true;
    case XkbControlsNotify:
        // On or off comes with the event, a new delay only with an answer:
        // read by the next typed press, outside the lock.
        repeat_.on = (keyboard.ctrls.enabled_ctrls & XkbRepeatKeysMask) != 0;
        if ((keyboard.ctrls.changed_ctrls & XkbRepeatKeysMask) != 0) {
            repeatChanged_ = true;
        }
        return false;
    default:
        return false;
    }
}

bool X11TypedCharacters::isSpareKeycodeChange(int firstKeycode, int count) const {
    return count == 1 && firstKeycode >= 0 && firstKeycode < KeyboardLayout::kKeycodes &&
           spares_.keycodes()[static_cast<std::size_t>(firstKeycode)];
}

bool X11TypedCharacters::takeLayoutChange() {
    const bool changed = layoutChanged_;
    layoutChanged_ = false;
    return changed;
}

X11TypedCharacters::Keyboard X11TypedCharacters::readKeyboard(Display* display) {
    return {readKeyboardLayout(display), readKeyboardState(display)};
}

void X11TypedCharacters::followKeyboard(Keyboard keyboard) {
    layout_ = std::move(keyboard.layout);
    group_ = keyboard.state.group;
    lockedModifiers_ = keyboard.state.lockedModifiers;
    // A new keymap empties the spare keycodes: those lent are mapped again
    // now, ahead of their next press.
    spares_.follow(layout_);
    spares_.remapEmptied([this](int keycode, const SpareKeycodes::Levels& levels) { mapper_.map(keycode, levels); });
}

bool X11TypedCharacters::takeRepeatChange() {
    const bool changed = repeatChanged_;
    repeatChanged_ = false;
    return changed;
}

X11TypedCharacters::CharacterKeystroke X11TypedCharacters::keystrokeFor(char32_t character, Clock::time_point now,
                                                                         const Keys& held, bool congested) {
    const CharacterKeysyms keysyms = keysymsForCharacter(character);
    if (keysyms.count == 0) {
        return {};
    }
    const std::uint8_t inEffect = lockedModifiers_ | layout_.modifiersHeldBy(held);
    // Clients that read another client's new keymap late have it only a
    // while after its notice: until then a key chosen by it may read as the
    // old one gave it.
    const Clock::time_point keymapRead = std::max(now, keymapChangedAt_ + SpareKeycodes::kReadAhead);
    if (const auto found = layout_.keystrokeFor(keysyms.all(), group_, inEffect, held | spares_.keycodes(),
                                                keysyms.capsLockChangesIt)) {
        return {found, false, keymapRead};
    }
    // A Return whose key is held (a binding holds Enter) goes out on the
    // keypad's Enter, which every client reads as a Return of its own. Not
    // on a spare keycode: Chromium reads what a key is from the keymap it
    // loaded last (at its start, or when a keymap was loaded anew) and a
    // later mapping only as text, through its input method; a Return is no
    // text there, so on a spare keycode it would read nothing.
    if (character == U'\r') {
        if (const auto found = layout_.keystrokeFor(kKeypadEnter, group_, inEffect, held | spares_.keycodes(), false)) {
            return {found, false, keymapRead};
        }
    }
    // A mapping cannot wait in the output's record of changes made while
    // congested: the character waits until the server reads again.
    if (congested) {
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
        mapper_.map(lending.keycode, levels);
    }
    return {KeyboardLayout::Keystroke{lending.keycode, false, false}, false, std::max(lending.readyAt, keymapRead),
            lending.mapNow};
}

int X11TypedCharacters::prepare(char32_t character, Clock::time_point now, const Keys& held, bool congested,
                                bool& mapped) {
    mapped = false;
    // Another client's new keymap is read first (not while congested), and
    // clients that read it late have read it kReadAhead after its notice:
    // until then a key chosen by it could still be read by the old one.
    if (layoutChanged_) {
        return kWaitForTheServerMs;
    }
    if (now < keymapChangedAt_ + SpareKeycodes::kReadAhead) {
        return untilReady(keymapChangedAt_ + SpareKeycodes::kReadAhead, now);
    }
    const CharacterKeystroke found = keystrokeFor(character, now, held, congested);
    mapped = found.mapped;
    if (!found.keystroke) {
        return found.later ? kWaitForTheServerMs : 0;
    }
    if (found.readyAt <= now) {
        return 0;
    }
    // A mapping leaves now; the time clients take to read it runs from its
    // notice, which comes back once the server has made it.
    XFlush(display_);
    if (found.readyAt == SpareKeycodes::kNotYetNoticed) {
        return kWaitForTheServerMs;
    }
    return untilReady(found.readyAt, now);
}

bool X11TypedCharacters::giveBackSpares(Clock::time_point unusedSince, const Keys& held) {
    bool any = false;
    spares_.giveBackUnused(unusedSince, held, [&](int keycode) {
        mapper_.map(keycode, {});
        any = true;
    });
    return any;
}

bool X11TypedCharacters::giveBackLetGo(Clock::time_point now, const Keys& held) {
    bool any = false;
    spares_.giveBackLetGo(now, held, [&](int keycode) {
        mapper_.map(keycode, {});
        any = true;
    });
    return any;
}

}  // namespace velkaro::os
