#include "runtime/keys/UsKeyboardLayout.h"

#include <array>
#include <string_view>

namespace velkaro::keys {
namespace {

// One row of the main key block: the characters of consecutive keys without
// and with shift, and the scan code of the first key.
struct KeyRowCharacters {
    std::string_view plain;
    std::string_view shifted;
    std::uint8_t firstScanCode;
};

constexpr KeyRowCharacters kKeyRows[] = {
    {"1234567890-=", "!@#$%^&*()_+", 2},
    {"qwertyuiop[]", "QWERTYUIOP{}", 16},
    {"asdfghjkl;'`", "ASDFGHJKL:\"~", 30},
    {"\\zxcvbnm,./", "|ZXCVBNM<>?", 43},
};

constexpr std::uint8_t kBackspace = 14;
constexpr std::uint8_t kTab = 15;
constexpr std::uint8_t kEnter = 28;
constexpr std::uint8_t kSpace = 57;
constexpr std::uint8_t kEscape = 1;

constexpr auto kCharacterKeys = [] {
    std::array<CharacterKey, 128> keys{};
    std::array<std::uint8_t, 128> plainScanCode{};
    for (const KeyRowCharacters& row : kKeyRows) {
        for (std::size_t i = 0; i < row.plain.size(); ++i) {
            const auto scan = static_cast<std::uint8_t>(row.firstScanCode + i);
            keys[static_cast<unsigned char>(row.plain[i])] = {scan, 0};
            keys[static_cast<unsigned char>(row.shifted[i])] = {scan, kShiftBit};
            plainScanCode[static_cast<unsigned char>(row.plain[i])] = scan;
        }
    }
    // Control characters: control + the key that types the character 0x40
    // above them (0x01 = control + a, 0x1C = control + backslash, 0x1E =
    // control + shift + 6, 0x1F = control + shift + minus).
    for (unsigned c = 0x01; c <= 0x1A; ++c) {
        keys[c] = {plainScanCode['a' + c - 1], kControlBit};
    }
    keys[0x1C] = {plainScanCode['\\'], kControlBit};
    keys[0x1D] = {plainScanCode[']'], kControlBit};
    keys[0x1E] = {plainScanCode['6'], kControlBit | kShiftBit};
    keys[0x1F] = {plainScanCode['-'], kControlBit | kShiftBit};
    // Keys of their own win over the control combinations.
    keys['\b'] = {kBackspace, 0};
    keys['\t'] = {kTab, 0};
    keys['\r'] = {kEnter, 0};
    keys['\n'] = {kEnter, kControlBit};
    keys[0x1B] = {kEscape, 0};
    keys[0x7F] = {kBackspace, kControlBit};
    keys[' '] = {kSpace, 0};
    return keys;
}();

}  // namespace

CharacterKey usLayoutKeyForCharacter(unsigned char character) {
    if (character >= kCharacterKeys.size()) return {};
    return kCharacterKeys[character];
}

}  // namespace velkaro::keys
