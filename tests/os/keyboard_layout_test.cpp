// Which key and which modifier keys type a character in a keyboard layout,
// on a small layout made by hand in the shape the X server's keyboard
// extension gives (a German-like first group, a Cyrillic second one on some
// keys, a key whose third level leaves Caps Lock to the client); and the
// spare keycodes lent to characters that no key types.
#include <gtest/gtest.h>

#include <limits>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "platform/os/CharacterKeysyms.h"
#include "platform/os/KeyboardLayout.h"
#include "platform/os/SpareKeycodes.h"

namespace velkaro::os {
namespace {

constexpr std::uint8_t kShift = 0x01;
constexpr std::uint8_t kLock = 0x02;
constexpr std::uint8_t kMod5 = 0x80;  // the third level's modifier

// Keycodes as on a PC keyboard under X.
constexpr int kOne = 10;
constexpr int kQ = 24;
constexpr int kE = 26;
constexpr int kZ = 52;
constexpr int kA = 38;
constexpr int kDeadAcute = 21;
constexpr int kLeftShift = 50;
constexpr int kCapsLock = 66;
constexpr int kLevelThree = 92;
constexpr int kRightAlt = 108;

KeyboardLayout germanLikeLayout() {
    KeyboardLayout layout;
    const int oneLevel = layout.addType({0, {}});
    const int alphabetic = layout.addType({kShift | kLock, {{kShift, 1}, {kLock, 1}}});
    const int fourLevel = layout.addType({kShift | kMod5, {{kShift, 1}, {kMod5, 2}, {kShift | kMod5, 3}}});
    // Caps Lock takes the letters of the first two levels; on the third and
    // fourth it is preserved: the client makes the capital itself.
    const int semiAlphabetic = layout.addType({kShift | kLock | kMod5,
                                               {{kShift, 1},
                                                {kLock, 1},
                                                {kMod5, 2},
                                                {kShift | kMod5, 3},
                                                {kLock | kMod5, 2, kLock},
                                                {kShift | kLock | kMod5, 3, kLock}}});
    using Group = KeyboardLayout::KeyGroup;
    layout.setKey(kLeftShift, {Group{oneLevel, {0xffe1}}});
    layout.setModifiersOfKey(kLeftShift, kShift);
    layout.setKey(kCapsLock, {Group{oneLevel, {0xffe5}}});  // it locks; it sets nothing while held
    layout.setKey(kLevelThree, {Group{oneLevel, {0xfe03}}});
    layout.setModifiersOfKey(kLevelThree, kMod5);
    layout.setKey(kRightAlt, {Group{oneLevel, {0xfe03}}});
    layout.setModifiersOfKey(kRightAlt, kMod5);
    // 1 ! ¹ ¡; q Q @; a A, and in the second group Cyrillic ef.
    layout.setKey(kOne, {Group{fourLevel, {'1', '!', 0xb9, 0xa1}}});
    layout.setKey(kQ, {Group{fourLevel, {'q', 'Q', '@', 0xd9}}});
    layout.setKey(kA, {Group{alphabetic, {'a', 'A'}}, Group{alphabetic, {0x6c6, 0x6e6}}});
    // e E, and on the third and fourth levels e with ogonek.
    layout.setKey(kE, {Group{semiAlphabetic, {'e', 'E', 0x1ea, 0x1ca}}});
    // u with diaeresis on both levels of an alphabetic key.
    layout.setKey(kZ, {Group{alphabetic, {0xfc, 0xfc}}});
    // The grave accent only as a dead key.
    layout.setKey(kDeadAcute, {Group{fourLevel, {0xfe51, 0xfe50, 0xfe5b, 0}}});
    layout.findModifierKeys();
    return layout;
}

struct KeystrokeCase {
    const char* name;
    char32_t character;
    int group;
    std::uint8_t inEffect;  // locked modifiers and those of held keys
    std::vector<int> unusable;
    std::optional<KeyboardLayout::Keystroke> expected;
};

void PrintTo(const KeystrokeCase& c, std::ostream* os) { *os << c.name; }

using Stroke = KeyboardLayout::Keystroke;

const KeystrokeCase kKeystrokeCases[] = {
    {"FirstLevelAlone", 'a', 0, 0, {}, Stroke{kA, false, false}},
    {"SecondLevelWithShift", 'A', 0, 0, {}, Stroke{kA, true, false}},
    {"ThirdLevelWithAltGr", '@', 0, 0, {}, Stroke{kQ, false, true}},
    {"FourthLevelWithBoth", U'\u00a1', 0, 0, {}, Stroke{kOne, true, true}},
    {"CapsLockMakesALowercaseLetterNeedShift", 'a', 0, kLock, {}, Stroke{kA, true, false}},
    {"CapsLockGivesTheCapitalAlone", 'A', 0, kLock, {}, Stroke{kA, false, false}},
    {"CapsLockLeavesDigitsAlone", '1', 0, kLock, {}, Stroke{kOne, false, false}},
    // A key type that leaves Caps Lock to the client: the client would type
    // the capital.
    {"CapsLockLeftToTheClientWouldMakeACapital", 'q', 0, kLock, {}, std::nullopt},
    {"CapsLockLeftToTheClientOnTheThirdLevel", U'\u0119', 0, kLock, {}, std::nullopt},
    {"ThirdLevelLetterWithoutCapsLock", U'\u0119', 0, 0, {}, Stroke{kE, false, true}},
    {"CapsLockTakenByTheTypeOnTheFirstLevel", 'e', 0, kLock, {}, Stroke{kE, true, false}},
    // Caps Lock gives the keysym it gives without: some clients count it as
    // left to them.
    {"CapsLockThatChangesNoLevelsKeysym", U'\u00fc', 0, kLock, {}, std::nullopt},
    {"TheSameKeyWithoutCapsLock", U'\u00fc', 0, 0, {}, Stroke{kZ, false, false}},
    {"AHeldShiftIsNotPressedAgain", '!', 0, kShift, {}, Stroke{kOne, false, false}},
    {"AHeldAltGrIsNotPressedAgain", U'\u00a1', 0, kMod5, {}, Stroke{kOne, true, false}},
    {"AHeldShiftKeepsTheFirstLevelOutOfReach", 'a', 0, kShift, {}, std::nullopt},
    {"ADeadKeyTypesNoCharacter", '`', 0, 0, {}, std::nullopt},
    {"MissingFromTheLayout", U'\u2603', 0, 0, {}, std::nullopt},
    {"AHeldKeyIsNotUsed", 'a', 0, 0, {kA}, std::nullopt},
    {"SecondGroup", U'\u0444', 1, 0, {}, Stroke{kA, false, false}},
    {"SecondGroupWithShift", U'\u0424', 1, 0, {}, Stroke{kA, true, false}},
    {"NotInTheGroupInUse", U'\u0444', 0, 0, {}, std::nullopt},
    // Keys with one group type it in every group; a group beyond a key's
    // own wraps around.
    {"OneGroupKeyInTheSecondGroup", '@', 1, 0, {}, Stroke{kQ, false, true}},
    {"GroupBeyondTheKeysWraps", U'\u0444', 3, 0, {}, Stroke{kA, false, false}},
};

class Keystrokes : public ::testing::TestWithParam<KeystrokeCase> {};

TEST_P(Keystrokes, TheKeyAndTheModifiersThatTypeTheCharacter) {
    const KeystrokeCase& c = GetParam();
    const KeyboardLayout layout = germanLikeLayout();
    KeyboardLayout::Keys unusable;
    for (int keycode : c.unusable) unusable[static_cast<std::size_t>(keycode)] = true;
    const CharacterKeysyms keysyms = keysymsForCharacter(c.character);
    const auto found = layout.keystrokeFor(keysyms.all(), c.group, c.inEffect, unusable, keysyms.capsLockChangesIt);
    ASSERT_EQ(found.has_value(), c.expected.has_value());
    if (found) {
        EXPECT_EQ(found->keycode, c.expected->keycode);
        EXPECT_EQ(found->withShift, c.expected->withShift);
        EXPECT_EQ(found->withLevelThree, c.expected->withLevelThree);
    }
}

INSTANTIATE_TEST_SUITE_P(KeyboardLayout, Keystrokes, ::testing::ValuesIn(kKeystrokeCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(KeyboardLayout, ModifierKeysAndWhatHeldKeysGive) {
    const KeyboardLayout layout = germanLikeLayout();
    EXPECT_EQ(layout.shiftKey(), kLeftShift);
    EXPECT_EQ(layout.levelThreeKey(), kLevelThree);  // the first of the two
    const struct {
        std::vector<int> held;
        std::uint8_t modifiers;
    } cases[] = {{{}, 0}, {{kLeftShift}, kShift}, {{kRightAlt, kA}, kMod5}, {{kCapsLock}, 0},
                 {{kLeftShift, kLevelThree}, kShift | kMod5}};
    for (const auto& c : cases) {
        KeyboardLayout::Keys held;
        for (int keycode : c.held) held[static_cast<std::size_t>(keycode)] = true;
        EXPECT_EQ(layout.modifiersHeldBy(held), c.modifiers) << c.held.size();
    }
}

// The character's own keysym first, then the Unicode one, unless clients
// read the own one each their own way (symbols), or the Unicode one alone
// where a client reads the own one as another character; for one that Caps
// Lock changes, a keysym for a spare key's other level: its capital where
// X11 has a keysym for it, else its own Unicode keysym.
TEST(CharacterKeysyms, TheKeysymEveryClientReadsBackFirst) {
    const struct {
        char32_t character;
        std::vector<Keysym> keysyms;
        Keysym otherLevel;  // 0: Caps Lock changes nothing
    } cases[] = {
        {'a', {0x61}, 0x41},
        {'A', {0x41}, 0},
        {'1', {0x31}, 0},
        {U'\u00e9', {0xe9}, 0xc9},                   // Latin-1: the character itself
        {U'\u00df', {0xdf}, 0x10000df},              // its capital has no keysym of its own
        {U'\u00b5', {0xb5}, 0x10000b5},
        {U'\u0444', {0x6c6, 0x1000444}, 0x6e6},       // Cyrillic ef
        {U'\u03b1', {0x7e1, 0x10003b1}, 0x7c1},       // Greek alpha
        {U'\u2603', {0x1002603}, 0},                  // only a Unicode keysym
        {U'\u2030', {0x1002030, 0xad5}, 0},           // per mille: clients misread "permille"
        {U'\u21d4', {0x10021d4, 0x8cd}, 0},           // "ifonlyif"
        {U'\u2261', {0x1002261, 0x8cf}, 0},           // "identical"
        {U'\u27e8', {0x10027e8, 0xabc}, 0},           // read as a guillemet or a CJK bracket
        {U'\u20ac', {0x20ac, 0x10020ac}, 0},          // the euro's own keysym is read alike
        {U'\u05d0', {0xce0, 0x10005d0}, 0},           // Hebrew alef
        {U'\u3002', {0x4a1, 0x1003002}, 0},           // the Kana full stop is read alike
        // Own keysyms that a client misreads stand for nothing: the Kana
        // corner brackets (xterm: angle brackets), the overline (xterm:
        // none), the Greek dialytika tonos (a compose sequence's start).
        {U'\u300c', {0x100300c}, 0},
        {U'\u300d', {0x100300d}, 0},
        {U'\u203e', {0x100203e}, 0},
        {U'\u0385', {0x1000385}, 0},
        {U'\U0001F600', {0x101F600}, 0},
        {U'\r', {0xff0d}, 0},                         // Return
        {0xD800, {}, 0},                              // a surrogate is no character
        {0x110000, {}, 0},
    };
    for (const auto& c : cases) {
        const CharacterKeysyms keysyms = keysymsForCharacter(c.character);
        EXPECT_EQ(std::vector<Keysym>(keysyms.all().begin(), keysyms.all().end()), c.keysyms)
            << static_cast<unsigned>(c.character);
        EXPECT_EQ(keysyms.capsLockChangesIt, c.otherLevel != 0) << static_cast<unsigned>(c.character);
        EXPECT_EQ(keysyms.otherLevel, c.otherLevel) << static_cast<unsigned>(c.character);
    }
}

// A layout whose only keys without keysyms are `empty`; `mapped` maps more
// keycodes as a spare would be mapped.
KeyboardLayout layoutWithEmptyKeys(const std::vector<int>& empty, const std::vector<std::pair<int, Keysym>>& mapped = {}) {
    KeyboardLayout layout;
    const int type = layout.addType({0, {}});
    for (int keycode = 8; keycode < KeyboardLayout::kKeycodes; ++keycode) {
        if (std::find(empty.begin(), empty.end(), keycode) == empty.end())
            layout.setKey(keycode, {KeyboardLayout::KeyGroup{type, {static_cast<Keysym>(0x1000 + keycode)}}});
        else
            layout.setKey(keycode, {});
    }
    for (const auto& [keycode, keysym] : mapped)
        layout.setKey(keycode, {KeyboardLayout::KeyGroup{type, {keysym, keysym}}});
    return layout;
}

using Clock = SpareKeycodes::Clock;
using std::chrono::milliseconds;

SpareKeycodes::Levels onBothLevels(Keysym keysym) { return {keysym, keysym}; }

TEST(SpareKeycodes, LentHighestFirstKeptForTheirKeysymsAndTheLongestUnusedLentAnew) {
    std::vector<int> empty;
    for (int keycode = 200; keycode < 200 + static_cast<int>(SpareKeycodes::kMost) + 3; ++keycode)
        empty.push_back(keycode);
    SpareKeycodes spares;
    spares.follow(layoutWithEmptyKeys(empty));
    const int highest = 200 + static_cast<int>(SpareKeycodes::kMost) + 2;
    EXPECT_EQ(spares.keycodes().count(), SpareKeycodes::kMost);
    EXPECT_TRUE(spares.keycodes()[static_cast<std::size_t>(highest)]);
    EXPECT_FALSE(spares.keycodes()[200]);  // beyond the most it takes

    const Clock::time_point start{std::chrono::seconds(100)};
    const KeyboardLayout::Keys noneHeld;
    struct Step {
        SpareKeycodes::Levels levels;
        int at;  // ms after start
        std::vector<int> held;
        int keycode;
        bool mapNow;
    };
    std::vector<Step> steps = {
        {onBothLevels(0x1002603), 0, {}, highest, true},    // a free one, the highest
        {onBothLevels(0x1002603), 10, {}, highest, false},  // the same keysyms: the same keycode, mapped already
        {onBothLevels(0x1002603), 20, {highest}, highest - 1, true},  // its keycode is held: another one
        {onBothLevels(0x61), 30, {}, highest - 2, true},
        {{0x41, 0x61}, 31, {}, highest - 3, true},  // other levels (under Caps Lock): another one
    };
    // The rest of the pool, then one more: the one unused longest (the
    // snowman's first keycode, last used at 10) is lent anew.
    for (int i = 4; i < static_cast<int>(SpareKeycodes::kMost); ++i)
        steps.push_back({onBothLevels(static_cast<Keysym>(0x62 + i)), 40 + i, {}, highest - i, true});
    steps.push_back({onBothLevels(0x7a), 100, {}, highest, true});
    for (const Step& step : steps) {
        KeyboardLayout::Keys held;
        for (int keycode : step.held) held[static_cast<std::size_t>(keycode)] = true;
        const SpareKeycodes::Lending lending = spares.lend(step.levels, start + milliseconds(step.at), held);
        EXPECT_EQ(lending.keycode, step.keycode) << "at " << step.at;
        EXPECT_EQ(lending.mapNow, step.mapNow) << "at " << step.at;
    }

    // Given back: what was unused since a moment, unless held.
    std::vector<int> given;
    KeyboardLayout::Keys held;
    held[static_cast<std::size_t>(highest - 2)] = true;
    spares.giveBackUnused(start + milliseconds(31), held, [&](int keycode) { given.push_back(keycode); });
    EXPECT_EQ(given, std::vector<int>{highest - 1});
    EXPECT_TRUE(spares.anyLent());
    given.clear();
    spares.giveBackUnused(Clock::time_point::max(), noneHeld, [&](int keycode) { given.push_back(keycode); });
    EXPECT_EQ(given.size(), SpareKeycodes::kMost - 1);
    EXPECT_FALSE(spares.anyLent());
}

// A keycode is pressed only once late readers of the mapping have read it:
// a while after the server's notice of it came back. It is lent to another
// character only once its last use is that far behind: a character being
// typed keeps its keycode. A notice that none of ours accounts for is
// another client's change.
TEST(SpareKeycodes, AKeycodeIsReadyAWhileAfterItsMappingsNoticeAndBusyAWhileAfterItsUse) {
    SpareKeycodes spares;
    spares.follow(layoutWithEmptyKeys({100, 101}));
    const Clock::time_point start{std::chrono::seconds(7)};
    const SpareKeycodes::Lending first = spares.lend(onBothLevels(0x1002603), start, {});
    EXPECT_EQ(first.keycode, 101);
    EXPECT_EQ(first.readyAt, SpareKeycodes::kNotYetNoticed);
    // A server held up by another client's grab tells of it late.
    EXPECT_EQ(spares.lend(onBothLevels(0x1002603), start + milliseconds(400), {}).readyAt, SpareKeycodes::kNotYetNoticed);
    EXPECT_FALSE(spares.mapNoticed(100, start + milliseconds(450)));  // not lent: another client's
    EXPECT_TRUE(spares.mapNoticed(101, start + milliseconds(500)));
    EXPECT_FALSE(spares.mapNoticed(101, start + milliseconds(501)));  // ours is in: another client's
    // Asked again before its press: ready a while after the notice.
    EXPECT_EQ(spares.lend(onBothLevels(0x1002603), start + milliseconds(510), {}).readyAt,
              start + milliseconds(500) + SpareKeycodes::kReadAhead);
    EXPECT_EQ(spares.lend(onBothLevels(0x61), start + milliseconds(21), {}).keycode, 100);
    spares.used(101, false, start + milliseconds(38));
    spares.sent(1);
    spares.taken(1, start + milliseconds(40));
    spares.used(100, false, start + milliseconds(50));
    spares.sent(2);
    spares.taken(2, start + milliseconds(50));
    // Both used within the while: nothing to lend to a third character.
    EXPECT_EQ(spares.lend(onBothLevels(0x62), start + milliseconds(60), {}).keycode, 0);
    // The one used longest ago, once that is the while behind.
    const SpareKeycodes::Lending later = spares.lend(onBothLevels(0x62), start + milliseconds(40) + SpareKeycodes::kReadAhead, {});
    EXPECT_EQ(later.keycode, 101);
    EXPECT_TRUE(later.mapNow);
    EXPECT_EQ(later.readyAt, SpareKeycodes::kNotYetNoticed);
    // Given back and lent again before either notice came: ready once both
    // did.
    spares.giveBackUnused(Clock::time_point::max(), {}, [](int) {});
    ASSERT_TRUE(spares.lend(onBothLevels(0x63), start + milliseconds(200), {}).mapNow);
    for (int notice = 0; notice < 3; ++notice) {
        EXPECT_EQ(spares.lend(onBothLevels(0x63), start + milliseconds(210), {}).readyAt, SpareKeycodes::kNotYetNoticed);
        EXPECT_TRUE(spares.mapNoticed(101, start + milliseconds(220 + notice)));
    }
    EXPECT_EQ(spares.lend(onBothLevels(0x63), start + milliseconds(230), {}).readyAt,
              start + milliseconds(222) + SpareKeycodes::kReadAhead);
}

// A press counts from the moment the server has taken it: while it waits to
// be sent (its thread held up before the flush) or for the server to take
// the mark sent after it (a busy server), its keycode is neither lent to
// another character nor given back, and afterwards only once the take is
// kReadAhead behind. A mark taken tells of the marks before it; marks wrap
// around.
TEST(SpareKeycodes, APressCountsFromTheServersTake) {
    SpareKeycodes spares;
    spares.follow(layoutWithEmptyKeys({101}));
    const Clock::time_point start{std::chrono::seconds(3)};
    ASSERT_EQ(spares.lend(onBothLevels(0x1002603), start, {}).keycode, 101);
    spares.used(101, true, start);
    spares.used(101, false, start);
    const auto expectInFlight = [&](Clock::time_point at) {
        EXPECT_TRUE(spares.anyInFlight());
        std::vector<int> given;
        spares.giveBackUnused(Clock::time_point::max(), {}, [&](int keycode) { given.push_back(keycode); });
        EXPECT_EQ(given, std::vector<int>{});
        EXPECT_EQ(spares.lend(onBothLevels(0x61), at, {}).keycode, 0);
    };
    EXPECT_TRUE(spares.anyUnsent());
    expectInFlight(start + milliseconds(60));
    const std::uint32_t mark = std::numeric_limits<std::uint32_t>::max();
    spares.sent(mark);
    EXPECT_FALSE(spares.anyUnsent());
    spares.taken(mark - 1, start + milliseconds(65));  // an earlier mark
    expectInFlight(start + milliseconds(70));
    const Clock::time_point takenAt = start + milliseconds(80);
    spares.taken(1, takenAt);  // a later one, past the wrap
    EXPECT_FALSE(spares.anyInFlight());
    std::vector<int> given;
    spares.giveBackUnused(takenAt, {}, [&](int keycode) { given.push_back(keycode); });
    EXPECT_EQ(given, std::vector<int>{});
    EXPECT_EQ(spares.lend(onBothLevels(0x61), takenAt + SpareKeycodes::kReadAhead - milliseconds(1), {}).keycode, 0);
    EXPECT_EQ(spares.lend(onBothLevels(0x61), takenAt + SpareKeycodes::kReadAhead, {}).keycode, 101);
}

// Every key event on a keycode is a use, its release too: while a release
// waits (behind another client's grab) the server repeats the key, so the
// keycode is lent to another character only kReadAhead after the server has
// taken the last of them, whatever the order of the sends and the takes.
TEST(SpareKeycodes, TheLastUseThatTheServerTakesCountsAPressOrARelease) {
    struct Step {
        enum { Use, Send, Take } what;
        int at;  // ms after the start
        std::uint32_t mark = 0;
    };
    const struct {
        const char* name;
        std::vector<Step> steps;
        int readAt;  // ms: lent to another character from then on
    } cases[] = {
        {"the press and the release in one send",
         {{Step::Use, 0}, {Step::Use, 0}, {Step::Send, 1, 1}, {Step::Take, 20, 1}},
         60},
        {"the release sent after the press's take, taken late",
         {{Step::Use, 0}, {Step::Send, 1, 1}, {Step::Take, 5, 1},
          {Step::Use, 50}, {Step::Send, 50, 2}, {Step::Take, 1500, 2}},
         1540},
        {"the release sent before the press's take",
         {{Step::Use, 0}, {Step::Send, 1, 1}, {Step::Use, 10}, {Step::Send, 10, 2},
          {Step::Take, 1000, 1}, {Step::Take, 1200, 2}},
         1240},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SpareKeycodes spares;
        spares.follow(layoutWithEmptyKeys({101}));
        const Clock::time_point start{std::chrono::seconds(3)};
        ASSERT_EQ(spares.lend(onBothLevels(0x1002603), start, {}).keycode, 101);
        bool down = false;  // the uses go press, release
        for (const Step& step : c.steps) {
            if (step.what == Step::Use) spares.used(101, down = !down, start + milliseconds(step.at));
            if (step.what == Step::Send) spares.sent(step.mark);
            if (step.what == Step::Take) {
                // Until then the use is in flight.
                EXPECT_EQ(spares.lend(onBothLevels(0x61), start + milliseconds(step.at), {}).keycode, 0) << step.at;
                spares.taken(step.mark, start + milliseconds(step.at));
            }
        }
        EXPECT_FALSE(spares.anyInFlight());
        EXPECT_EQ(spares.lend(onBothLevels(0x61), start + milliseconds(c.readAt - 1), {}).keycode, 0);
        EXPECT_EQ(spares.lend(onBothLevels(0x61), start + milliseconds(c.readAt), {}).keycode, 101);
    }
}

// A keycode whose key is down (a character of one text held while another
// text readies its next one) is lent to no other character and not given
// back, however long ago the server took the press; its own character may
// have it again where the caller counts the key free by the press. Once its
// release is taken, kReadAhead later, it is free again.
TEST(SpareKeycodes, AKeycodeWhoseKeyIsDownStaysWithItsCharacter) {
    SpareKeycodes spares;
    spares.follow(layoutWithEmptyKeys({101}));
    const Clock::time_point start{std::chrono::seconds(3)};
    ASSERT_EQ(spares.lend(onBothLevels(0x1002603), start, {}).keycode, 101);
    spares.used(101, true, start);
    spares.sent(1);
    spares.taken(1, start + milliseconds(5));
    const Clock::time_point late = start + milliseconds(5000);
    EXPECT_EQ(spares.lend(onBothLevels(0x61), late, {}).keycode, 0);
    std::vector<int> given;
    spares.giveBackUnused(Clock::time_point::max(), {}, [&](int keycode) { given.push_back(keycode); });
    spares.letGo(late);
    spares.sent(2);
    spares.taken(2, late);
    spares.giveBackLetGo(late + milliseconds(100), {}, [&](int keycode) { given.push_back(keycode); });
    EXPECT_EQ(given, std::vector<int>{});
    EXPECT_EQ(spares.lend(onBothLevels(0x1002603), late, {}).keycode, 101);

    spares.used(101, false, late + milliseconds(200));
    spares.sent(3);
    spares.taken(3, late + milliseconds(210));
    EXPECT_EQ(spares.lend(onBothLevels(0x61), late + milliseconds(210) + SpareKeycodes::kReadAhead - milliseconds(1), {})
                  .keycode,
              0);
    EXPECT_EQ(spares.lend(onBothLevels(0x61), late + milliseconds(210) + SpareKeycodes::kReadAhead, {}).keycode, 101);
}

// A let-go (a stop, the close) counts as a use of every keycode lent then,
// sent with a mark of its own: each goes back once the server has taken the
// let-go and all before it, kReadAhead later (a client whose look-up another
// client's grab held up with the let-go reads what came before it). Until the
// server has taken them it stays lent, however long that takes (given back,
// it could reach the server just after a use and be read in its place); one
// used again after the let-go goes back only by the usual rule, one held not
// at all.
TEST(SpareKeycodes, ALetGoGivesBackOnceALateReaderHasReadWhatTheServerTookBeforeIt) {
    SpareKeycodes spares;
    spares.follow(layoutWithEmptyKeys({100, 101, 102, 103}));
    const Clock::time_point start{std::chrono::seconds(3)};
    const int idle = spares.lend(onBothLevels(0x61), start, {}).keycode;
    const int inFlight = spares.lend(onBothLevels(0x62), start, {}).keycode;
    const int usedAgain = spares.lend(onBothLevels(0x63), start, {}).keycode;
    const int held = spares.lend(onBothLevels(0x64), start, {}).keycode;
    spares.used(idle, false, start);
    spares.sent(1);
    spares.taken(1, start + milliseconds(5));
    spares.used(inFlight, false, start + milliseconds(60));
    spares.sent(2);  // held up by another client's grab
    KeyboardLayout::Keys heldKeys;
    heldKeys[static_cast<std::size_t>(held)] = true;
    const auto givenBackAt = [&](int at) {
        std::vector<int> given;
        spares.giveBackLetGo(start + milliseconds(at), heldKeys, [&](int keycode) { given.push_back(keycode); });
        return given;
    };

    spares.letGo(start + milliseconds(100));
    EXPECT_TRUE(spares.anyUnsent());
    spares.sent(3);
    EXPECT_EQ(givenBackAt(5000), std::vector<int>{});
    // Its character is typed again once the process runs again.
    EXPECT_EQ(spares.lend(onBothLevels(0x63), start + milliseconds(5010), {}).keycode, usedAgain);
    spares.taken(2, start + milliseconds(6000));
    EXPECT_EQ(givenBackAt(6100), std::vector<int>{});
    spares.taken(3, start + milliseconds(6000));
    EXPECT_EQ(spares.allReadBy(), start + milliseconds(6000) + SpareKeycodes::kReadAhead);
    EXPECT_EQ(givenBackAt(6039), std::vector<int>{});
    EXPECT_EQ(givenBackAt(6040), (std::vector<int>{idle, inFlight}));
    EXPECT_EQ(givenBackAt(60000), std::vector<int>{});
    std::vector<int> unused;
    spares.giveBackUnused(Clock::time_point::max(), heldKeys, [&](int keycode) { unused.push_back(keycode); });
    EXPECT_EQ(unused, std::vector<int>{usedAgain});
    heldKeys.reset();
    EXPECT_EQ(givenBackAt(60000), std::vector<int>{held});
    EXPECT_FALSE(spares.anyLent());
}

TEST(SpareKeycodes, ANewLayoutKeepsOnlyTheKeycodesItLeavesToThem) {
    SpareKeycodes spares;
    spares.follow(layoutWithEmptyKeys({100, 101, 102, 103}));
    const Clock::time_point now{std::chrono::seconds(5)};
    ASSERT_EQ(spares.lend(onBothLevels(0x1002603), now, {}).keycode, 103);
    ASSERT_EQ(spares.lend(onBothLevels(0x61), now, {}).keycode, 102);
    ASSERT_EQ(spares.lend(onBothLevels(0x62), now, {}).keycode, 101);
    // The new layout shows 103 as lent, 102 empty (a keymap loaded anew
    // emptied it: still lent, to be mapped again), 101 taken by another
    // client, 100 taken too; 90 is free now.
    spares.follow(layoutWithEmptyKeys({90, 102}, {{103, 0x1002603}}));
    const Clock::time_point later = now + SpareKeycodes::kReadAhead;
    const SpareKeycodes::Lending kept = spares.lend(onBothLevels(0x1002603), later, {});
    EXPECT_EQ(kept.keycode, 103);
    EXPECT_FALSE(kept.mapNow);
    // Emptied: mapped again at once, and ready a while later.
    std::vector<std::pair<int, Keysym>> remapped;
    spares.remapEmptied([&](int keycode, const SpareKeycodes::Levels& levels) {
        remapped.emplace_back(keycode, levels[0]);
    });
    EXPECT_EQ(remapped, (std::vector<std::pair<int, Keysym>>{{102, 0x61}}));
    const SpareKeycodes::Lending emptied = spares.lend(onBothLevels(0x61), later + milliseconds(1), {});
    EXPECT_EQ(emptied.keycode, 102);
    EXPECT_FALSE(emptied.mapNow);
    EXPECT_EQ(emptied.readyAt, SpareKeycodes::kNotYetNoticed);
    // Ready once the notices of both its mappings came back.
    ASSERT_TRUE(spares.mapNoticed(102, later + milliseconds(1)));
    ASSERT_TRUE(spares.mapNoticed(102, later + milliseconds(2)));
    EXPECT_EQ(spares.lend(onBothLevels(0x61), later + milliseconds(3), {}).readyAt,
              later + milliseconds(2) + SpareKeycodes::kReadAhead);
    EXPECT_EQ(spares.lend(onBothLevels(0x62), later, {}).keycode, 90);
    std::vector<int> given;
    spares.giveBackUnused(Clock::time_point::max(), {}, [&](int keycode) { given.push_back(keycode); });
    std::sort(given.begin(), given.end());
    EXPECT_EQ(given, (std::vector<int>{90, 102, 103}));
}

}  // namespace
}  // namespace velkaro::os
