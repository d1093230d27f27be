#include "platform/os/SpareKeycodes.h"

namespace velkaro::os {

void SpareKeycodes::follow(const KeyboardLayout& layout) {
    std::array<Slot, kMost> kept{};
    std::size_t keptCount = 0;
    for (std::size_t i = 0; i < count_; ++i) {
        // A lent keycode that the layout shows empty was read before it was
        // mapped, or was emptied by a new layout: giving it back harms
        // neither. One that the layout maps otherwise is another client's.
        const Slot& slot = slots_[i];
        if (layout.isEmpty(slot.keycode) || (slot.lent() && layout.hasOnlyLevels(slot.keycode, slot.levels))) {
            kept[keptCount++] = slot;
        }
    }
    keycodes_.reset();
    for (std::size_t i = 0; i < keptCount; ++i) keycodes_[kept[i].keycode] = true;
    for (int keycode = KeyboardLayout::kKeycodes - 1; keycode > 0 && keptCount < kMost; --keycode) {
        if (!keycodes_[static_cast<std::size_t>(keycode)] && layout.isEmpty(keycode)) {
            kept[keptCount++] = Slot{static_cast<std::uint8_t>(keycode), {}, {}};
            keycodes_[static_cast<std::size_t>(keycode)] = true;
        }
    }
    slots_ = kept;
    count_ = keptCount;
}

SpareKeycodes::Lending SpareKeycodes::lend(const Levels& levels, Clock::time_point now,
                                           const KeyboardLayout::Keys& held) {
    Slot* chosen = nullptr;
    for (std::size_t i = 0; i < count_; ++i) {
        Slot& slot = slots_[i];
        // A held keycode is never pressed again: its release would let go
        // of the other press too.
        if (held[slot.keycode]) continue;
        if (slot.levels == levels) {
            slot.lastUse = now;
            return {slot.keycode, false};
        }
        // A free one before any lent one; of the lent ones, the one unused
        // longest.
        if (chosen == nullptr || (chosen->lent() && (!slot.lent() || slot.lastUse < chosen->lastUse))) {
            chosen = &slot;
        }
    }
    if (chosen == nullptr) return {};
    chosen->levels = levels;
    chosen->lastUse = now;
    return {chosen->keycode, true};
}

bool SpareKeycodes::anyLent() const {
    for (std::size_t i = 0; i < count_; ++i) {
        if (slots_[i].lent()) return true;
    }
    return false;
}

}  // namespace velkaro::os
