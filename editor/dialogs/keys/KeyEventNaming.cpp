/*
 * Turns a key press in a key dialog into a key-table name. A table built once maps each X keycode
 * back to the name whose scan code lands on it, so a native keycode names the physical key. When
 * no keycode came, or its slot is empty, the Qt key is mapped to a virtual-key code and named
 * through the key tables. takenKeycode picks the one key to name from those held when the desktop
 * took the keyboard.
 */
#include "editor/dialogs/keys/KeyEventNaming.h"

#include "platform/os/ScanCodeKeycodes.h"
#include "runtime/keys/KeyNameTables.h"

#include <Qt>

#include <array>

namespace velkaro::editor {
namespace {

// The media keys' set-1 scan codes (E0-prefixed); the key tables give them
// virtual-key codes only.
struct MediaKeyScanCode {
    std::string_view name;
    int scanCode;
};
constexpr MediaKeyScanCode kMediaKeyScanCodes[] = {
    {"volume_mute", 0xE020},       {"volume_down", 0xE02E},       {"volume_up", 0xE030},
    {"browser", 0xE032},           {"browser_back", 0xE06A},      {"browser_forward", 0xE069},
    {"browser_refresh", 0xE067},   {"browser_search", 0xE065},    {"browser_favorites", 0xE066},
    {"media_player", 0xE06D},      {"media_player_play", 0xE022}, {"media_player_stop", 0xE024},
    {"media_player_next", 0xE019}, {"media_player_previous", 0xE010}, {"app1", 0xE06B},
    {"app2", 0xE021},              {"mail", 0xE06C},
};

// Media keys are looked up in the table above, and any other name goes through keyCodeFromString.
// A media key missing from that table gives 0.
int scanCodeOf(std::string_view name) {
    if (!keys::isMediaKey(name)) return keys::keyCodeFromString(name);
    for (const MediaKeyScanCode& entry : kMediaKeyScanCodes) {
        if (entry.name == name) return entry.scanCode;
    }
    return 0;
}

// X keycode to key name, for every name of the tables: the inverse of what
// the keyboard output sends for a name.
const std::array<std::string_view, 256>& nameByKeycode() {
    // Built on first use and then kept. Virtual keys are walked in ascending order, so when two
    // names land on the same keycode, the later virtual key's name overwrites the earlier one.
    static const std::array<std::string_view, 256> table = [] {
        std::array<std::string_view, 256> names{};
        for (int virtualKey = 1; virtualKey < 256; ++virtualKey) {
            const std::string_view name = keys::keyNameFromVirtualKeyCode(static_cast<std::uint8_t>(virtualKey));
            if (name.empty()) continue;
            const int linuxKey = os::linuxKeyCodeForScanCode(scanCodeOf(name));
            const int keycode = linuxKey + os::kX11KeycodeOffset;
            // A Linux code of 0 or below, or a keycode past 255, leaves the slot empty, and an
            // empty slot later reads as no name.
            if (linuxKey > 0 && keycode < 256) names[static_cast<std::size_t>(keycode)] = name;
        }
        return names;
    }();
    return table;
}

std::string_view nameOfKeycode(std::uint32_t keycode) {
    // Keycode 0 (no native code) and any keycode past the table give the empty name.
    return keycode > 0 && keycode < 256 ? nameByKeycode()[keycode] : std::string_view();
}

// Shift, Ctrl, Alt and the Windows keys, left and right.
bool isModifier(std::string_view name) {
    const std::uint8_t virtualKey = keys::virtualKeyCodeFromString(name);
    return (virtualKey >= 0xA0 && virtualKey <= 0xA5) || virtualKey == 0x5B || virtualKey == 0x5C;
}

struct QtKeyCode {
    int qtKey;
    std::uint8_t virtualKey;
};

// Keys other than letters, digits and function keys. Left and right
// modifiers cannot be told apart by Qt's key: the left one's code.
constexpr QtKeyCode kKeys[] = {
    {Qt::Key_Escape, 0x1B},       {Qt::Key_Tab, 0x09},           {Qt::Key_Backtab, 0x09},
    {Qt::Key_Backspace, 0x08},    {Qt::Key_Return, 0x0D},        {Qt::Key_Enter, 0x6C},
    {Qt::Key_Insert, 0x2D},       {Qt::Key_Delete, 0x2E},        {Qt::Key_Pause, 0x13},
    {Qt::Key_Print, 0x2C},        {Qt::Key_Home, 0x24},          {Qt::Key_End, 0x23},
    {Qt::Key_Left, 0x25},         {Qt::Key_Up, 0x26},            {Qt::Key_Right, 0x27},
    {Qt::Key_Down, 0x28},         {Qt::Key_PageUp, 0x21},        {Qt::Key_PageDown, 0x22},
    {Qt::Key_Shift, 0xA0},        {Qt::Key_Control, 0xA2},       {Qt::Key_Alt, 0xA4},
    {Qt::Key_AltGr, 0xA5},        {Qt::Key_Meta, 0x5B},          {Qt::Key_Super_L, 0x5B},
    {Qt::Key_Super_R, 0x5C},      {Qt::Key_Menu, 0x5D},          {Qt::Key_CapsLock, 0x14},
    {Qt::Key_NumLock, 0x90},      {Qt::Key_ScrollLock, 0x91},    {Qt::Key_Space, 0x20},
    {Qt::Key_Comma, 0xBC},        {Qt::Key_Period, 0xBE},        {Qt::Key_Slash, 0xBF},
    {Qt::Key_Semicolon, 0xBA},    {Qt::Key_Minus, 0xBD},         {Qt::Key_Equal, 0xBB},
    {Qt::Key_BracketLeft, 0xDB},  {Qt::Key_BracketRight, 0xDD},  {Qt::Key_Backslash, 0xDC},
    {Qt::Key_Apostrophe, 0xDE},   {Qt::Key_QuoteLeft, 0xC0},     {Qt::Key_Sleep, 0x5F},
    {Qt::Key_Back, 0xA6},         {Qt::Key_Forward, 0xA7},       {Qt::Key_Refresh, 0xA8},
    {Qt::Key_Stop, 0xA9},         {Qt::Key_Search, 0xAA},        {Qt::Key_Favorites, 0xAB},
    {Qt::Key_HomePage, 0xAC},     {Qt::Key_VolumeMute, 0xAD},    {Qt::Key_VolumeDown, 0xAE},
    {Qt::Key_VolumeUp, 0xAF},     {Qt::Key_MediaNext, 0xB0},     {Qt::Key_MediaPrevious, 0xB1},
    {Qt::Key_MediaStop, 0xB2},    {Qt::Key_MediaPlay, 0xB3},     {Qt::Key_MediaTogglePlayPause, 0xB3},
    {Qt::Key_MediaPause, 0xB3},   {Qt::Key_LaunchMail, 0xB4},    {Qt::Key_LaunchMedia, 0xB5},
    {Qt::Key_Launch0, 0xB6},      {Qt::Key_Launch1, 0xB7},
};

// The keypad's keys other than its digits and Enter.
constexpr QtKeyCode kKeypadKeys[] = {
    {Qt::Key_Asterisk, 0x6A}, {Qt::Key_Plus, 0x6B},   {Qt::Key_Minus, 0x6D},
    {Qt::Key_Period, 0x6E},   {Qt::Key_Delete, 0x6E}, {Qt::Key_Slash, 0x6F},
};

}  // namespace

std::uint8_t virtualKeyOfQtKey(int qtKey, bool keypad) {
    // Letters, digits and function keys are contiguous in Qt's enum and map by offset: Key_C gives
    // 0x41 + 2 = 0x43, and F3 gives 0x70 + 2 = 0x72.
    if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) return static_cast<std::uint8_t>(0x41 + (qtKey - Qt::Key_A));
    if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) {
        // A keypad digit moves to its own range: Key_5 gives 0x65 on the keypad and 0x35
        // elsewhere.
        return static_cast<std::uint8_t>((keypad ? 0x60 : 0x30) + (qtKey - Qt::Key_0));
    }
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F24) return static_cast<std::uint8_t>(0x70 + (qtKey - Qt::Key_F1));
    // The keypad table is searched first because it shares Qt keys with the main table. For
    // example, keypad Minus gives 0x6D, while the main Minus falls through to 0xBD.
    if (keypad) {
        for (const QtKeyCode& entry : kKeypadKeys) {
            if (entry.qtKey == qtKey) return entry.virtualKey;
        }
    }
    for (const QtKeyCode& entry : kKeys) {
        if (entry.qtKey == qtKey) return entry.virtualKey;
    }
    // No entry in either table gives 0, which keyNameOfPress turns into the empty name.
    return 0;
}

std::string_view keyNameOfPress(int qtKey, bool keypad, std::uint32_t nativeKeycode) {
    // The native keycode wins whenever the table names it, which keeps left and right modifiers
    // apart. Qt's key, which folds both to the left one's code, is only the fallback.
    if (const std::string_view name = nameOfKeycode(nativeKeycode); !name.empty()) return name;
    const std::uint8_t virtualKey = virtualKeyOfQtKey(qtKey, keypad);
    return virtualKey == 0 ? std::string_view() : keys::keyNameFromVirtualKeyCode(virtualKey);
}

unsigned takenKeycode(std::span<const unsigned> heldKeycodes) {
    unsigned modifier = 0;
    for (const unsigned keycode : heldKeycodes) {
        const std::string_view name = nameOfKeycode(keycode);
        if (name.empty()) continue;
        // Example: with a (a named modifier), b (unnamed) and c (a named non-modifier) held, the
        // result is c. With only a and b held, it is a; with b alone, it is b.
        if (!isModifier(name)) return keycode;
        if (modifier == 0) modifier = keycode;
    }
    if (modifier != 0) return modifier;
    return heldKeycodes.empty() ? 0 : heldKeycodes.front();
}

}  // namespace velkaro::editor
