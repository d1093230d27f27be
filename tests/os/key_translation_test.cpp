#include <X11/XF86keysym.h>
#include <X11/keysym.h>
#include <gtest/gtest.h>
#include <linux/input-event-codes.h>

#include <set>
#include <vector>

#include "platform/os/ScanCodeKeycodes.h"
#include "platform/os/VirtualKeyKeysyms.h"

namespace velkaro::os {
namespace {

TEST(ScanCodeKeycodes, MapsPlainAndExtendedKeys) {
    struct Case {
        int scanCode;
        int linuxKey;
    };
    const Case cases[] = {
        {0x1E, KEY_A},          {0x01, KEY_ESC},           {0x39, KEY_SPACE},
        {0x2A, KEY_LEFTSHIFT},  {0x1D, KEY_LEFTCTRL},      {0x38, KEY_LEFTALT},
        {0x57, KEY_F11},        {0x58, KEY_F12},           {0x37, KEY_KPASTERISK},
        {0x1C, KEY_ENTER},      {0x53, KEY_KPDOT},         {0x56, KEY_102ND},
        // Extended keys in both written forms.
        {0xE01D, KEY_RIGHTCTRL}, {0x9D, KEY_RIGHTCTRL},
        {0xE038, KEY_RIGHTALT},  {0xB8, KEY_RIGHTALT},
        {0xE01C, KEY_KPENTER},   {0x9C, KEY_KPENTER},
        {0xE035, KEY_KPSLASH},   {0xB5, KEY_KPSLASH},
        {0xE048, KEY_UP},        {0xC8, KEY_UP},
        {0xE050, KEY_DOWN},      {0xE04B, KEY_LEFT},       {0xE04D, KEY_RIGHT},
        {0xE047, KEY_HOME},      {0xE04F, KEY_END},        {0xE052, KEY_INSERT},
        {0xE053, KEY_DELETE},    {0xE049, KEY_PAGEUP},     {0xE051, KEY_PAGEDOWN},
        {0xE05B, KEY_LEFTMETA},  {0xDB, KEY_LEFTMETA},     {0xE05C, KEY_RIGHTMETA},
        {0xE037, KEY_SYSRQ},     {0xB7, KEY_SYSRQ},        {0xE05D, KEY_COMPOSE},
        {0xE030, KEY_VOLUMEUP},  {0xE02E, KEY_VOLUMEDOWN}, {0xE020, KEY_MUTE},
        {0xE022, KEY_PLAYPAUSE}, {0xE019, KEY_NEXTSONG},   {0xE010, KEY_PREVIOUSSONG},
        {0xE024, KEY_STOPCD},    {0xE06C, KEY_MAIL},       {0xE032, KEY_HOMEPAGE},
        {0x7E, KEY_PAUSE},       // the key tables' "break"
        // Codes that name no key.
        {0, 0}, {0x55, 0}, {0xE0FF, 0}, {0xE000, 0}, {0x80, 0}, {0x100, 0}, {-1, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(linuxKeyCodeForScanCode(c.scanCode), c.linuxKey) << std::hex << c.scanCode;
    }
}

// Every scan code of the key-name tables reaches its own key.
TEST(ScanCodeKeycodes, EveryKeyNameScanCodeIsADistinctKey) {
    const int keyNameScanCodes[] = {
        30,  48,  46,  32,  18,  33,  34,  35,  23,  36,  37,  38,  50,  49,  24,  25,  16,  19,
        31,  20,  22,  47,  17,  45,  21,  44,  11,  2,   3,   4,   5,   6,   7,   8,   9,   10,
        59,  60,  61,  62,  63,  64,  65,  66,  67,  68,  87,  88,  41,  126, 1,   15,  14,  28,
        57,  210, 199, 183, 201, 211, 207, 70,  209, 58,  42,  54,  56,  184, 29,  157, 219, 220,
        51,  52,  53,  39,  12,  13,  26,  27,  43,  40,  69,  181, 55,  83,  156, 78,  74,  79,
        80,  81,  75,  76,  77,  71,  72,  73,  82,  200, 208, 203, 205,
    };
    std::set<int> keys;
    for (int scanCode : keyNameScanCodes) {
        int key = linuxKeyCodeForScanCode(scanCode);
        EXPECT_NE(key, 0) << scanCode;
        EXPECT_TRUE(keys.insert(key).second) << "shared key for scan code " << scanCode;
        EXPECT_LE(key + kX11KeycodeOffset, 255) << scanCode;
    }
    EXPECT_EQ(keys.size(), 103u);
}

TEST(VirtualKeyKeysyms, GivesTheKeysymsToTypeAndToWatch) {
    struct Case {
        int virtualKey;
        std::vector<unsigned long> keysyms;
    };
    const Case cases[] = {
        {0x41, {XK_a}},
        {0x5A, {XK_z}},
        {0x30, {XK_0}},
        {0x70, {XK_F1}},
        {0x7B, {XK_F12}},
        {0x10, {XK_Shift_L, XK_Shift_R}},
        {0xA1, {XK_Shift_R}},
        {0x0D, {XK_Return, XK_KP_Enter}},
        {0x6C, {XK_KP_Enter, XK_KP_Separator}},  // the tables' num_enter
        {0x13, {XK_Pause}},
        {0xC0, {XK_grave}},
        {0xAF, {XF86XK_AudioRaiseVolume}},
        {0xB3, {XF86XK_AudioPlay, XF86XK_AudioPause}},
        {0x01, {}},  // left mouse button: not a key
        {0xFF, {}},
        {-1, {}},
        {256, {}},
    };
    for (const Case& c : cases) {
        VirtualKeyKeysyms got = keysymsForVirtualKey(c.virtualKey);
        EXPECT_EQ(std::vector<unsigned long>(got.keysyms.begin(), got.keysyms.begin() + got.count),
                  c.keysyms)
            << c.virtualKey;
    }
}

TEST(VirtualKeyKeysyms, EveryKeyNameVirtualKeyHasAKeysym) {
    const int keyNameVirtualKeys[] = {
        65,  66,  67,  68,  69,  70,  71,  72,  73,  74,  75,  76,  77,  78,  79,  80,  81,  82,
        83,  84,  85,  86,  87,  88,  89,  90,  48,  49,  50,  51,  52,  53,  54,  55,  56,  57,
        112, 113, 114, 115, 116, 117, 118, 119, 120, 121, 122, 123, 192, 19,  27,  9,   8,   13,
        32,  45,  36,  44,  33,  46,  35,  145, 34,  20,  160, 161, 164, 165, 162, 163, 91,  92,
        188, 190, 191, 186, 189, 187, 219, 221, 220, 222, 144, 111, 106, 110, 108, 107, 109, 97,
        98,  99,  100, 101, 102, 103, 104, 105, 96,  38,  40,  37,  39,  173, 174, 175, 172, 166,
        167, 168, 170, 171, 181, 179, 178, 176, 177, 182, 183, 180,
    };
    std::set<unsigned long> first;
    for (int virtualKey : keyNameVirtualKeys) {
        VirtualKeyKeysyms got = keysymsForVirtualKey(virtualKey);
        ASSERT_GT(got.count, 0u) << virtualKey;
        EXPECT_TRUE(first.insert(got.keysyms[0]).second) << "shared keysym for " << virtualKey;
    }
    EXPECT_EQ(first.size(), 120u);
}

}  // namespace
}  // namespace velkaro::os
