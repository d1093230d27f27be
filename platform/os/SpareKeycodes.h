// Keycodes that no key of the layout uses, lent for the moment to the
// characters that no free key types. A keycode is mapped to the keysyms of
// its two levels (the character's, on both or, under Caps Lock, on the one
// that types it) when it is lent to them, and kept so for a while.
//
// Clients read a changed keyboard mapping some time after the server made the
// change: some (Chromium) only a good many milliseconds later, and until then
// read the keycode as it was. The server makes it only when it gets to the
// request (a server held by another client's grab, or busy, takes it late) and
// then tells every client that watches the mapping, this one too. So a keycode
// is pressed no sooner than kReadAhead after the notice of its last mapping
// came back (the caller maps it that far ahead of the press, or waits;
// mapNoticed counts the notices), and is lent to another character only once
// its key is up and its last use is that far behind. A use is every key event
// sent on the keycode, its release too: while a release waits (behind another
// client's grab, say) the server repeats the key, and a late reader reads each
// repeat with the mapping of its moment; and a key down, whoever holds it (a
// character of another text typed at the same time), goes up under the mapping
// of its release's moment. A use counts from the moment the server has taken
// it, as the caller learns (X11ServerMarks.h): one that waits in the caller's
// buffer (its thread held up on a busy machine) or unread in the server's
// socket (a busy server, another client's grab) counts as in use until then,
// however long that takes. For the same reason it is given back only once it
// has not been used for kKeptFor, or, at the close and at a stop of the
// process (letGo), once the server has taken the let-go and the uses before
// it, kReadAhead later (allReadBy); when all are lent, the one unused longest
// is lent anew. A notice of a change to one of the pool's keycodes that none
// of ours accounts for is another client's change.
//
// The caller changes the server's mapping as told. Allocates nothing.
#pragma once

#include <array>
#include <chrono>
#include <cstddef>
#include <cstdint>

#include "platform/os/KeyboardLayout.h"

namespace velkaro::os {

class SpareKeycodes {
public:
    using Clock = std::chrono::steady_clock;
    static constexpr std::size_t kMost = 16;
    static constexpr std::chrono::milliseconds kKeptFor{2000};
    static constexpr std::chrono::milliseconds kReadAhead{40};
    // The keysyms of a spare keycode's two levels.
    using Levels = std::array<Keysym, 2>;

    // Takes the layout's free keycodes, the highest first (the ones a real
    // keyboard is least likely to send). A keycode lent before stays lent
    // while the layout shows it mapped to its levels, or empty (a keymap
    // loaded anew emptied it: it must be mapped again, remapEmptied); one
    // that the layout maps otherwise is dropped (another client took it).
    void follow(const KeyboardLayout& layout);
    // Calls map(keycode, levels) for each lent keycode that a new keymap
    // emptied, at once rather than at its next use: a client that reads the
    // new keymap late then finds the character on it, also for a press that
    // came just before the new keymap.
    template <typename Map>
    void remapEmptied(Map map) {
        for (std::size_t i = 0; i < count_; ++i) {
            Slot& slot = slots_[i];
            if (slot.lent() && !slot.mapped) {
                slot.mapped = true;
                ++slot.unnoticedMappings;
                map(static_cast<int>(slot.keycode), slot.levels);
            }
        }
    }
    // The server noticed a change of one keycode's mapping at `now`: true
    // when it is one of ours (its time to be read starts then), false when
    // another client made it.
    bool mapNoticed(int keycode, Clock::time_point now);

    // What readyAt says until the notice of the mapping has come back.
    static constexpr Clock::time_point kNotYetNoticed = Clock::time_point::max();
    struct Lending {
        int keycode = 0;      // 0: none to lend now
        bool mapNow = false;  // the keycode must be mapped to the levels first
        // From then on a press of it reaches every client right.
        Clock::time_point readyAt = kNotYetNoticed;
    };
    // The keycode for `levels`: the one lent to them already and not
    // `held`, else a free one, else the one unused longest, of those whose
    // key is up and that were last used at least kReadAhead ago. Counts as a
    // use. (A caller that readies a character ahead of its press leaves out
    // of `held` the keys that will be up by then.)
    Lending lend(const Levels& levels, Clock::time_point now, const KeyboardLayout::Keys& held);
    // A key event (press or release, `down` or not) was sent on the keycode:
    // a use, which counts from the moment the server has taken it. Keycodes
    // outside the pool are no concern of it.
    void used(int keycode, bool down, Clock::time_point now);
    // What was used so far went to the server, followed by `mark`.
    void sent(std::uint32_t mark);
    // The server has taken everything up to `mark` (marks count up and wrap
    // around): the uses sent before it count from `now`.
    void taken(std::uint32_t mark, Clock::time_point now);
    // A use not sent yet, or not yet taken by the server.
    bool anyInFlight() const;
    bool anyUnsent() const;

    // Gives back each lent keycode that is not held and was last used
    // before `unusedSince`: giveBack(keycode) maps it to nothing.
    template <typename GiveBack>
    void giveBackUnused(Clock::time_point unusedSince, const KeyboardLayout::Keys& held, GiveBack giveBack) {
        for (std::size_t i = 0; i < count_; ++i) {
            Slot& slot = slots_[i];
            if (slot.lent() && !slot.busy() && slot.lastUse < unusedSince && !held[slot.keycode]) {
                giveBackSlot(slot, giveBack);
            }
        }
    }
    // A let-go (a stop of the process, the close) at `now` gives back every
    // keycode lent then, as soon as a client that reads late has read its
    // last use (giveBackLetGo); one used again before that goes back as any
    // other. The let-go itself counts as a use of each, from the moment the
    // server has taken it: a server held by another client's grab holds up
    // the clients' own look-ups too (a changed mapping is fetched anew), and
    // they read what came before the let-go only once it lets go.
    void letGo(Clock::time_point now);
    // Gives back each keycode that a let-go gives back, is not held, and
    // whose uses the server has all taken, the last kReadAhead before `now`.
    // One whose use the server has not taken stays lent, however long that
    // takes: given back, it could reach the server just after the use and
    // be read in its place.
    template <typename GiveBack>
    void giveBackLetGo(Clock::time_point now, const KeyboardLayout::Keys& held, GiveBack giveBack) {
        for (std::size_t i = 0; i < count_; ++i) {
            Slot& slot = slots_[i];
            if (slot.lent() && slot.letGo && !slot.busy() && now - slot.lastUse >= kReadAhead &&
                !held[slot.keycode]) {
                giveBackSlot(slot, giveBack);
            }
        }
    }
    bool anyLent() const;
    // When the last use of each keycode that a let-go gives back and whose
    // uses the server has taken is kReadAhead behind, so that a client that
    // reads it late has read it: giveBackLetGo gives them back then.
    // Clock::time_point::min() when there is none.
    Clock::time_point allReadBy() const;
    // Calls visit(keycode, levels) for each lent keycode.
    template <typename Visit>
    void forEachLent(Visit visit) const {
        for (std::size_t i = 0; i < count_; ++i) {
            if (slots_[i].lent()) visit(static_cast<int>(slots_[i].keycode), slots_[i].levels);
        }
    }
    // The keycodes this pool lends, lent or not.
    const KeyboardLayout::Keys& keycodes() const { return keycodes_; }

private:
    struct Slot {
        std::uint8_t keycode = 0;
        Levels levels{};  // no keysym: not lent
        bool mapped = true;  // false: a new keymap emptied it
        // Our mappings of it whose notice has not come back yet.
        std::uint16_t unnoticedMappings = 0;
        Clock::time_point lastUse;
        // Used since the last send, and the mark sent after its last use
        // until the server has taken it (0: none): in use meanwhile.
        bool unsent = false;
        std::uint32_t mark = 0;
        // Its key is down on the server (or its press on the way there).
        bool down = false;
        // A let-go gives it back once its last use is read.
        bool letGo = false;
        // When the notice of the last one came back.
        Clock::time_point noticedAt;
        bool lent() const { return levels[0] != 0; }
        bool inFlight() const { return unsent || mark != 0; }
        // In use: its key down, or a use of it still on its way.
        bool busy() const { return down || inFlight(); }
        Clock::time_point readyAt() const {
            return unnoticedMappings != 0 ? kNotYetNoticed : noticedAt + kReadAhead;
        }
    };
    template <typename GiveBack>
    void giveBackSlot(Slot& slot, GiveBack& giveBack) {
        slot.levels = {};
        slot.letGo = false;
        ++slot.unnoticedMappings;
        giveBack(static_cast<int>(slot.keycode));
    }
    Slot* slotOf(int keycode);

    std::array<Slot, kMost> slots_{};
    std::size_t count_ = 0;
    KeyboardLayout::Keys keycodes_;
};

}  // namespace velkaro::os
