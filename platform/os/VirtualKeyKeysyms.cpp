/*
 * Builds, on first use, a 256-entry table from Windows virtual-key codes to up to three X keysyms
 * each, filled by the constructor's put calls. keysymsForVirtualKey range-checks a code and copies
 * out its entry. A code never put keeps count 0 and all keysyms 0.
 */
#include "platform/os/VirtualKeyKeysyms.h"

#include <X11/XF86keysym.h>
#include <X11/keysym.h>

#include <initializer_list>

namespace velkaro::os {
namespace {

class Table {
public:
    // Each code is put once; a second put would replace its entry, since put restarts count.
    Table() {
        put(0x08, {XK_BackSpace});
        put(0x09, {XK_Tab});
        put(0x0C, {XK_Clear, XK_KP_Begin});
        put(0x0D, {XK_Return, XK_KP_Enter});
        put(0x10, {XK_Shift_L, XK_Shift_R});
        put(0x11, {XK_Control_L, XK_Control_R});
        // ISO_Level3_Shift is listed too, so Alt counts as down on a layout whose right Alt types
        // that keysym.
        put(0x12, {XK_Alt_L, XK_Alt_R, XK_ISO_Level3_Shift});
        put(0x13, {XK_Pause});
        put(0x14, {XK_Caps_Lock});
        put(0x1B, {XK_Escape});
        put(0x20, {XK_space});
        put(0x21, {XK_Prior});
        put(0x22, {XK_Next});
        put(0x23, {XK_End});
        put(0x24, {XK_Home});
        put(0x25, {XK_Left});
        put(0x26, {XK_Up});
        put(0x27, {XK_Right});
        put(0x28, {XK_Down});
        put(0x2C, {XK_Print});
        put(0x2D, {XK_Insert});
        put(0x2E, {XK_Delete});
        put(0x2F, {XK_Help});
        for (int digit = 0; digit <= 9; ++digit) {
            // XK_0..XK_9 and XK_KP_0..XK_KP_9 run consecutively, e.g. 0x65 gives XK_KP_5. The cast
            // avoids a narrowing error, since the sum is a non-constant int.
            put(0x30 + digit, {static_cast<unsigned long>(XK_0 + digit)});
            put(0x60 + digit, {static_cast<unsigned long>(XK_KP_0 + digit)});
        }
        for (int letter = 0; letter < 26; ++letter) {
            // Lowercase keysyms, e.g. 0x43 gives XK_c.
            put(0x41 + letter, {static_cast<unsigned long>(XK_a + letter)});
        }
        put(0x5B, {XK_Super_L});
        put(0x5C, {XK_Super_R});
        put(0x5D, {XK_Menu});
        put(0x5F, {XF86XK_Sleep});
        put(0x6A, {XK_KP_Multiply});
        put(0x6B, {XK_KP_Add});
        // The key tables name the keypad enter by this code (the separator).
        put(0x6C, {XK_KP_Enter, XK_KP_Separator});
        put(0x6D, {XK_KP_Subtract});
        put(0x6E, {XK_KP_Decimal, XK_KP_Delete});
        put(0x6F, {XK_KP_Divide});
        for (int f = 0; f < 24; ++f) {
            // E.g. 0x7B gives XK_F12; 0x70..0x87 cover F1..F24.
            put(0x70 + f, {static_cast<unsigned long>(XK_F1 + f)});
        }
        put(0x90, {XK_Num_Lock});
        put(0x91, {XK_Scroll_Lock});
        // The side-specific codes list one key each, while 0x10..0x12 list both sides.
        put(0xA0, {XK_Shift_L});
        put(0xA1, {XK_Shift_R});
        put(0xA2, {XK_Control_L});
        put(0xA3, {XK_Control_R});
        put(0xA4, {XK_Alt_L});
        put(0xA5, {XK_Alt_R, XK_ISO_Level3_Shift});
        put(0xA6, {XF86XK_Back});
        put(0xA7, {XF86XK_Forward});
        put(0xA8, {XF86XK_Reload, XF86XK_Refresh});
        put(0xA9, {XF86XK_Stop});
        put(0xAA, {XF86XK_Search});
        put(0xAB, {XF86XK_Favorites});
        put(0xAC, {XF86XK_HomePage});
        put(0xAD, {XF86XK_AudioMute});
        put(0xAE, {XF86XK_AudioLowerVolume});
        put(0xAF, {XF86XK_AudioRaiseVolume});
        put(0xB0, {XF86XK_AudioNext});
        put(0xB1, {XF86XK_AudioPrev});
        put(0xB2, {XF86XK_AudioStop});
        put(0xB3, {XF86XK_AudioPlay, XF86XK_AudioPause});
        put(0xB4, {XF86XK_Mail});
        put(0xB5, {XF86XK_AudioMedia});
        put(0xB6, {XF86XK_MyComputer, XF86XK_Launch0});
        put(0xB7, {XF86XK_Calculator, XF86XK_Launch1});
        put(0xBA, {XK_semicolon});
        put(0xBB, {XK_equal});
        put(0xBC, {XK_comma});
        put(0xBD, {XK_minus});
        put(0xBE, {XK_period});
        put(0xBF, {XK_slash});
        put(0xC0, {XK_grave});
        put(0xDB, {XK_bracketleft});
        put(0xDC, {XK_backslash});
        put(0xDD, {XK_bracketright});
        put(0xDE, {XK_apostrophe});
        put(0xE2, {XK_less});
    }

    // No bounds check: the index must be 0..255, as keysymsForVirtualKey ensures.
    const VirtualKeyKeysyms& at(int virtualKey) const { return entries_[virtualKey]; }

private:
    void put(int virtualKey, std::initializer_list<unsigned long> keysyms) {
        VirtualKeyKeysyms& entry = entries_[virtualKey];
        entry.count = 0;
        // At most kMaxKeysymsPerVirtualKey keysyms fit; the longest list here has three, and the
        // places after count stay 0 from the zeroed table.
        for (unsigned long keysym : keysyms) {
            entry.keysyms[entry.count++] = keysym;
        }
    }

    std::array<VirtualKeyKeysyms, 256> entries_{};
};

const Table& table() {
    // Built on the first call; C++ makes that construction thread-safe.
    static const Table instance;
    return instance;
}

}  // namespace

VirtualKeyKeysyms keysymsForVirtualKey(int virtualKey) {
    // E.g. -1 or 256 gives an empty entry instead of indexing the table.
    if (virtualKey < 0 || virtualKey > 255) {
        return {};
    }
    return table().at(virtualKey);
}

}  // namespace velkaro::os
