// The velocity gesture: the controller's velocity in mm/s, measured between
// the clock values of the frames on which the test runs, compared along a
// direction (or as a length) with the speed scaled by the gesture sensitivity.
#include <gtest/gtest.h>

#include "GestureScene.h"

namespace gesturetest {
namespace {

struct VelocityCase {
    const char* name;
    std::string condition;
    double step[3];   // millimetres per moving frame
    int intervalMs;   // between moving frames
    std::string calls;
    bool holds;
};

void PrintTo(const VelocityCase& c, std::ostream* os) { *os << c.name; }

std::string velocity(const std::string& direction, const std::string& keys = "")
{
    return "<velocity_gesture><direction>" + direction + "</direction>" + keys + "</velocity_gesture>";
}

const VelocityCase kVelocityCases[] = {
    // 5 mm every 5 ms is 1000 mm/s.
    {"Forward1000", velocity("forward"), {0, 0, -5}, 5, "", true},
    {"Forward800", velocity("forward"), {0, 0, -4}, 5, "", false},
    {"ForwardWhenBackward", velocity("forward"), {0, 0, 5}, 5, "", false},
    {"ForwardWithScale2", velocity("forward"), {0, 0, -2.5}, 5, "call setGestureSensitivityMultiplier 2\n", true},
    {"ForwardShortWithScale2", velocity("forward"), {0, 0, -2}, 5, "call setGestureSensitivityMultiplier 2\n", false},
    {"ScaleZero", velocity("forward"), {0, 0, -50}, 5, "call setGestureSensitivityMultiplier 0\n", false},
    {"Backward", velocity("backward"), {0, 0, 5}, 5, "", true},
    {"Back", velocity("back"), {0, 0, 5}, 5, "", true},
    {"Left", velocity("left"), {-5, 0, 0}, 5, "", true},
    {"LeftWhenRight", velocity("left"), {5, 0, 0}, 5, "", false},
    {"Right", velocity("right"), {5, 0, 0}, 5, "", true},
    {"Up", velocity("up"), {0, 5, 0}, 5, "", true},
    {"Down", velocity("down"), {0, -5, 0}, 5, "", true},
    // Only the part along the direction counts.
    {"RightAlongADiagonal", velocity("right"), {4, 4, 0}, 5, "", false},
    {"Any", velocity("any"), {3, 4, 0}, 5, "", true},
    {"AnyBackward", velocity("any"), {0, 0, 5}, 5, "", true},
    {"AnyTooSlow", velocity("any"), {3, 0, 0}, 5, "", false},
    {"ShortForm", "<velocity_gesture>left</velocity_gesture>", {-5, 0, 0}, 5, "", true},
    {"VelocityKey", velocity("right", "<velocity>500</velocity>"), {3, 0, 0}, 5, "", true},
    // The clock's times count, not the number of frames.
    {"TenMillimetresIn10ms", velocity("right"), {10, 0, 0}, 10, "", true},
    {"TenMillimetresIn20ms", velocity("right"), {10, 0, 0}, 20, "", false},
    // The offset is taken from the measured velocity.
    {"OffsetAgainstTheDirection", velocity("forward", "<offset>0 0 200</offset>"), {0, 0, -4}, 5, "", true},
    {"OffsetAlongTheDirection", velocity("forward", "<offset>0 0 -200</offset>"), {0, 0, -5}, 5, "", false},
    {"ControllerKey", velocity("right", "<controller>P1R</controller>"), {5, 0, 0}, 5, "", false},
};

class VelocityGesture : public ::testing::TestWithParam<VelocityCase> {};

// Rest frames, four moving frames, then still frames.
TEST_P(VelocityGesture, HoldsWhileFastEnough)
{
    const VelocityCase& c = GetParam();
    std::string script = c.calls + frame(0) + frame(5) + frame(10);
    const int first = 10 + c.intervalMs;
    for (int i = 1; i <= 4; ++i)
        script += frame(10 + i * c.intervalMs, "P1L " + pos(i * c.step[0], i * c.step[1], -300 + i * c.step[2]));
    const int still = 10 + 5 * c.intervalMs;
    script += frame(still) + frame(still + 5);

    const ReplayRun run = replay(configuration({testGame(binding(c.condition, "a"))}), script);
    ASSERT_TRUE(run.parseTexts.empty());
    const std::vector<std::string> expected =
        c.holds ? std::vector<std::string>{std::to_string(first) + " key a 1 0", std::to_string(still) + " key a 0 1"}
                : std::vector<std::string>{};
    EXPECT_EQ(keyLines(run), expected);
}

INSTANTIATE_TEST_SUITE_P(Gestures, VelocityGesture, ::testing::ValuesIn(kVelocityCases),
                         [](const ::testing::TestParamInfo<VelocityCase>& info) { return std::string(info.param.name); });

// The tracker sees only the frames on which its test runs: behind a button
// condition that is false it is not fed, and the first move after the press
// is spread over the whole time since its last test.
TEST(VelocityGestureTracker, IsFedOnlyWhenTheTestRuns)
{
    const std::string body = "<binding><conditions><button>1</button>" + velocity("right") +
                             "</conditions><actions><key>a</key></actions></binding>";
    // Still while the button is up; then 10 mm per 5 ms (2000 mm/s) with it
    // down. At 115 ms the tracker measures 10 mm over 110 ms.
    const std::string script = frame(0, "P1L buttons=32") + frame(5) + frame(10, "P1L buttons=0") +
                               frame(115, "P1L buttons=32 " + pos(10, 0, -300)) +
                               frame(120, "P1L " + pos(20, 0, -300)) + frame(125) + frame(130, "P1L buttons=0");
    const ReplayRun run = replay(configuration({testGame(body)}), script);
    EXPECT_EQ(keyLines(run), (std::vector<std::string>{"120 key a 1 0", "125 key a 0 1"}));
}

}  // namespace
}  // namespace gesturetest
