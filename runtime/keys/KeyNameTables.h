// Key names of the configuration files and the codes behind them.
//
// Configuration files name keys by words ("a", "F5", "left_shift",
// "num_enter", "volume_up", ",", ...), compared byte by byte and
// case-sensitively. Each name has a PC keyboard set-1 scan code (with 0x80
// added for the keys whose set-1 code carries the E0 prefix) and a Windows
// virtual-key code; the media keys have only a virtual-key code.
//
// The tables are constant data: lookups never allocate and are safe from any
// thread. A name that a table lacks gives 0 and prints one line on standard
// output the first time that table is asked for it.
#pragma once

#include <cstdint>
#include <string_view>

namespace velkaro::keys {

// Scan code of a key name (extended keys have 0x80 added); 0 when unknown.
std::uint8_t keyCodeFromString(std::string_view name);

// Virtual-key code of a key name (media keys included); 0 when unknown.
std::uint8_t virtualKeyCodeFromString(std::string_view name);

// True exactly for the 17 media-key names (volume, browser, media player,
// app1, app2, mail), which have no scan code.
bool isMediaKey(std::string_view name);

// The key name that has this virtual-key code; empty when no name has it.
// Every code of the table belongs to exactly one name.
std::string_view keyNameFromVirtualKeyCode(std::uint8_t virtualKey);

// A table scan code in the form the keyboard output takes: codes of 0x80 and
// above are extended keys and become 0xE000 | (code - 0x80); smaller codes
// pass unchanged.
constexpr int prefixedScanCode(std::uint8_t tableCode) {
    return tableCode >= 0x80 ? (0xE000 | (tableCode & 0x7F)) : tableCode;
}

}  // namespace velkaro::keys
