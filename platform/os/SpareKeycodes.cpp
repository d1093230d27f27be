/*
 * Keeps up to kMost spare keycodes, each with the levels lent to it and the state deciding when it
 * may be pressed, lent anew or given back. follow rebuilds the slots from a layout, and lend picks
 * one and counts a mapping that mapNoticed counts back. used, sent and taken carry each use
 * through a mark until the server takes it.
 */
#include "platform/os/SpareKeycodes.h"

#include <algorithm>

namespace velkaro::os {

void SpareKeycodes::follow(const KeyboardLayout& layout) {
    std::array<Slot, kMost> kept{};
    std::size_t keptCount = 0;
    for (std::size_t i = 0; i < count_; ++i) {
        Slot slot = slots_[i];
        if (slot.lent() && layout.hasOnlyLevels(slot.keycode, slot.levels)) {
            kept[keptCount++] = slot;
        } else if (layout.isEmpty(slot.keycode)) {
            // A lent keycode found empty is marked unmapped, for remapEmptied or lend to map
            // again; a free one counts as mapped.
            slot.mapped = !slot.lent();
            kept[keptCount++] = slot;
        }
    }
    keycodes_.reset();
    for (std::size_t i = 0; i < keptCount; ++i) keycodes_[kept[i].keycode] = true;
    // Fills the places left from the highest keycode down, never keycode 0 or one already kept.
    for (int keycode = KeyboardLayout::kKeycodes - 1; keycode > 0 && keptCount < kMost; --keycode) {
        if (!keycodes_[static_cast<std::size_t>(keycode)] && layout.isEmpty(keycode)) {
            Slot free;
            free.keycode = static_cast<std::uint8_t>(keycode);
            kept[keptCount++] = free;
            keycodes_[static_cast<std::size_t>(keycode)] = true;
        }
    }
    slots_ = kept;
    count_ = keptCount;
}

SpareKeycodes::Lending SpareKeycodes::lend(const Levels& levels, Clock::time_point now,
                                           const KeyboardLayout::Keys& held) {
    // E.g. a free slot beats one lent and idle 3 s; of two lent slots idle 3 s and 1 s, the 3 s
    // one wins.
    Slot* chosen = nullptr;
    for (std::size_t i = 0; i < count_; ++i) {
        Slot& slot = slots_[i];
        // A held keycode is never pressed again: its release would let go
        // of the other press too.
        if (held[slot.keycode]) continue;
        if (slot.levels == levels) {
            slot.lastUse = now;
            slot.letGo = false;
            if (!slot.mapped) {
                slot.mapped = true;
                ++slot.unnoticedMappings;
                return {slot.keycode, true, kNotYetNoticed};
            }
            // Ready kReadAhead after the last notice, or kNotYetNoticed while a mapping of it is
            // unnoticed.
            return {slot.keycode, false, slot.readyAt()};
        }
        // Lent to another character that is still being typed (its key down,
        // from any text), or was typed too recently for a late reader to
        // have finished with it.
        if (slot.lent() && (slot.busy() || now - slot.lastUse < kReadAhead)) continue;
        // A free one before any lent one; of the lent ones, the one unused
        // longest.
        if (chosen == nullptr || (chosen->lent() && (!slot.lent() || slot.lastUse < chosen->lastUse))) {
            chosen = &slot;
        }
    }
    if (chosen == nullptr) return {};
    chosen->levels = levels;
    chosen->mapped = true;
    chosen->lastUse = now;
    chosen->letGo = false;
    ++chosen->unnoticedMappings;
    return {chosen->keycode, true, kNotYetNoticed};
}

bool SpareKeycodes::mapNoticed(int keycode, Clock::time_point now) {
    Slot* slot = slotOf(keycode);
    if (slot == nullptr || slot->unnoticedMappings == 0) return false;
    // Only the notice that brings the count to zero sets noticedAt, so readiness counts from the
    // last of several quick remaps.
    if (--slot->unnoticedMappings == 0) slot->noticedAt = now;
    return true;
}

void SpareKeycodes::used(int keycode, bool down, Clock::time_point now) {
    if (Slot* slot = slotOf(keycode)) {
        slot->down = down;
        slot->lastUse = now;
        // Busy until taken() clears the mark sent after it and moves lastUse again.
        slot->unsent = true;
        slot->letGo = false;
    }
}

void SpareKeycodes::sent(std::uint32_t mark) {
    for (std::size_t i = 0; i < count_; ++i) {
        Slot& slot = slots_[i];
        if (slot.unsent) {
            slot.mark = mark;
            slot.unsent = false;
        }
    }
}

void SpareKeycodes::taken(std::uint32_t mark, Clock::time_point now) {
    for (std::size_t i = 0; i < count_; ++i) {
        Slot& slot = slots_[i];
        // Wrap-safe order: with slot.mark 0xFFFFFFFE and mark 2 the difference is 4, non-negative,
        // so it counts as taken; a mark of 0 means none.
        if (slot.mark != 0 && static_cast<std::int32_t>(mark - slot.mark) >= 0) {
            slot.lastUse = now;
            slot.mark = 0;
        }
    }
}

bool SpareKeycodes::anyInFlight() const {
    for (std::size_t i = 0; i < count_; ++i) {
        if (slots_[i].inFlight()) return true;
    }
    return false;
}

bool SpareKeycodes::anyUnsent() const {
    for (std::size_t i = 0; i < count_; ++i) {
        if (slots_[i].unsent) return true;
    }
    return false;
}

void SpareKeycodes::letGo(Clock::time_point now) {
    for (std::size_t i = 0; i < count_; ++i) {
        Slot& slot = slots_[i];
        if (slot.lent()) {
            slot.letGo = true;
            slot.lastUse = now;
            // The let-go counts as a use: it must be sent and taken before giveBackLetGo or
            // allReadBy count it.
            slot.unsent = true;
        }
    }
}

SpareKeycodes::Slot* SpareKeycodes::slotOf(int keycode) {
    for (std::size_t i = 0; i < count_; ++i) {
        if (slots_[i].keycode == keycode) return &slots_[i];
    }
    return nullptr;
}

bool SpareKeycodes::anyLent() const {
    for (std::size_t i = 0; i < count_; ++i) {
        if (slots_[i].lent()) return true;
    }
    return false;
}

SpareKeycodes::Clock::time_point SpareKeycodes::allReadBy() const {
    Clock::time_point readBy = Clock::time_point::min();
    for (std::size_t i = 0; i < count_; ++i) {
        const Slot& slot = slots_[i];
        // Busy slots are left out until their uses are taken, so the result can move later. E.g.
        // lastUse 100 ms and 130 ms give 170 ms.
        if (slot.lent() && slot.letGo && !slot.busy()) readBy = std::max(readBy, slot.lastUse + kReadAhead);
    }
    return readBy;
}

}  // namespace velkaro::os
