// Keycodes that no key of the layout uses, lent for the moment to the
// characters that no free key types. A keycode is mapped to the character's
// keysym when it is lent to it, and kept so for a while.
//
// Clients read a changed keyboard mapping some time after the change: some
// (Chromium) only a good many milliseconds later, and until then read the
// keycode as it was. So a keycode is pressed no sooner than kReadAhead after
// it was mapped (the caller maps it that far ahead of the press, or waits),
// and is lent to another character only once its last use is that far
// behind. For the same reason it is given back only once it has not been
// used for kKeptFor, or at the close; when all are lent, the one unused
// longest is lent anew.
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
    static constexpr std::chrono::milliseconds kReadAhead{30};

    // Takes the layout's free keycodes, the highest first (the ones a real
    // keyboard is least likely to send). A keycode lent before stays lent
    // while the layout shows it mapped to its keysym (on both levels); one
    // that a new layout left empty is free again (it must be mapped anew
    // before its next press); one that the layout maps otherwise is dropped
    // (another client took it).
    void follow(const KeyboardLayout& layout);

    struct Lending {
        int keycode = 0;      // 0: none to lend now
        bool mapNow = false;  // the keycode must be mapped to the keysym first
        // From then on a press of it reaches every client right.
        Clock::time_point readyAt;
    };
    // The keycode for `keysym`: the one lent to it already, else a free one,
    // else the one unused longest, of those that are not held and were last
    // used at least kReadAhead ago. Counts as a use.
    Lending lend(Keysym keysym, Clock::time_point now, const KeyboardLayout::Keys& held);
    // The keycode was pressed: a use.
    void pressed(int keycode, Clock::time_point now);

    // Gives back each lent keycode that is not held and was last used
    // before `unusedSince`: giveBack(keycode) maps it to nothing.
    template <typename GiveBack>
    void giveBackUnused(Clock::time_point unusedSince, const KeyboardLayout::Keys& held, GiveBack giveBack) {
        for (std::size_t i = 0; i < count_; ++i) {
            Slot& slot = slots_[i];
            if (slot.lent() && slot.lastUse < unusedSince && !held[slot.keycode]) {
                slot.keysym = 0;
                giveBack(static_cast<int>(slot.keycode));
            }
        }
    }
    bool anyLent() const;
    // Calls visit(keycode, keysym) for each lent keycode.
    template <typename Visit>
    void forEachLent(Visit visit) const {
        for (std::size_t i = 0; i < count_; ++i) {
            if (slots_[i].lent()) visit(static_cast<int>(slots_[i].keycode), slots_[i].keysym);
        }
    }
    // The keycodes this pool lends, lent or not.
    const KeyboardLayout::Keys& keycodes() const { return keycodes_; }

private:
    struct Slot {
        std::uint8_t keycode = 0;
        Keysym keysym = 0;  // 0: not lent
        Clock::time_point lastUse;
        Clock::time_point mappedAt;
        bool lent() const { return keysym != 0; }
    };
    Slot* slotOf(int keycode);

    std::array<Slot, kMost> slots_{};
    std::size_t count_ = 0;
    KeyboardLayout::Keys keycodes_;
};

}  // namespace velkaro::os
