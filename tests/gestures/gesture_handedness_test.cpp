// Left-handed use: point and tilt gestures move to the other hand and swap
// left and right (tilt also cw and ccw, point also the buttons); the velocity
// gesture moves to the other hand and keeps its direction.
#include <gtest/gtest.h>

#include "GestureScene.h"

namespace gesturetest {
namespace {

// One mirrored gesture: condition is bound to key a in the test game, and keyLines are the only
// key lines the script may produce.
struct HandCase {
    const char* name;
    std::string condition;
    std::string script;  // after the swap
    std::vector<std::string> keyLines;
};

// gtest prints the case's name rather than its bytes when a case fails.
void PrintTo(const HandCase& c, std::ostream* os) { *os << c.name; }

const std::string kSwap = "call setLeftHanded true\n";

// Each script first tries the old, unmirrored motion and expects no key from it. In
// TiltCwBecomesCcwOnP1R, cw on P1L at 10 and cw on P1R at 20 press nothing; ccw on P1R presses a
// at 30, and upright releases it at 40. In the velocity case, P1R moving right at 20 is ignored,
// and moving left from 10 to 0 presses a at 30.
const HandCase kHandCases[] = {
    {"TiltCwBecomesCcwOnP1R", "<tilt_gesture>cw</tilt_gesture>",
     kSwap + frame(0) + frame(10, "P1L " + rot(0, 0, 40)) + frame(20, "P1L " + rot(0) + " P1R " + rot(0, 0, 40)) +
         frame(30, "P1R " + rot(0, 0, -40)) + frame(40, "P1R " + rot(0)),
     {"30 key a 1 0", "40 key a 0 1"}},
    {"TiltLeftBecomesRightOnP1R", "<tilt_gesture>left</tilt_gesture>",
     kSwap + frame(0) + frame(10, "P1L " + rot(-40)) + frame(20, "P1L " + rot(0) + " P1R " + rot(-40)) +
         frame(30, "P1R " + rot(40)) + frame(40, "P1R " + rot(0)),
     {"30 key a 1 0", "40 key a 0 1"}},
    {"TiltSwappedBack", "<tilt_gesture>cw</tilt_gesture>",
     kSwap + "call setLeftHanded false\n" + frame(0) + frame(10, "P1L " + rot(0, 0, 40)) + frame(20, "P1L " + rot(0)),
     {"10 key a 1 0", "20 key a 0 1"}},
    {"PointLeftBecomesRightOnP1RButton2",
     "<point_gesture><direction>left</direction><button><which>1</which></button></point_gesture>",
     kSwap + frame(0) + frame(10, "P1L buttons=32") + frame(20, "P1L " + pos(-150, 0, -300)) +
         frame(30, "P1L buttons=0 " + pos(0, 0, -300)) + frame(40, "P1R buttons=32") +
         frame(50, "P1R " + pos(150, 0, -300)) + frame(60, "P1R buttons=0 " + pos(0, 0, -300)) +
         frame(70, "P1R buttons=64") + frame(80, "P1R " + pos(-150, 0, -300)) + frame(90, "P1R " + pos(150, 0, -300)) +
         frame(100, "P1R buttons=0"),
     {"90 key a 1 0", "100 key a 0 1"}},
    {"VelocityLeftStaysLeftOnP1R", "<velocity_gesture>left</velocity_gesture>",
     kSwap + frame(0) + frame(10, "P1L " + pos(-10, 0, -300)) + frame(15) + frame(20, "P1R " + pos(10, 0, -300)) +
         frame(25) + frame(30, "P1R " + pos(0, 0, -300)) + frame(35),
     {"30 key a 1 0", "35 key a 0 1"}},
};

class GestureHandedness : public ::testing::TestWithParam<HandCase> {};

TEST_P(GestureHandedness, FollowsTheSwap)
{
    const HandCase& c = GetParam();
    // Any parse text means the condition itself was rejected, so the key lines would say nothing
    // about handedness.
    const ReplayRun run = replay(configuration({testGame(binding(c.condition, "a"))}), c.script);
    ASSERT_TRUE(run.parseTexts.empty());
    EXPECT_EQ(keyLines(run), c.keyLines);
}

// Test names come from each case's name field.
INSTANTIATE_TEST_SUITE_P(Gestures, GestureHandedness, ::testing::ValuesIn(kHandCases),
                         [](const ::testing::TestParamInfo<HandCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace gesturetest
