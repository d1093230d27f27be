/*
 * Checks the key-name tables against a sample of known keys, by scan code, virtual-key code,
 * media-key status and the name given back for a virtual-key code. It also covers the whole
 * reverse table, unknown names and the E0 prefixing of extended scan codes. Each lookup table
 * reports an unknown name on standard output only the first time it is asked, for the whole
 * process. Because of that, the tests avoid querying a name that a later test expects to see
 * reported.
 */
#include "runtime/keys/KeyNameTables.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>

namespace {

using velkaro::keys::isMediaKey;
using velkaro::keys::keyCodeFromString;
using velkaro::keys::keyNameFromVirtualKeyCode;
using velkaro::keys::prefixedScanCode;
using velkaro::keys::virtualKeyCodeFromString;

// A scanCode of 0 marks a media key. The test predicts isMediaKey from that alone.
struct KeyRow {
    std::string_view name;
    int scanCode;    // 0: no scan code (media keys)
    int virtualKey;
};

// Only a sample of rows. The reverse-table test walks all 256 codes.
constexpr KeyRow kKnownKeys[] = {
    // letters and digits: lower-case names, upper-case character codes
    {"a", 30, 65},
    {"m", 50, 77},
    {"z", 44, 90},
    {"0", 11, 48},
    {"1", 2, 49},
    {"9", 10, 57},
    // punctuation by its character
    {",", 51, 188},
    {".", 52, 190},
    {"/", 53, 191},
    {";", 39, 186},
    {"-", 12, 189},
    {"=", 13, 187},
    {"[", 26, 219},
    {"]", 27, 221},
    {"\\", 43, 220},
    {"'", 40, 222},
    {"tilde", 41, 192},
    // function keys
    {"F1", 59, 112},
    {"F10", 68, 121},
    {"F11", 87, 122},
    {"F12", 88, 123},
    // named keys
    {"break", 126, 19},
    {"esc", 1, 27},
    {"tab", 15, 9},
    {"backspace", 14, 8},
    {"enter", 28, 13},
    {"space", 57, 32},
    {"caps_lock", 58, 20},
    {"scroll_lock", 70, 145},
    {"left_shift", 42, 160},
    {"right_shift", 54, 161},
    {"left_alt", 56, 164},
    {"left_ctrl", 29, 162},
    // extended keys: set-1 code + 128
    {"right_ctrl", 157, 163},
    {"right_alt", 184, 165},
    {"insert", 210, 45},
    {"delete", 211, 46},
    {"home", 199, 36},
    {"end", 207, 35},
    {"pageup", 201, 33},
    {"pagedown", 209, 34},
    {"printscreen", 183, 44},
    {"left_windows", 219, 91},
    {"right_windows", 220, 92},
    {"up", 200, 38},
    {"down", 208, 40},
    {"left", 203, 37},
    {"right", 205, 39},
    // keypad
    {"num_lock", 69, 144},
    {"num_divide", 181, 111},
    {"num_multiply", 55, 106},
    {"num_enter", 156, 108},
    {"num_add", 78, 107},
    {"num_subtract", 74, 109},
    {"num_period", 83, 110},
    {"num_0", 82, 96},
    {"num_5", 76, 101},
    {"num_9", 73, 105},
    // media keys: virtual-key codes only
    {"volume_mute", 0, 173},
    {"volume_down", 0, 174},
    {"volume_up", 0, 175},
    {"browser", 0, 172},
    {"browser_back", 0, 166},
    {"browser_forward", 0, 167},
    {"browser_refresh", 0, 168},
    {"browser_search", 0, 170},
    {"browser_favorites", 0, 171},
    {"media_player", 0, 181},
    {"media_player_play", 0, 179},
    {"media_player_stop", 0, 178},
    {"media_player_next", 0, 176},
    {"media_player_previous", 0, 177},
    {"app1", 0, 182},
    {"app2", 0, 183},
    {"mail", 0, 180},
};

// Each row is checked through every lookup that applies. keyCodeFromString is skipped for media
// keys, because that call would report the name and use up the one report the unknown-names test
// expects for "volume_up".
TEST(KeyNameTables, KnownNamesHaveTheirCodes) {
    for (const KeyRow& row : kKnownKeys) {
        SCOPED_TRACE(std::string(row.name));
        EXPECT_EQ(virtualKeyCodeFromString(row.name), row.virtualKey);
        EXPECT_EQ(isMediaKey(row.name), row.scanCode == 0);
        // The row's name must be the one name the reverse table gives for its code.
        EXPECT_EQ(keyNameFromVirtualKeyCode(static_cast<std::uint8_t>(row.virtualKey)), row.name);
        if (row.scanCode != 0) {
            EXPECT_EQ(keyCodeFromString(row.name), row.scanCode);
        }
    }
}

TEST(KeyNameTables, ReverseTableIsTheExactInverse) {
    int named = 0;
    // Every code from 0 to 255 is tried, and codes without a name are skipped. So any named code
    // must map back to the same code by its name.
    for (int code = 0; code < 256; ++code) {
        const std::string_view name = keyNameFromVirtualKeyCode(static_cast<std::uint8_t>(code));
        if (name.empty()) continue;
        ++named;
        EXPECT_EQ(virtualKeyCodeFromString(name), code) << name;
    }
    // Pins the reverse table to exactly 120 names: adding or removing an entry changes this count.
    EXPECT_EQ(named, 120);
    EXPECT_EQ(keyNameFromVirtualKeyCode(0), "");
    EXPECT_EQ(keyNameFromVirtualKeyCode(13), "enter");
}

// Each case uses names of its own: a table reports an unknown name only the
// first time it is asked for it, for the whole process.
TEST(KeyNameTables, UnknownNamesGiveZeroAndAreReportedOncePerTable) {
    // "A" is asked twice of keyCodeFromString but reported once. virtualKeyCodeFromString reports
    // it again, because each table keeps its own record. The empty name behaves the same way.
    testing::internal::CaptureStdout();
    EXPECT_EQ(keyCodeFromString("A"), 0);
    EXPECT_EQ(keyCodeFromString("A"), 0);
    EXPECT_EQ(virtualKeyCodeFromString("A"), 0);
    // Lookups are case-sensitive, so "f1" is unknown although "F1" is known.
    EXPECT_EQ(virtualKeyCodeFromString("f1"), 0);
    EXPECT_EQ(keyCodeFromString(""), 0);
    EXPECT_EQ(virtualKeyCodeFromString(""), 0);
    EXPECT_EQ(virtualKeyCodeFromString(""), 0);
    EXPECT_EQ(keyCodeFromString("volume_up"), 0);  // media keys have no scan code
    EXPECT_EQ(keyCodeFromString("left shift"), 0);
    EXPECT_EQ(std::string(testing::internal::GetCapturedStdout()),
              "keyCodeFromString: invalid key string \"A\"\n"
              "virtualKeyCodeFromString: invalid key string \"A\"\n"
              "virtualKeyCodeFromString: invalid key string \"f1\"\n"
              "keyCodeFromString: invalid key string \"\"\n"
              "virtualKeyCodeFromString: invalid key string \"\"\n"
              "keyCodeFromString: invalid key string \"volume_up\"\n"
              "keyCodeFromString: invalid key string \"left shift\"\n");
}

// Standard output is captured only to silence the reports and is then thrown away.
TEST(KeyNameTables, LookupsAreExactAndCaseSensitive) {
    testing::internal::CaptureStdout();
    for (std::string_view name : {"Volume_up", "VOLUME_UP", "volume_up ", "volume", "Space", "num_10"}) {
        EXPECT_FALSE(isMediaKey(name)) << name;
        EXPECT_EQ(virtualKeyCodeFromString(name), 0) << name;
    }
    EXPECT_FALSE(isMediaKey(""));
    EXPECT_FALSE(isMediaKey("space"));
    testing::internal::GetCapturedStdout();
}

// Codes up to 127 come back unchanged. Codes above 127 lose 128 and gain the 0xE000 prefix: 157
// gives 29, which is 0x1D, so 0xE01D; 220 gives 92, which is 0x5C, so 0xE05C.
TEST(KeyNameTables, PrefixedScanCodeMarksExtendedKeys) {
    const struct {
        int tableCode;
        int prefixed;
    } rows[] = {{1, 0x01}, {29, 0x1D}, {126, 0x7E}, {127, 0x7F},
                {157, 0xE01D}, {183, 0xE037}, {200, 0xE048}, {220, 0xE05C}};
    for (const auto& row : rows) {
        EXPECT_EQ(prefixedScanCode(static_cast<std::uint8_t>(row.tableCode)), row.prefixed) << row.tableCode;
    }
}

}  // namespace
