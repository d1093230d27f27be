// Who holds a key: it goes down with its first holder and up with its last;
// a holder that presses twice holds once; a release by one that does not
// hold the key changes nothing, one by every holder lifts every hold; no
// number of holders loses one.
#include <gtest/gtest.h>

#include "platform/os/KeyHolders.h"

namespace velkaro::os {
namespace {

constexpr tavrinUtils::Holder kEvery = tavrinUtils::kEveryHolder;

struct Step {
    bool press;
    tavrinUtils::Holder holder;
    bool changes;  // the key must go down (press) or up (release) now
    bool heldAfter;
};

struct HoldersCase {
    const char* name;
    std::vector<Step> steps;
};

void PrintTo(const HoldersCase& c, std::ostream* os) { *os << c.name; }

const HoldersCase kHoldersCases[] = {
    {"OneHolder", {{true, 1, true, true}, {false, 1, true, false}}},
    // A crouch key holds Ctrl while a combination presses and lets go of it.
    {"TheLastHolderLetsGo",
     {{true, 1, true, true}, {true, 2, false, true}, {false, 2, false, true}, {false, 1, true, false}}},
    {"InAnyOrder", {{true, 1, true, true}, {true, 2, false, true}, {false, 1, false, true}, {false, 2, true, false}}},
    // An action turned on again before its automatic release.
    {"ASecondPressOfOneHolderHoldsOnce", {{true, 1, true, true}, {true, 1, false, true}, {false, 1, true, false}}},
    // A binding that let go of a button held since before its game started,
    // or a reset of an on-only action that never pressed: it held nothing.
    {"AReleaseByOneThatDoesNotHoldItChangesNothing",
     {{true, 1, true, true}, {true, 2, false, true}, {false, 3, false, true}, {false, 1, false, true},
      {false, 2, true, false}}},
    // A release-only action lets go of a key that other actions hold.
    {"AReleaseByEveryHolderLiftsEveryHold",
     {{true, 1, true, true}, {true, 2, false, true}, {false, kEvery, true, false}, {false, 1, false, false},
      {true, 2, true, true}}},
    {"AReleaseOfWhatNobodyHoldsChangesNothing",
     {{false, 1, false, false}, {false, kEvery, false, false}, {true, 2, true, true}}},
    {"CallersWithoutAHolderShareOne",
     {{true, tavrinUtils::kNoHolder, true, true}, {true, tavrinUtils::kNoHolder, false, true},
      {false, tavrinUtils::kNoHolder, true, false}}},
};

class Holders : public ::testing::TestWithParam<HoldersCase> {};

TEST_P(Holders, KeyGoesDownWithTheFirstAndUpWithTheLast) {
    KeyHolders<256> holders;
    constexpr std::size_t kKey = 37;
    for (std::size_t i = 0; i < GetParam().steps.size(); ++i) {
        const Step& step = GetParam().steps[i];
        const bool changes = step.press ? holders.press(kKey, step.holder) : holders.release(kKey, step.holder);
        EXPECT_EQ(changes, step.changes) << "step " << i;
        EXPECT_EQ(holders.holds(kKey), step.heldAfter) << "step " << i;
        EXPECT_EQ(holders.held().count(), step.heldAfter ? 1u : 0u) << "step " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(KeyHolders, Holders, ::testing::ValuesIn(kHoldersCases),
                         [](const auto& info) { return std::string(info.param.name); });

// More holders than fit in the room kept for them, on one key and spread
// over others: each is counted, so the key goes up with the last only.
TEST(KeyHolders, EveryHolderOfManyIsCountedAndCodesBeyondTheRangeAreNone) {
    KeyHolders<10> holders;
    constexpr tavrinUtils::Holder kMany = KeyHolders<10>::kReservedHolds + 9;
    for (tavrinUtils::Holder holder = 1; holder <= kMany; ++holder) {
        EXPECT_EQ(holders.press(3, holder), holder == 1);
        EXPECT_EQ(holders.press(4 + holder % 5, holder), holder <= 5);
    }
    for (tavrinUtils::Holder holder = kMany; holder > 1; --holder)
        ASSERT_FALSE(holders.release(3, holder)) << holder;
    EXPECT_TRUE(holders.holds(3));
    EXPECT_TRUE(holders.release(3, 1));
    EXPECT_FALSE(holders.holds(3));
    EXPECT_EQ(holders.held().count(), 5u);
    EXPECT_TRUE(holders.release(6, kEvery));
    EXPECT_EQ(holders.held().count(), 4u);

    EXPECT_FALSE(holders.press(10, 1));
    EXPECT_FALSE(holders.holds(10));
    EXPECT_FALSE(holders.release(10, kEvery));
}

}  // namespace
}  // namespace velkaro::os
