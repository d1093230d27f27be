// Who holds each key (or pointer button) down through the output. Several
// callers may hold one key at once (a crouch key held while a combination
// presses and releases the same Ctrl, a text typing the letter that a key
// action holds): the key goes down when its first holder presses it and up
// when its last holder lets go, so that no caller undoes another's hold.
//
// A holder is whoever names itself so (the engine's action that presses the
// key); a second press by the same holder adds nothing, so a holder that
// presses twice and releases once lets go. A release by a caller that does
// not hold the key changes nothing (a binding that let go of a button held
// since before its game started, an action reset that never pressed): only
// a release by kEveryHolder, a release-only action's, lets go of every hold.
// Callers that name no holder share the holder kNoHolder. Any number of
// holders may hold a key.
//
// Allocates only when more holds are held at once than ever before beyond
// kReservedHolds: a release keeps the room.
#pragma once

#include <algorithm>
#include <bitset>
#include <cstddef>
#include <vector>

#include "platform/tavrin_utils/mouseAndKeyboard.h"

namespace velkaro::os {

template <std::size_t Codes>
class KeyHolders {
public:
    using Holder = tavrinUtils::Holder;
    // Holds of all keys together that fit without allocating.
    static constexpr std::size_t kReservedHolds = 64;

    KeyHolders() { holds_.reserve(kReservedHolds); }

    // True when the key was held by nobody before: it must go down now.
    bool press(std::size_t code, Holder holder) {
        if (code >= Codes) return false;
        if (std::find(holds_.begin(), holds_.end(), Hold{code, holder}) != holds_.end()) return false;
        holds_.push_back(Hold{code, holder});
        const bool first = !held_[code];
        held_[code] = true;
        return first;
    }

    // True when the key was held and is held by nobody now: it must go up.
    bool release(std::size_t code, Holder holder) {
        if (code >= Codes || !held_[code]) return false;
        if (holder == tavrinUtils::kEveryHolder) {
            std::erase_if(holds_, [code](const Hold& hold) { return hold.code == code; });
        } else {
            const auto found = std::find(holds_.begin(), holds_.end(), Hold{code, holder});
            if (found == holds_.end()) return false;
            *found = holds_.back();
            holds_.pop_back();
        }
        held_[code] = std::any_of(holds_.begin(), holds_.end(), [code](const Hold& hold) { return hold.code == code; });
        return !held_[code];
    }

    bool holds(std::size_t code) const { return code < Codes && held_[code]; }
    // The codes held by anyone.
    const std::bitset<Codes>& held() const { return held_; }
    void clear() {
        holds_.clear();
        held_.reset();
    }

private:
    struct Hold {
        std::size_t code = 0;
        Holder holder = tavrinUtils::kNoHolder;
        bool operator==(const Hold&) const = default;
    };
    // One entry per holder of a key, in no order.
    std::vector<Hold> holds_;
    std::bitset<Codes> held_;
};

}  // namespace velkaro::os
