// Keycodes that no key of the layout uses, lent for the moment to the
// characters that no key types. A keycode is mapped to the character's
// keysyms (those of its two levels) when it is lent to them, and kept so for
// a while: a client reads a changed keyboard mapping only when it next looks
// a key up, and a mapping given back at once would be read empty. A keycode is given back once it
// has not been used for kKeptFor, or at the close; when all are lent, the
// one unused longest is lent anew. The caller changes the server's mapping
// as told. Allocates nothing.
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
    // The keysyms of a spare keycode's two levels.
    using Levels = std::array<Keysym, 2>;

    // Takes the layout's free keycodes, the highest first (the ones a real
    // keyboard is least likely to send). A keycode lent before stays lent
    // unless the layout maps it to something else (another client took it).
    void follow(const KeyboardLayout& layout);

    struct Lending {
        int keycode = 0;      // 0: none to lend
        bool mapNow = false;  // the keycode must be mapped to the keysyms first
    };
    // The keycode for `levels`: the one lent to them already, else a free
    // one, else the one unused longest that is not held.
    Lending lend(const Levels& levels, Clock::time_point now, const KeyboardLayout::Keys& held);

    // Gives back each lent keycode that is not held and was last lent
    // before `unusedSince`: giveBack(keycode) maps it to nothing.
    template <typename GiveBack>
    void giveBackUnused(Clock::time_point unusedSince, const KeyboardLayout::Keys& held, GiveBack giveBack) {
        for (std::size_t i = 0; i < count_; ++i) {
            Slot& slot = slots_[i];
            if (slot.lent() && slot.lastUse < unusedSince && !held[slot.keycode]) {
                slot.levels = {};
                giveBack(static_cast<int>(slot.keycode));
            }
        }
    }
    bool anyLent() const;
    // The keycodes this pool lends, lent or not.
    const KeyboardLayout::Keys& keycodes() const { return keycodes_; }

private:
    struct Slot {
        std::uint8_t keycode = 0;
        Levels levels{};  // no keysym: not lent
        Clock::time_point lastUse;
        bool lent() const { return levels[0] != 0; }
    };
    std::array<Slot, kMost> slots_{};
    std::size_t count_ = 0;
    KeyboardLayout::Keys keycodes_;
};

}  // namespace velkaro::os
