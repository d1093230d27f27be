/*
 * Maps a set-1 scan code to a Linux input key code by range. Codes 0xE000..0xE07F and 0x80..0xFF
 * both go to the extended table by their low seven bits. Codes 0x01..0x53 and 0x56..0x58 come back
 * as they are, 0x54 becomes SysRq, and every other code is looked up in the table of higher plain
 * codes. A code that no table lists gives 0.
 */
#include "platform/os/ScanCodeKeycodes.h"

#include <linux/input-event-codes.h>

namespace velkaro::os {
namespace {

// Plain codes 0x59..0x7F: the keys of the international and larger keyboards.
int plainKeyAbove0x58(int code) {
    // Also reached for 0, 0x55, negative codes and codes from 0x100 up outside 0xE000..0xE07F;
    // none matches a case, so each gives 0, as do unlisted codes inside 0x59..0x7F such as 0x5A.
    switch (code) {
    case 0x59: return KEY_KPEQUAL;
    case 0x5C: return KEY_KPJPCOMMA;
    case 0x64: return KEY_F13;
    case 0x65: return KEY_F14;
    case 0x66: return KEY_F15;
    case 0x67: return KEY_F16;
    case 0x68: return KEY_F17;
    case 0x69: return KEY_F18;
    case 0x6A: return KEY_F19;
    case 0x6B: return KEY_F20;
    case 0x6C: return KEY_F21;
    case 0x6D: return KEY_F22;
    case 0x6E: return KEY_F23;
    // F24 sits at 0x76, apart from F13..F23 at 0x64..0x6E.
    case 0x76: return KEY_F24;
    case 0x70: return KEY_KATAKANAHIRAGANA;
    case 0x73: return KEY_RO;
    case 0x79: return KEY_HENKAN;
    case 0x7B: return KEY_MUHENKAN;
    case 0x7D: return KEY_YEN;
    // The key tables give the Pause/Break key this code.
    case 0x7E: return KEY_PAUSE;
    default: return 0;
    }
}

// Takes only 0x00..0x7F, the code with its prefix or high bit removed; a code with no case gives
// 0.
int extendedKey(int code) {
    switch (code) {
    case 0x10: return KEY_PREVIOUSSONG;
    case 0x19: return KEY_NEXTSONG;
    case 0x1C: return KEY_KPENTER;
    case 0x1D: return KEY_RIGHTCTRL;
    case 0x20: return KEY_MUTE;
    case 0x21: return KEY_CALC;
    case 0x22: return KEY_PLAYPAUSE;
    case 0x24: return KEY_STOPCD;
    case 0x2E: return KEY_VOLUMEDOWN;
    case 0x30: return KEY_VOLUMEUP;
    case 0x32: return KEY_HOMEPAGE;
    case 0x35: return KEY_KPSLASH;
    case 0x37: return KEY_SYSRQ;  // Print Screen
    case 0x38: return KEY_RIGHTALT;
    case 0x46: return KEY_PAUSE;  // Ctrl+Break
    case 0x47: return KEY_HOME;
    case 0x48: return KEY_UP;
    case 0x49: return KEY_PAGEUP;
    case 0x4B: return KEY_LEFT;
    case 0x4D: return KEY_RIGHT;
    case 0x4F: return KEY_END;
    case 0x50: return KEY_DOWN;
    case 0x51: return KEY_PAGEDOWN;
    case 0x52: return KEY_INSERT;
    case 0x53: return KEY_DELETE;
    case 0x5B: return KEY_LEFTMETA;
    case 0x5C: return KEY_RIGHTMETA;
    case 0x5D: return KEY_COMPOSE;  // the menu key
    case 0x5E: return KEY_POWER;
    case 0x5F: return KEY_SLEEP;
    case 0x63: return KEY_WAKEUP;
    case 0x65: return KEY_SEARCH;
    case 0x66: return KEY_BOOKMARKS;
    case 0x67: return KEY_REFRESH;
    case 0x68: return KEY_STOP;
    case 0x69: return KEY_FORWARD;
    case 0x6A: return KEY_BACK;
    case 0x6B: return KEY_COMPUTER;
    case 0x6C: return KEY_MAIL;
    case 0x6D: return KEY_MEDIA;
    default: return 0;
    }
}

}  // namespace

int linuxKeyCodeForScanCode(int scanCode) {
    // E.g. 0xE048 masks to 0x48 and gives KEY_UP.
    if (scanCode >= 0xE000 && scanCode <= 0xE07F) {
        return extendedKey(scanCode & 0x7F);
    }
    // E.g. 0x9D masks to 0x1D and gives KEY_RIGHTCTRL, as 0xE01D does. Both extended ranges are
    // tested before the plain ones.
    if (scanCode >= 0x80 && scanCode <= 0xFF) {
        return extendedKey(scanCode & 0x7F);
    }
    if ((scanCode >= 0x01 && scanCode <= 0x53) || (scanCode >= 0x56 && scanCode <= 0x58)) {
        return scanCode;  // Esc .. keypad period, 102nd key, F11, F12: the codes agree
    }
    if (scanCode == 0x54) {
        return KEY_SYSRQ;  // Alt+Print Screen
    }
    return plainKeyAbove0x58(scanCode);
}

}  // namespace velkaro::os
