// The typing half of the X11 output (X11MouseAndKeyboard.h): the keystroke
// that types a character of a text under the keyboard layout in use
// (KeyboardLayout.h: its group in use, Caps Lock, the modifiers of the keys
// held through the output), and for a character that no free key reaches so
// (the layout lacks it or has it only as a dead key, the modifiers in effect
// keep it out of reach, Caps Lock would change its case, or its key is held:
// by a binding, or by another text's character) a spare keycode mapped to it
// for the moment (SpareKeycodes.h, X11SpareKeyMapper.h). prepare maps it
// ahead of its press and tells how long to wait until the server has made
// the change and clients that read a changed mapping late have read it (a
// server held by another client's grab makes it late). A keycode of the pool
// that another client maps is left to it.
//
// It follows what the server tells through its keyboard extension: the group
// in use and the locks as they change, another client's change of the keymap
// (setxkbmap, xmodmap), after which a character waits until the new one is
// read and late readers have it too (a keymap loaded anew empties the spare
// keycodes, which are then mapped again before their next press), and the
// key repeat (xset r rate, xset r off), which bounds how long a typed key may
// stay down (X11KeyRepeat.h). A Return whose key is held takes the keypad's
// Enter while that is free (Chromium reads no Return on a spare keycode).
//
// The output owns the lock and presses the keystrokes: every call runs with
// that lock held, but readKeyboard (round trips). Allocates nothing per
// character.
#pragma once

#include <cstdint>
#include <optional>

#include "platform/os/KeyboardLayout.h"
#include "platform/os/SpareKeycodes.h"
#include "platform/os/X11KeyRepeat.h"
#include "platform/os/X11KeyboardLayout.h"

struct _XDisplay;
union _XEvent;

namespace velkaro::os {

class X11SpareKeyMapper;

class X11TypedCharacters {
public:
    using Clock = SpareKeycodes::Clock;
    using Keys = KeyboardLayout::Keys;
    // What prepare asks a caller to wait, each time it asks, while the
    // server has not yet made (or told of) a change the character waits for.
    static constexpr int kWaitForTheServerMs = 5;

    // Selects the keyboard extension's events on the connection and reads
    // the layout, the keyboard state and the key repeat (round trips). The
    // spare keycodes are mapped through `mapper`, which outlives this object.
    X11TypedCharacters(_XDisplay* display, X11SpareKeyMapper& mapper);

    // The server has the keyboard extension: characters can be typed.
    bool available() const { return eventType_ >= 0; }

    // Takes an event of the keyboard mapping or of the keyboard extension;
    // others change nothing. True when another client changed the keyboard
    // mapping: a keysym may be on another keycode now.
    bool takeEvent(const _XEvent& event);

    // Another client changed the layout since it was read: true once, and
    // the caller reads it (readKeyboard) and hands it to followKeyboard.
    bool takeLayoutChange();
    struct Keyboard {
        KeyboardLayout layout;
        KeyboardState state;
    };
    // Round trips, without the output's lock.
    static Keyboard readKeyboard(_XDisplay* display);
    // Lent spare keycodes that a keymap loaded anew emptied are mapped again
    // at once, ahead of their next press.
    void followKeyboard(Keyboard keyboard);
    // Likewise for the key repeat's delay (readKeyRepeat, X11KeyRepeat.h).
    bool takeRepeatChange();
    void followRepeat(const KeyRepeat& repeat) { repeat_ = repeat; }
    // How long a typed key may stay down before the server repeats it (none:
    // no limit).
    std::optional<int> longestPress() const { return longestPressWithoutRepeat(repeat_); }

    struct CharacterKeystroke {
        std::optional<KeyboardLayout::Keystroke> keystroke;  // none: not now
        // None now, but a moment later: the connection is congested, or
        // every spare keycode is busy.
        bool later = false;
        // When a press of it reaches every client right
        // (SpareKeycodes::kNotYetNoticed: once the server has told).
        Clock::time_point readyAt;
        // A spare keycode was mapped for it (sent, not flushed).
        bool mapped = false;
    };
    // The keystroke that types the character with the keys `held` down, with
    // a spare keycode lent (and mapped) when no free key types it; none
    // mapped while the connection is `congested`. Counts as a use of it.
    CharacterKeystroke keystrokeFor(char32_t character, Clock::time_point now, const Keys& held, bool congested);
    // Readies the character ahead of its press with the keys `held` down
    // then: the milliseconds until a press of it reaches every client right,
    // 0 for at once. A mapping it needs is sent (flushed) at once; `mapped`
    // tells of it.
    int prepare(char32_t character, Clock::time_point now, const Keys& held, bool congested, bool& mapped);
    // A key event was sent on a spare keycode; the use counts from the
    // moment the server has taken it (SpareKeycodes::used, sent, taken).
    void used(int keycode, bool down, Clock::time_point now) { spares_.used(keycode, down, now); }
    // The uses so far went to the server, followed by `mark`
    // (X11ServerMarks.h); the server has taken everything up to `mark`.
    void sent(std::uint32_t mark) { spares_.sent(mark); }
    void taken(std::uint32_t mark, Clock::time_point now) { spares_.taken(mark, now); }

    // The keys that give the modifiers a keystroke needs.
    int shiftKey() const { return layout_.shiftKey(); }
    int levelThreeKey() const { return layout_.levelThreeKey(); }

    // The spare keycodes, and giving back (mapping to nothing) those not
    // held and unused since `unusedSince`: true when any went back.
    const SpareKeycodes& spares() const { return spares_; }
    bool giveBackSpares(Clock::time_point unusedSince, const Keys& held);
    // A let-go (a stop, the close) at `now` gives back every spare keycode
    // lent then once the server has taken the let-go and its uses before it,
    // kReadAhead later, unless held or used again (SpareKeycodes::letGo,
    // giveBackLetGo): true when any went back.
    void letGoSpares(Clock::time_point now) { spares_.letGo(now); }
    bool giveBackLetGo(Clock::time_point now, const Keys& held);

private:
    // A change of the keyboard mapping is one of a spare keycode (ours).
    bool isSpareKeycodeChange(int firstKeycode, int count) const;

    _XDisplay* display_;
    X11SpareKeyMapper& mapper_;
    // The event type of the keyboard extension; -1: the server has none (no
    // character is typed).
    int eventType_ = -1;
    // The device id of the core keyboard.
    int coreKeyboard_ = -1;
    KeyboardLayout layout_;
    int group_ = 0;
    std::uint8_t lockedModifiers_ = 0;
    // Another client changed the layout since it was read, last when.
    bool layoutChanged_ = false;
    Clock::time_point keymapChangedAt_;
    // The server's key repeat; off where the server has no keyboard
    // extension. Its delay changed since it was read.
    KeyRepeat repeat_;
    bool repeatChanged_ = false;
    SpareKeycodes spares_;
};

}  // namespace velkaro::os
