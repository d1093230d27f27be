// Who holds each key (or pointer button) down through the output. Several
// callers may hold one key at once (a crouch key held while a combination
// presses and releases the same Ctrl, a text typing the letter that a key
// action holds): the key goes down when its first holder presses it and up
// when its last holder lets go, so that no caller undoes another's hold.
//
// A holder is whoever names itself so (the engine's action that presses the
// key); a second press by the same holder adds nothing, so a holder that
// presses twice and releases once lets go. A release by a caller that does
// not hold the key lets go of every hold: that is a release-only action,
// made to lift a key that another one holds. Callers that name no holder
// share the holder kNoHolder. A key holds at most kMostHolders at once; a
// further holder's press is not recorded (the key is down anyway).
//
// Allocates nothing.
#pragma once

#include <array>
#include <bitset>
#include <cstddef>
#include <cstdint>

#include "platform/tavrin_utils/mouseAndKeyboard.h"

namespace velkaro::os {

template <std::size_t Codes>
class KeyHolders {
public:
    using Holder = tavrinUtils::Holder;
    static constexpr std::size_t kMostHolders = 8;

    // True when the key was held by nobody before: it must go down now.
    bool press(std::size_t code, Holder holder) {
        if (code >= Codes) return false;
        Key& key = keys_[code];
        for (std::uint8_t i = 0; i < key.count; ++i) {
            if (key.holders[i] == holder) return false;
        }
        const bool first = key.count == 0;
        if (key.count < kMostHolders) key.holders[key.count++] = holder;
        held_[code] = true;
        return first;
    }

    // True when the key was held and is held by nobody now: it must go up.
    bool release(std::size_t code, Holder holder) {
        if (code >= Codes || keys_[code].count == 0) return false;
        Key& key = keys_[code];
        std::uint8_t i = 0;
        while (i < key.count && key.holders[i] != holder) ++i;
        if (i == key.count) {
            key.count = 0;  // a release-only caller lifts every hold
        } else {
            key.holders[i] = key.holders[--key.count];
        }
        held_[code] = key.count != 0;
        return key.count == 0;
    }

    bool holds(std::size_t code) const { return code < Codes && held_[code]; }
    // The codes held by anyone.
    const std::bitset<Codes>& held() const { return held_; }
    void clear() {
        keys_ = {};
        held_.reset();
    }

private:
    struct Key {
        std::array<Holder, kMostHolders> holders{};
        std::uint8_t count = 0;
    };
    std::array<Key, Codes> keys_{};
    std::bitset<Codes> held_;
};

}  // namespace velkaro::os
