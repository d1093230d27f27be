// The X server's key repeat: with its keyboard extension's RepeatKeys control
// enabled, a key held past the repeat delay is repeated, an injected one
// (XTest) too, until it goes up. A typed text's key must go up before that,
// or its character arrives again and again.
#pragma once

#include <optional>

struct _XDisplay;

namespace velkaro::os {

struct KeyRepeat {
    bool on = false;
    int delayMs = 0;
};

// One round trip; none when the server has no keyboard extension or does not
// answer.
std::optional<KeyRepeat> readKeyRepeat(_XDisplay* display);

// How long a key may stay down without being repeated, with room for a
// caller that releases it late (a tick that comes late on a busy machine, a
// server that takes the press late): half the delay, and at least 50 ms
// under it. 0 when that leaves too little to hold a key for even one tick:
// press and release at once. None (no limit) when repeat is off.
std::optional<int> longestPressWithoutRepeat(const KeyRepeat& repeat);

}  // namespace velkaro::os
