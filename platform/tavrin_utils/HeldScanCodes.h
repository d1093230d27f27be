// The keys, by scan code, that a backend without a keyboard of its own was
// told to hold down: pressed and not released since.
#pragma once

#include <bitset>

namespace tavrinUtils {

class HeldScanCodes {
public:
    void apply(int scanCode, int press, int release) {
        const int index = indexOf(scanCode);
        if (index < 0) return;
        if (press) _held[index] = true;
        if (release) _held[index] = false;
    }
    bool holds(int scanCode) const {
        const int index = indexOf(scanCode);
        return index >= 0 && _held[index];
    }

private:
    // Plain codes 0x00 to 0xFF, then the E0-prefixed ones; -1 for others.
    static int indexOf(int scanCode) {
        if (scanCode >= 0 && scanCode <= 0xFF) return scanCode;
        if ((scanCode & ~0xFF) == 0xE000) return 0x100 + (scanCode & 0xFF);
        return -1;
    }

    std::bitset<0x200> _held;
};

}  // namespace tavrinUtils
