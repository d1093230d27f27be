#include "runtime/keys/KeyNameTables.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <mutex>
#include <set>
#include <string>

namespace velkaro::keys {
namespace {

struct KeyRow {
    std::string_view name;
    std::uint8_t scanCode;    // 0: the name has no scan code (media keys)
    std::uint8_t virtualKey;
};

// One row per key name. Extended keys carry 0x80 in their scan code.
// `break` keeps the single code 126 rather than the multi-byte Pause
// sequence; `num_enter` has the keypad-separator virtual key 108.
constexpr KeyRow kRowsInReadingOrder[] = {
    {"a", 30, 65}, {"b", 48, 66}, {"c", 46, 67}, {"d", 32, 68}, {"e", 18, 69},
    {"f", 33, 70}, {"g", 34, 71}, {"h", 35, 72}, {"i", 23, 73}, {"j", 36, 74},
    {"k", 37, 75}, {"l", 38, 76}, {"m", 50, 77}, {"n", 49, 78}, {"o", 24, 79},
    {"p", 25, 80}, {"q", 16, 81}, {"r", 19, 82}, {"s", 31, 83}, {"t", 20, 84},
    {"u", 22, 85}, {"v", 47, 86}, {"w", 17, 87}, {"x", 45, 88}, {"y", 21, 89},
    {"z", 44, 90},
    {"0", 11, 48}, {"1", 2, 49}, {"2", 3, 50}, {"3", 4, 51}, {"4", 5, 52},
    {"5", 6, 53}, {"6", 7, 54}, {"7", 8, 55}, {"8", 9, 56}, {"9", 10, 57},
    {"F1", 59, 112}, {"F2", 60, 113}, {"F3", 61, 114}, {"F4", 62, 115},
    {"F5", 63, 116}, {"F6", 64, 117}, {"F7", 65, 118}, {"F8", 66, 119},
    {"F9", 67, 120}, {"F10", 68, 121}, {"F11", 87, 122}, {"F12", 88, 123},
    {"tilde", 41, 192},
    {"break", 126, 19},
    {"esc", 1, 27},
    {"tab", 15, 9},
    {"backspace", 14, 8},
    {"enter", 28, 13},
    {"space", 57, 32},
    {"insert", 210, 45},
    {"home", 199, 36},
    {"printscreen", 183, 44},
    {"pageup", 201, 33},
    {"delete", 211, 46},
    {"end", 207, 35},
    {"scroll_lock", 70, 145},
    {"pagedown", 209, 34},
    {"caps_lock", 58, 20},
    {"left_shift", 42, 160},
    {"right_shift", 54, 161},
    {"left_alt", 56, 164},
    {"right_alt", 184, 165},
    {"left_ctrl", 29, 162},
    {"right_ctrl", 157, 163},
    {"left_windows", 219, 91},
    {"right_windows", 220, 92},
    {",", 51, 188}, {".", 52, 190}, {"/", 53, 191}, {";", 39, 186},
    {"-", 12, 189}, {"=", 13, 187}, {"[", 26, 219}, {"]", 27, 221},
    {"\\", 43, 220}, {"'", 40, 222},
    {"num_lock", 69, 144},
    {"num_divide", 181, 111},
    {"num_multiply", 55, 106},
    {"num_period", 83, 110},
    {"num_enter", 156, 108},
    {"num_add", 78, 107},
    {"num_subtract", 74, 109},
    {"num_1", 79, 97}, {"num_2", 80, 98}, {"num_3", 81, 99},
    {"num_4", 75, 100}, {"num_5", 76, 101}, {"num_6", 77, 102},
    {"num_7", 71, 103}, {"num_8", 72, 104}, {"num_9", 73, 105},
    {"num_0", 82, 96},
    {"up", 200, 38}, {"down", 208, 40}, {"left", 203, 37}, {"right", 205, 39},
    // Media keys: virtual-key codes only.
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

constexpr std::size_t kRowCount = std::size(kRowsInReadingOrder);
static_assert(kRowCount == 120, "103 keys with scan codes and 17 media keys");

// The rows sorted by name (byte order) for binary search.
constexpr auto kRows = [] {
    std::array<KeyRow, kRowCount> rows{};
    std::copy(std::begin(kRowsInReadingOrder), std::end(kRowsInReadingOrder), rows.begin());
    std::sort(rows.begin(), rows.end(),
              [](const KeyRow& a, const KeyRow& b) { return a.name < b.name; });
    return rows;
}();

constexpr bool namesAreUnique() {
    for (std::size_t i = 1; i < kRows.size(); ++i) {
        if (kRows[i - 1].name == kRows[i].name) return false;
    }
    return true;
}
static_assert(namesAreUnique(), "every key name appears once");

// Code to name; each virtual-key code belongs to one name only.
constexpr auto kNameByVirtualKey = [] {
    std::array<std::string_view, 256> names{};
    for (const KeyRow& row : kRows) names[row.virtualKey] = row.name;
    return names;
}();

constexpr bool virtualKeysAreUnique() {
    std::array<bool, 256> seen{};
    for (const KeyRow& row : kRows) {
        if (row.virtualKey == 0 || seen[row.virtualKey]) return false;
        seen[row.virtualKey] = true;
    }
    return true;
}
static_assert(virtualKeysAreUnique(), "every virtual-key code belongs to one name");

const KeyRow* findRow(std::string_view name) {
    auto it = std::lower_bound(kRows.begin(), kRows.end(), name,
                               [](const KeyRow& row, std::string_view n) { return row.name < n; });
    if (it == kRows.end() || it->name != name) return nullptr;
    return &*it;
}

// Remembers the unknown names one table was asked for, so each is reported
// once. Only lookups of unknown names come here; a repeated unknown name costs
// a lock and a search, never an allocation.
class UnknownNameReport {
public:
    explicit UnknownNameReport(const char* prefix) : _prefix(prefix) {}

    void report(std::string_view name) {
        std::lock_guard<std::mutex> lock(_mutex);
        if (_reported.find(name) != _reported.end()) return;
        _reported.emplace(name);
        std::fprintf(stdout, "%s\"%.*s\"\n", _prefix, static_cast<int>(name.size()), name.data());
        std::fflush(stdout);
    }

private:
    const char* _prefix;
    std::mutex _mutex;
    std::set<std::string, std::less<>> _reported;
};

UnknownNameReport& unknownScanCodeNames() {
    static UnknownNameReport report("keyCodeFromString: invalid key string ");
    return report;
}

UnknownNameReport& unknownVirtualKeyNames() {
    static UnknownNameReport report("virtualKeyCodeFromString: invalid key string ");
    return report;
}

}  // namespace

std::uint8_t keyCodeFromString(std::string_view name) {
    const KeyRow* row = findRow(name);
    if (row == nullptr || row->scanCode == 0) {
        unknownScanCodeNames().report(name);
        return 0;
    }
    return row->scanCode;
}

std::uint8_t virtualKeyCodeFromString(std::string_view name) {
    const KeyRow* row = findRow(name);
    if (row == nullptr) {
        unknownVirtualKeyNames().report(name);
        return 0;
    }
    return row->virtualKey;
}

bool isMediaKey(std::string_view name) {
    const KeyRow* row = findRow(name);
    return row != nullptr && row->scanCode == 0;
}

std::string_view keyNameFromVirtualKeyCode(std::uint8_t virtualKey) {
    return kNameByVirtualKey[virtualKey];
}

}  // namespace velkaro::keys
