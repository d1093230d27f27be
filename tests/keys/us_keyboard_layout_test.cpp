/*
 * Checks usLayoutKeyForCharacter, which maps one byte to the scan code and shift-state bits that
 * type it on a US layout. The first test pins chosen rows: letters, digits and their shifted
 * symbols, whitespace, control bytes, and bytes with no key, which give scan code 0 and no bits.
 * The second test sweeps every printable ASCII byte and checks the result against the key-name
 * table, so the two tables stay consistent.
 */
#include "runtime/keys/UsKeyboardLayout.h"

#include <gtest/gtest.h>

#include <string>

#include "runtime/keys/KeyNameTables.h"

namespace {

using velkaro::keys::kAltBit;
using velkaro::keys::kControlBit;
using velkaro::keys::kShiftBit;
using velkaro::keys::usLayoutKeyForCharacter;

// Control bytes are typed as control plus another key: 0x01 is control on scan code 30 (the key of
// 'a'), 0x1A control on 44 ('z'), '\n' control on Enter's 28 while '\r' is plain 28, 0x7F control
// on backspace's 14, and 0x1E needs both control and shift on scan code 7.
TEST(UsKeyboardLayout, CharactersMapToKeyAndShiftState) {
    const struct {
        unsigned char character;
        int scanCode;
        int shiftState;
    } rows[] = {
        {'a', 30, 0},
        {'A', 30, kShiftBit},
        {'z', 44, 0},
        {'Z', 44, kShiftBit},
        {'1', 2, 0},
        {'!', 2, kShiftBit},
        {'@', 3, kShiftBit},
        {')', 11, kShiftBit},
        {'_', 12, kShiftBit},
        {'+', 13, kShiftBit},
        {'{', 26, kShiftBit},
        {'}', 27, kShiftBit},
        {':', 39, kShiftBit},
        {'"', 40, kShiftBit},
        {'`', 41, 0},
        {'~', 41, kShiftBit},
        {'|', 43, kShiftBit},
        {'<', 51, kShiftBit},
        {'>', 52, kShiftBit},
        {'?', 53, kShiftBit},
        {' ', 57, 0},
        {'\t', 15, 0},
        {'\r', 28, 0},
        {'\n', 28, kControlBit},
        {'\b', 14, 0},
        {0x1B, 1, 0},
        {0x7F, 14, kControlBit},
        {0x01, 30, kControlBit},
        {0x1A, 44, kControlBit},
        {0x1E, 7, kControlBit | kShiftBit},
        {0x00, 0, 0},
        {0x80, 0, 0},
        {0xE9, 0, 0},
        {0xFF, 0, 0},
    };
    for (const auto& row : rows) {
        // Traced as a number because many rows are unprintable bytes.
        SCOPED_TRACE(static_cast<int>(row.character));
        const velkaro::keys::CharacterKey key = usLayoutKeyForCharacter(row.character);
        EXPECT_EQ(key.scanCode, row.scanCode);
        EXPECT_EQ(key.shiftState, row.shiftState);
    }
}

// Every printable character has a key; the unshifted ones that are key names
// themselves agree with the key-name table, and no character needs alt.
TEST(UsKeyboardLayout, AgreesWithTheKeyNameTable) {
    for (int c = 0x20; c < 0x7F; ++c) {
        SCOPED_TRACE(c);
        const velkaro::keys::CharacterKey key = usLayoutKeyForCharacter(static_cast<unsigned char>(c));
        EXPECT_NE(key.scanCode, 0);
        EXPECT_EQ(key.shiftState & kAltBit, 0);
        if (key.shiftState == 0 && c != ' ' && c != '`') {
            // For an unshifted character such as 'a', the one-character key name must look up the
            // same scan code, 30.
            EXPECT_EQ(velkaro::keys::keyCodeFromString(std::string(1, static_cast<char>(c))), key.scanCode);
        }
    }
}

}  // namespace
