// The tilt gesture: the angle by which a controller leans towards a
// direction, the threshold scaled by the gesture sensitivity, the pitch
// offset, and the per-hand lock that a cw or ccw gesture of a normal game
// takes. Every lock script ends level, so no lock outlives its test.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <memory>

#include "GestureScene.h"
#include "engine/bindings/GestureConditions.h"
#include "engine/core/GameParseErrorStatus.h"
#include "xml/tavrinXML.h"

namespace gesturetest {
namespace {

constexpr double kDegree = 3.14159265358979323846 / 180.0;

std::string tilt(const std::string& direction, const std::string& keys = "")
{
    return "<tilt_gesture><direction>" + direction + "</direction>" + keys + "</tilt_gesture>";
}

// The lean towards each direction, in degrees, of controllers in various
// poses (yaw right, pitch up, roll clockwise).
TEST(TiltGestureAngle, MeasuresTheLeanTowardsTheDirection)
{
    struct Row {
        const char* name;
        std::array<float, 9> pose;
        int direction;
        double pitchOffsetDegrees;
        double degrees;
    };
    using T = TiltGestureCondition;
    const Row rows[] = {
        {"LevelUp", orientation(0), T::DIR_UP, 0, 0},
        {"LevelDown", orientation(0), T::DIR_DOWN, 0, 0},
        {"LevelCw", orientation(0), T::DIR_CW, 0, 0},
        {"PitchUp", orientation(0, 50), T::DIR_UP, 0, 50},
        {"OverTheTop", orientation(0, 120), T::DIR_UP, 0, 120},
        {"PitchDown", orientation(0, -50), T::DIR_DOWN, 0, 50},
        {"PitchUpSeenFromDown", orientation(0, 50), T::DIR_DOWN, 0, -130},
        {"YawLeft", orientation(-30), T::DIR_LEFT, 0, 30},
        {"YawRight", orientation(30), T::DIR_RIGHT, 0, 30},
        {"YawRightSeenFromLeft", orientation(30), T::DIR_LEFT, 0, -30},
        {"RollCw", orientation(0, 0, 40), T::DIR_CW, 0, 40},
        {"RollCcw", orientation(0, 0, -40), T::DIR_CCW, 0, 40},
        {"RollCwSeenFromCcw", orientation(0, 0, 40), T::DIR_CCW, 0, -40},
        {"RollIgnoresPitch", orientation(0, 30, 40), T::DIR_CW, 0, 40},
        {"PitchIgnoresRoll", orientation(0, 30, 70), T::DIR_UP, 0, 30},
        // The offset is the controller's own pitch when held level: it is
        // taken from the pitch.
        {"PitchOffsetUp", orientation(0, 46), T::DIR_UP, 10, 36},
        {"PitchOffsetDown", orientation(0, -26), T::DIR_DOWN, 10, 36},
    };
    for (const Row& row : rows) {
        const float radians =
            TiltGestureCondition::tiltTowards(row.pose.data(), row.direction, row.pitchOffsetDegrees * kDegree);
        EXPECT_NEAR(radians / kDegree, row.degrees, 0.01) << row.name;
    }
}

// Degenerate orientations give an angle, never NaN.
TEST(TiltGestureAngle, DegenerateMatricesGiveFiniteAngles)
{
    const float zero[9] = {};
    const float huge[9] = {1e30f, 0, 0, 0, 1e30f, 0, 0, 0, 1e30f};
    std::array<float, 9> stretched = orientation(0, 90);
    for (float& value : stretched)
        value *= 1.001f;
    for (const float* matrix : {zero, huge, static_cast<const float*>(stretched.data())}) {
        for (int direction = TiltGestureCondition::DIR_LEFT; direction <= TiltGestureCondition::DIR_CCW; ++direction)
            EXPECT_TRUE(std::isfinite(TiltGestureCondition::tiltTowards(matrix, direction, 0.0f))) << direction;
    }
}

// The grid cell is stored as read; numbers beyond int's range are held at
// its ends.
TEST(TiltGestureGridCell, StoresTheTwoNumbers)
{
    struct Row {
        const char* text;
        int column;
        int row;
    };
    const Row rows[] = {
        {"2 3", 2, 3},
        {"4", 4, -1},
        {"", -1, -1},
        {"3e9 -3e9", std::numeric_limits<int>::max(), std::numeric_limits<int>::min()},
    };
    for (const Row& r : rows) {
        tavrinXML::Node element("tilt_gesture");
        element.addChild("only_in_grid_cell", r.text);
        GameParseErrorStatus status;
        const std::unique_ptr<TiltGestureCondition> condition(TiltGestureCondition::createFromXML(&element, status));
        EXPECT_EQ(condition->gridCell[0], r.column) << r.text;
        EXPECT_EQ(condition->gridCell[1], r.row) << r.text;
    }
}

struct ThresholdCase {
    const char* name;
    std::string condition;
    std::string pose;   // P1L's fields at 10 ms
    std::string calls;  // call lines before the frames
    bool holds;
};

void PrintTo(const ThresholdCase& c, std::ostream* os) { *os << c.name; }

const ThresholdCase kThresholds[] = {
    {"UpPast35", tilt("up"), rot(0, 36), "", true},
    {"UpShortOf35", tilt("up"), rot(0, 34), "", false},
    {"UpWithScale2", tilt("up"), rot(0, 18), "call setGestureSensitivityMultiplier 2\n", true},
    {"UpShortWithScale2", tilt("up"), rot(0, 17), "call setGestureSensitivityMultiplier 2\n", false},
    // A sensitivity of 0 switches the gestures off.
    {"ScaleZero", tilt("up"), rot(0, 80), "call setGestureSensitivityMultiplier 0\n", false},
    {"Down", tilt("down"), rot(0, -36), "", true},
    {"DownWhenUp", tilt("down"), rot(0, 36), "", false},
    {"Left", tilt("left"), rot(-36), "", true},
    {"LeftWhenRight", tilt("left"), rot(36), "", false},
    {"Right", tilt("right"), rot(36), "", true},
    {"Cw", tilt("cw"), rot(0, 0, 36), "", true},
    {"CwWhenCcw", tilt("cw"), rot(0, 0, -36), "", false},
    {"Ccw", tilt("ccw"), rot(0, 0, -36), "", true},
    {"ShortForm", "<tilt_gesture>left</tilt_gesture>", rot(-36), "", true},
    {"AngleKeyShort", tilt("up", "<angle>60</angle>"), rot(0, 58), "", false},
    {"AngleKeyPast", tilt("up", "<angle>60</angle>"), rot(0, 62), "", true},
    // 10 degrees of pitch offset (in radians).
    {"PitchOffsetShort", tilt("up"), rot(0, 44), "call setPitchOffsetVal 0.174533\n", false},
    {"PitchOffsetPast", tilt("up"), rot(0, 46), "call setPitchOffsetVal 0.174533\n", true},
    {"ControllerKey", tilt("up", "<controller>P2R</controller>"), rot(0, 40), "", false},
};

class TiltGestureThreshold : public ::testing::TestWithParam<ThresholdCase> {};

TEST_P(TiltGestureThreshold, HoldsPastTheAngle)
{
    const ThresholdCase& c = GetParam();
    const std::string script = c.calls + frame(0) + frame(5) + frame(10, "P1L " + c.pose) +
                               frame(15) + frame(20, "P1L " + rot(0));
    const ReplayRun run = replay(configuration({testGame(binding(c.condition, "a"))}), script);
    ASSERT_TRUE(run.parseTexts.empty());
    const std::vector<std::string> expected =
        c.holds ? std::vector<std::string>{"10 key a 1 0", "20 key a 0 1"} : std::vector<std::string>{};
    EXPECT_EQ(keyLines(run), expected);
}

INSTANTIATE_TEST_SUITE_P(Gestures, TiltGestureThreshold, ::testing::ValuesIn(kThresholds),
                         [](const ::testing::TestParamInfo<ThresholdCase>& info) { return std::string(info.param.name); });

// The lock: scripts with debug mode 1, checked as key lines and the lock's
// log lines in order. Bindings run in the reverse order of the file, the
// global game before the active one.
struct LockCase {
    const char* name;
    std::vector<std::string> games;
    std::string script;
    std::vector<std::string> lines;
};

void PrintTo(const LockCase& c, std::ostream* os) { *os << c.name; }

const std::string kLevel = "P1L " + rot(0) + " P1R " + rot(0) + " P2L " + rot(0) + " P2R " + rot(0);

const LockCase kLocks[] = {
    // A cw gesture on keeps the up gesture of its hand from starting; the up
    // gesture starts on the frame after the cw gesture ends.
    {"CwBlocksUpOfItsHand",
     {testGame(binding(tilt("cw"), "c") + binding(tilt("up"), "u"))},
     frame(0) + frame(10, "P1L " + rot(0, 0, 40)) + frame(20, "P1L " + rot(0, 40, 40)) +
         frame(30, "P1L " + rot(0, 40)) + frame(35) + frame(40, kLevel),
     {"Left TiltGestureCondition::test: lock set", "10 key c 1 0", "TiltGestureCondition::test: lock released",
      "30 key c 0 1", "35 key u 1 0", "40 key u 0 1"}},
    {"CcwBlocksToo",
     {testGame(binding(tilt("ccw"), "c") + binding(tilt("up"), "u"))},
     frame(0) + frame(10, "P1L " + rot(0, 0, -40)) + frame(20, "P1L " + rot(0, 40, -40)) + frame(30, kLevel),
     {"Left TiltGestureCondition::test: lock set", "10 key c 1 0", "TiltGestureCondition::test: lock released",
      "30 key c 0 1"}},
    {"RightHandLock",
     {testGame(binding(tilt("cw", "<controller>P1R</controller>"), "c") +
               binding(tilt("up", "<controller>P1R</controller>"), "u"))},
     frame(0) + frame(10, "P1R " + rot(0, 0, 40)) + frame(20, "P1R " + rot(0, 40, 40)) + frame(30, kLevel),
     {"Right TiltGestureCondition::test: lock set", "10 key c 1 0", "TiltGestureCondition::test: lock released",
      "30 key c 0 1"}},
    {"OtherHandIsFree",
     {testGame(binding(tilt("cw"), "c") + binding(tilt("up", "<controller>P1R</controller>"), "u"))},
     frame(0) + frame(10, "P1L " + rot(0, 0, 40)) + frame(20, "P1R " + rot(0, 40)) + frame(30, kLevel),
     {"Left TiltGestureCondition::test: lock set", "10 key c 1 0", "20 key u 1 0", "30 key u 0 1",
      "TiltGestureCondition::test: lock released", "30 key c 0 1"}},
    // Every controller but P1R counts as the left hand.
    {"P2RUsesTheLeftLock",
     {testGame(binding(tilt("cw", "<controller>P2R</controller>"), "c") + binding(tilt("up"), "u"))},
     frame(0) + frame(10, "P2R " + rot(0, 0, 40)) + frame(20, "P1L " + rot(0, 40)) + frame(30, kLevel),
     {"Left TiltGestureCondition::test: lock set", "10 key c 1 0", "TiltGestureCondition::test: lock released",
      "30 key c 0 1"}},
    {"DisableExclusiveCheck",
     {testGame(binding(tilt("cw", "<disable_exclusive_check>true</disable_exclusive_check>"), "c") +
               binding(tilt("up"), "u"))},
     frame(0) + frame(10, "P1L " + rot(0, 0, 40)) + frame(20, "P1L " + rot(0, 40, 40)) + frame(30, kLevel),
     {"10 key c 1 0", "20 key u 1 0", "30 key u 0 1", "30 key c 0 1"}},
    // Only cw and ccw take the lock.
    {"UpTakesNoLock",
     {testGame(binding(tilt("up"), "u") + binding(tilt("left"), "l"))},
     frame(0) + frame(10, "P1L " + rot(0, 40)) + frame(20, "P1L " + rot(-60, 40)) + frame(30, kLevel),
     {"10 key u 1 0", "20 key l 1 0", "30 key l 0 1", "30 key u 0 1"}},
    {"GlobalGameIgnoresTheLock",
     {testGame(binding(tilt("cw"), "c")), globalGame(binding(tilt("up"), "g"))},
     frame(0) + frame(10, "P1L " + rot(0, 0, 40)) + frame(20, "P1L " + rot(0, 40, 40)) + frame(30, kLevel),
     {"Left TiltGestureCondition::test: lock set", "10 key c 1 0", "20 key g 1 0", "30 key g 0 1",
      "TiltGestureCondition::test: lock released", "30 key c 0 1"}},
    {"GlobalGameTakesNoLock",
     {testGame(binding(tilt("up"), "u")), globalGame(binding(tilt("cw"), "g"))},
     frame(0) + frame(10, "P1L " + rot(0, 0, 40)) + frame(20, "P1L " + rot(0, 40, 40)) + frame(30, kLevel),
     {"10 key g 1 0", "20 key u 1 0", "30 key g 0 1", "30 key u 0 1"}},
    // The lock lasts 10 s at most; the cw gesture stays on.
    {"LockTimesOut",
     {testGame(binding(tilt("cw"), "c") + binding(tilt("up"), "u"))},
     frame(0) + frame(10, "P1L " + rot(0, 0, 40)) + frame(20, "P1L " + rot(0, 40, 40)) + frame(10010) +
         frame(10015) + frame(10020, kLevel),
     {"Left TiltGestureCondition::test: lock set", "10 key c 1 0", "Left TiltGestureCondition::test: lock timed out",
      "10015 key u 1 0", "10020 key u 0 1", "TiltGestureCondition::test: lock released", "10020 key c 0 1"}},
};

class TiltGestureLock : public ::testing::TestWithParam<LockCase> {};

TEST_P(TiltGestureLock, GivesTheKeyAndLogLines)
{
    const LockCase& c = GetParam();
    const ReplayRun run = replay(configuration(c.games), "call setDebugMode 1\n" + c.script);
    ASSERT_TRUE(run.parseTexts.empty());
    EXPECT_EQ(keyAndLockLines(run), c.lines);
}

INSTANTIATE_TEST_SUITE_P(Gestures, TiltGestureLock, ::testing::ValuesIn(kLocks),
                         [](const ::testing::TestParamInfo<LockCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace gesturetest
