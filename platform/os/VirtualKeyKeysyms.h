// Windows virtual-key codes as X keysyms. A code may stand for several keys
// (shift means either shift key; enter either enter key): the first keysym is
// the one to type, all of them count for "is the key down".
#pragma once

#include <array>
#include <cstddef>

namespace velkaro::os {

constexpr std::size_t kMaxKeysymsPerVirtualKey = 3;

struct VirtualKeyKeysyms {
    std::array<unsigned long, kMaxKeysymsPerVirtualKey> keysyms{};  // 0 ends the list
    std::size_t count = 0;
};

// Empty for codes without a key (mouse buttons, unassigned codes, codes
// outside 0..255).
VirtualKeyKeysyms keysymsForVirtualKey(int virtualKey);

}  // namespace velkaro::os
