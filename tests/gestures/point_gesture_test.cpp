// The point gesture seen as the key events of bindings: a button (or the
// trigger) is held, the controller's tip (400 mm ahead, turned through twice
// the controller's angle) moves, and the direction of the move in the plane
// facing the controller decides which gestures hold.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "GestureScene.h"
#include "engine/bindings/GestureConditions.h"

namespace gesturetest {
namespace {

constexpr double kPi = 3.14159265358979323846;
const std::string kRest = pos(0, 0, -300) + " " + rot(0);

// A move of the controller's position in the plane facing ahead: degrees from
// up (90 to the right), millimetres.
std::string moveAt(double degrees, double distance)
{
    const double radians = degrees * kPi / 180.0;
    return pos(distance * std::sin(radians), distance * std::cos(radians), -300);
}

std::string pointGesture(const std::string& direction, const std::string& keys)
{
    return "<point_gesture><direction>" + direction + "</direction>" + keys + "</point_gesture>";
}

// Four gestures on P1L, started by its button 1: left l, right r, up u, down d.
std::string fourDirections()
{
    const std::string button = "<button><which>1</which></button>";
    return testGame(binding(pointGesture("left", button), "l") + binding(pointGesture("right", button), "r") +
                    binding(pointGesture("up", button), "u") + binding(pointGesture("down", button), "d"));
}

struct MoveCase {
    const char* name;
    std::string fields;  // P1L's fields while the button is held
    std::string keys;    // the gestures that hold, as their key names
};

void PrintTo(const MoveCase& c, std::ostream* os) { *os << c.name; }

const MoveCase kMoves[] = {
    {"Up", moveAt(0, 150), "u"},
    {"UpNearTheRightDiagonal", moveAt(22, 150), "u"},
    {"UpRightDiagonal", moveAt(23, 150), "ru"},
    {"UpRightDiagonalFarEnd", moveAt(67, 150), "ru"},
    {"RightNearTheUpDiagonal", moveAt(68, 150), "r"},
    {"Right", moveAt(90, 150), "r"},
    {"DownRight", moveAt(135, 150), "dr"},
    {"Down", moveAt(180, 150), "d"},
    {"DownLeft", moveAt(-135, 150), "dl"},
    {"Left", moveAt(-90, 150), "l"},
    {"UpLeft", moveAt(-45, 150), "lu"},
    {"InsideTheDeadZone", moveAt(-90, 99), ""},
    {"JustPastTheDeadZone", moveAt(-90, 101), "l"},
    // Along the pointing direction the tip does not move in the plane.
    {"AlongThePointingDirection", pos(0, 0, -600), ""},
    // Turning swings the tip through twice the angle: 400 sin 20 is 137 mm,
    // 400 sin 10 only 69.
    {"TurnRight10", rot(10), "r"},
    {"TurnRight5", rot(5), ""},
    {"TurnLeft10", rot(-10), "l"},
    {"PitchUp10", rot(0, 10), "u"},
    {"PitchDown10", rot(0, -10), "d"},
    {"RollMovesNoTip", rot(0, 0, 60), ""},
};

class PointGestureMove : public ::testing::TestWithParam<MoveCase> {};

TEST_P(PointGestureMove, HoldsInTheDirectionsOfTheMove)
{
    const MoveCase& c = GetParam();
    const std::string script = frame(0) + frame(5) + frame(10, "P1L buttons=32") + frame(20, "P1L " + c.fields) +
                               frame(30, "P1L buttons=0") + frame(40, "P1L " + kRest);
    const ReplayRun run = replay(configuration({fourDirections()}), script);
    ASSERT_TRUE(run.parseTexts.empty());

    std::vector<std::string> expected;
    for (char key : c.keys) {
        expected.push_back("20 key " + std::string(1, key) + " 1 0");
        expected.push_back("30 key " + std::string(1, key) + " 0 1");
    }
    std::vector<std::string> actual = keyLines(run);
    std::sort(expected.begin(), expected.end());
    std::sort(actual.begin(), actual.end());
    EXPECT_EQ(actual, expected);
}

INSTANTIATE_TEST_SUITE_P(Gestures, PointGestureMove, ::testing::ValuesIn(kMoves),
                         [](const ::testing::TestParamInfo<MoveCase>& info) { return std::string(info.param.name); });

// Whole scripts for one or two gestures with their key lines.
struct ScriptCase {
    const char* name;
    std::string body;
    std::string script;
    std::vector<std::string> keyLines;
};

void PrintTo(const ScriptCase& c, std::ostream* os) { *os << c.name; }

const std::string kLeftOnButton1 = binding(pointGesture("left", "<button><which>1</which></button>"), "a");

const ScriptCase kScripts[] = {
    // Releasing the button ends the gesture; the next press measures from
    // where the tip is then.
    {"NextPressTakesANewReference", kLeftOnButton1,
     frame(0) + frame(10, "P1L buttons=32") + frame(20, "P1L " + pos(-150, 0, -300)) + frame(30, "P1L buttons=0") +
         frame(40, "P1L buttons=32") + frame(50, "P1L " + pos(-200, 0, -300)) +
         frame(60, "P1L " + pos(-260, 0, -300)) + frame(70, "P1L " + pos(-150, 0, -300)) +
         frame(80, "P1L buttons=0"),
     {"20 key a 1 0", "30 key a 0 1", "60 key a 1 0", "70 key a 0 1"}},
    {"DeadZoneKey",
     binding(pointGesture("left", "<button><which>1</which></button><dead_zone>200</dead_zone>"), "a"),
     frame(0) + frame(10, "P1L buttons=32") + frame(20, "P1L " + pos(-150, 0, -300)) +
         frame(30, "P1L " + pos(-210, 0, -300)) + frame(40, "P1L buttons=0"),
     {"30 key a 1 0", "40 key a 0 1"}},
    // Without a button the trigger of the condition's controller holds the
    // gesture from 0.04 on.
    {"TriggerHolds", binding(pointGesture("left", ""), "a"),
     frame(0) + frame(10, "P1L trigger=0.039") + frame(20, "P1L " + pos(-150, 0, -300)) + frame(30) +
         frame(40, "P1L trigger=0") + frame(45, "P1L trigger=0.04") + frame(50, "P1L " + pos(-300, 0, -300)) +
         frame(60, "P1L trigger=0.039"),
     {"50 key a 1 0", "60 key a 0 1"}},
    {"TriggerOfTheConditionsController",
     binding(pointGesture("left", "<button><controller>P1R</controller></button>"), "a"),
     frame(0) + frame(10, "P1R trigger=1") + frame(20, "P1L " + pos(-150, 0, -300)) + frame(30, "P1R trigger=0") +
         frame(40, "P1L trigger=1") + frame(50, "P1L " + pos(-300, 0, -300)) + frame(60, "P1L trigger=0"),
     {"50 key a 1 0", "60 key a 0 1"}},
    // The button of another controller starts a gesture of this one.
    {"ButtonOfTheButtonController",
     binding(pointGesture("left", "<button><which>1</which><controller>P1R</controller></button>"), "a"),
     frame(0) + frame(10, "P1L buttons=32") + frame(20, "P1L " + pos(-150, 0, -300)) +
         frame(30, "P1L buttons=0") + frame(40, "P1R buttons=32") + frame(50, "P1L " + pos(-300, 0, -300)) +
         frame(60, "P1R buttons=0"),
     {"50 key a 1 0", "60 key a 0 1"}},
    // A hold that begins pointing straight up has no up in its plane: no
    // move has a direction.
    {"HoldBegunPointingStraightUp", kLeftOnButton1,
     frame(0, "P1L rot=1,0,0,0,0,1,0,-1,0") + frame(10, "P1L buttons=32") +
         frame(20, "P1L " + pos(-150, 0, -300)) + frame(30, "P1L " + pos(-300, 0, -300)) +
         frame(40, "P1L buttons=0"),
     {}},
    // A move of length 0 has no direction, even with a negative dead zone.
    {"NoMoveNoDirection",
     binding(pointGesture("left", "<button><which>1</which></button><dead_zone>-1</dead_zone>"), "a"),
     frame(0) + frame(10, "P1L buttons=32") + frame(20) + frame(30, "P1L buttons=0"), {}},
    // All point gestures share the last reference taken: a second hold that
    // begins 80 mm to the left moves the first gesture's reference there.
    {"SecondHoldMovesTheReference",
     kLeftOnButton1 + binding(pointGesture("up", "<button><which>1</which><controller>P1R</controller></button>"), "b"),
     frame(0) + frame(10, "P1L buttons=32") + frame(20, "P1L " + pos(-80, 0, -300)) + frame(30, "P1R buttons=32") +
         frame(40, "P1L " + pos(-150, 0, -300)) + frame(50, "P1L " + pos(-190, 0, -300)) +
         frame(60, "P1L buttons=0 P1R buttons=0"),
     {"50 key a 1 0", "60 key a 0 1"}},
    {"WithoutTheSecondHold",
     kLeftOnButton1 + binding(pointGesture("up", "<button><which>1</which><controller>P1R</controller></button>"), "b"),
     frame(0) + frame(10, "P1L buttons=32") + frame(20, "P1L " + pos(-80, 0, -300)) + frame(30) +
         frame(40, "P1L " + pos(-150, 0, -300)) + frame(50, "P1L " + pos(-190, 0, -300)) +
         frame(60, "P1L buttons=0 P1R buttons=0"),
     {"40 key a 1 0", "60 key a 0 1"}},
};

class PointGestureScript : public ::testing::TestWithParam<ScriptCase> {};

TEST_P(PointGestureScript, GivesTheKeyLines)
{
    const ScriptCase& c = GetParam();
    const ReplayRun run = replay(configuration({testGame(c.body)}), c.script);
    ASSERT_TRUE(run.parseTexts.empty());
    EXPECT_EQ(keyLines(run), c.keyLines);
}

INSTANTIATE_TEST_SUITE_P(Gestures, PointGestureScript, ::testing::ValuesIn(kScripts),
                         [](const ::testing::TestParamInfo<ScriptCase>& info) { return std::string(info.param.name); });

// The sector of a signed angle in the plane, at the boundaries. A sector owns
// its upper boundary.
TEST(PointGestureSector, BoundariesBelongToTheLowerSector)
{
    struct Row {
        double theta;
        int sector;
    };
    const double eighth = kPi / 8.0;  // 22.5 degrees: half a sector
    const double degree = kPi / 180.0;
    const Row rows[] = {
        {0.0, 4},
        {eighth, 4},
        {eighth + 1e-9, 5},
        {-eighth, 3},
        {-eighth + 1e-9, 4},
        {45 * degree, 5},
        {90 * degree, 6},
        {-90 * degree, 2},
        {157 * degree, 7},
        {158 * degree, 0},
        {kPi, 0},
        {-kPi, 0},
        {-158 * degree, 0},
        {-157 * degree, 1},
    };
    for (const Row& row : rows)
        EXPECT_EQ(PointGestureCondition::sectorOfAngle(row.theta), row.sector) << "theta " << row.theta;
}

}  // namespace
}  // namespace gesturetest
