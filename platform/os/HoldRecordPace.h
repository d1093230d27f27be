// When the record of what an output holds (X11HoldRecord.h) is written, and
// what it names. Each write is a property change on the root window, which
// every client that watches the root hears of (window managers, panels): a
// key that a game toggles every 10 ms must not wake them all 100 times a
// second. So the record names what is held now and what was held lately: a
// key, button or spare keycode stays named for kNamedLately to twice that
// after its last hold. It is written at once when something not named yet
// is held, unless the last write is less than kLeastGap ago (then at the end
// of that gap), and written smaller only once a period of kNamedLately, for
// what was held in that period. A record that names more than is held is
// harmless: the next start lets go only of keys that are down.
//
// The caller tells what is held when it changes and asks once per tick
// whether a write is due. Allocates nothing.
#pragma once

#include <array>
#include <bitset>
#include <chrono>
#include <cstddef>

#include "platform/os/KeyboardLayout.h"
#include "platform/os/SpareKeycodes.h"

namespace velkaro::os {

class HoldRecordPace {
public:
    using Clock = std::chrono::steady_clock;
    static constexpr std::chrono::milliseconds kLeastGap{50};
    static constexpr std::chrono::milliseconds kNamedLately{1000};

    // A spare keycode and the keysyms of its levels.
    struct Spare {
        int keycode = 0;
        SpareKeycodes::Levels levels{};
        friend bool operator==(const Spare&, const Spare&) = default;
    };
    // Keys (X keycodes), buttons (X buttons 1 to 9) and the spare keycodes
    // mapped.
    struct Holds {
        KeyboardLayout::Keys keys;
        std::bitset<10> buttons;
        std::array<Spare, SpareKeycodes::kMost> spares{};
        std::size_t spareCount = 0;

        bool any() const { return keys.any() || buttons.any() || spareCount > 0; }
        bool hasSpare(const Spare& spare) const;
    };

    // What is held now; called when it changed.
    void hold(const Holds& now);
    // What the record is to say, when it is to be written now; null when it
    // stays as it is.
    const Holds* due(Clock::time_point now);
    // What the record is to say when it must say what is held now at once
    // (a stop of the process, the output's end).
    const Holds& exact(Clock::time_point now);

private:
    void written(Clock::time_point now);
    void startPeriod(Clock::time_point now);

    Holds now_;
    // What the record on the display says.
    Holds named_;
    // The keys and buttons held since the period began.
    KeyboardLayout::Keys lateKeys_;
    std::bitset<10> lateButtons_;
    // Something held is not named.
    bool unnamed_ = false;
    Clock::time_point lastWrite_{};
    Clock::time_point periodStart_{};
};

}  // namespace velkaro::os
