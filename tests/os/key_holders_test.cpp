// Who holds a key: it goes down with its first holder and up with its last;
// a holder that presses twice holds once; a release by one that does not
// hold the key lifts every hold.
#include <gtest/gtest.h>

#include "platform/os/KeyHolders.h"

namespace velkaro::os {
namespace {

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
    // A release-only action lets go of a key that another action holds.
    {"AReleaseByOneThatDoesNotHoldItLiftsEveryHold",
     {{true, 1, true, true}, {true, 2, false, true}, {false, 3, true, false}, {false, 1, false, false}}},
    {"AReleaseOfWhatNobodyHoldsChangesNothing", {{false, 1, false, false}, {true, 2, true, true}}},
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

TEST(KeyHolders, MoreHoldersThanItRecordsKeepTheKeyDownAndCodesBeyondTheRangeAreNone) {
    KeyHolders<10> holders;
    for (tavrinUtils::Holder holder = 1; holder <= KeyHolders<10>::kMostHolders + 2; ++holder)
        holders.press(3, holder);
    for (tavrinUtils::Holder holder = 1; holder < KeyHolders<10>::kMostHolders; ++holder)
        EXPECT_FALSE(holders.release(3, holder));
    EXPECT_TRUE(holders.release(3, KeyHolders<10>::kMostHolders));
    EXPECT_FALSE(holders.press(10, 1));
    EXPECT_FALSE(holders.holds(10));
}

}  // namespace
}  // namespace velkaro::os
