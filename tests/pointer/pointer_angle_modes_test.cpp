// Flight stick, wheel, direct angle, debug and the modes without a step; the
// output step's carried fractions; pointers that send nothing.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "PointerScene.h"
#include "platform/tavrin/SimulatedDevice.h"

namespace pointertest {
namespace {

// Appended after a rotation, this makes the frame carry pos=0,0,0; the cases using it expect the
// last output repeated.
const std::string kUntracked = " pos=0,0,0";

struct AngleCase {
    const char* name;
    std::string body;
    std::string setup;
    std::string frames;
    std::vector<Event> expected;
};

// gtest prints a parameter through PrintTo in its messages; only the case name is printed.
void PrintTo(const AngleCase& c, std::ostream* os) { *os << c.name; }

class AngleModeTest : public ::testing::TestWithParam<AngleCase> {};

TEST_P(AngleModeTest, FollowsTheControllersAngles)
{
    const AngleCase& c = GetParam();
    PointerScene scene(c.body);
    // The setup lines play before the frames in the same script, so one playEvents call returns
    // the events of both.
    expectEvents(scene.playEvents(c.setup + c.frames), c.expected, 2e-3, c.name);
}

const std::string kFlight = "<mode>flight_stick</mode>";
const std::string kWheel = "<mode>wheel</mode>";
const std::string kDirect = "<mode>direct_angle</mode>";

// Worked flight stick numbers: pitch 15 lies 30 degrees below the 45-degree neutral, and (30/60)^2
// = 0.25 comes out as +y; pitch 75 gives -0.25; pitch -30 lies 75 below, past full deflection, and
// gives 1. With sensitivity 4, the vertical scale 0.5 gives 2 x 0.25 = 0.5 and the horizontal
// scale 3 gives 12 times the yaw. Wheel: roll 135 is 45 past centre, 45/180 of the half-width 0.5,
// so 0.5 + 0.125 = 0.625; roll 0 gives 0.25.
const AngleCase kAngleCases[] = {
    // Neutral is pointing 45 degrees up; 60 degrees of tilt is full
    // deflection, which goes out squared.
    {"flight stick: neutral is still", kFlight, "", frame(0, p1r(0, 45)), {kStill}},
    {"flight stick: tilts", kFlight, "",
     frame(0, p1r(0, 15)) + frame(5, p1r(0, 75)) + frame(10, p1r(0, -30)) + frame(15, p1r(30, 45)) +
         frame(20, p1r(-30, 45)) + frame(25, p1r(20, 25)),
     {rel(0, 0.25), rel(0, -0.25), rel(0, 1), rel(0.119642, -0.004684), rel(-0.119642, -0.004684),
      rel(0.10011, 0.096181)}},
    {"flight stick: sensitivity and scales",
     kFlight + "<sensitivity>4</sensitivity><vert_sensitivity_scale>0.5</vert_sensitivity_scale>"
               "<horiz_sensitivity_scale>3</horiz_sensitivity_scale>",
     "", frame(0, p1r(0, 15)) + frame(5, p1r(30, 45)), {rel(0, 0.5), rel(12 * 0.119642, 2 * -0.004684)}},
    {"flight stick: pointing sideways gives full yaw and no pitch", kFlight, "", frame(0, p1r(90)), {rel(1, 0)}},
    {"flight stick: an untracked controller repeats the last output", kFlight, "",
     frame(0, p1r(0, 15)) + frame(5, p1r(0, 75, 0, kUntracked)) + frame(10),
     {rel(0, 0.25), rel(0, 0.25), rel(0, 0.25)}},

    // The controller's left side pointing up is the centre; a half turn
    // either way reaches the edges.
    {"wheel: roll sets the position across", kWheel, "",
     frame(0, p1r(0, 0, 90)) + frame(5, p1r(0, 0, 135)) + frame(10, p1r(0, 0, 45)) + frame(15, p1r(0, 0, 0)),
     {abs(0.5, 0.5), abs(0.625, 0.5), abs(0.375, 0.5), abs(0.25, 0.5)}},
    {"wheel: sensitivity", kWheel + "<sensitivity>1.5</sensitivity>", "", frame(0, p1r(0, 0, 135)),
     {abs(0.9375, 0.5)}},
    {"wheel: a side along the screen's normal has no roll to read", kWheel, "",
     frame(0, p1r(0, 0, 135)) + frame(5, p1r(90)), {abs(0.625, 0.5), abs(0.625, 0.5)}},
    {"wheel: untracked repeats", kWheel, "", frame(0, p1r(0, 0, 135)) + frame(5, p1r(0, 0, 45, kUntracked)),
     {abs(0.625, 0.5), abs(0.625, 0.5)}},

    // The target is 5 * (angle / 180) of the half screen from the centre; each
    // frame goes half of the remaining way (the cursor starts at 960, 540).
    {"direct angle: halfway each frame across", kDirect, "",
     frame(0, p1r(18.1)) + frame(5) + frame(10) + frame(15),
     {rel(241), rel(120), rel(60), rel(30)}},
    {"direct angle: and up", kDirect, "", frame(0, p1r(0, 9.25)) + frame(5), {rel(0, 69), rel(0, 35)}},
    {"direct angle: straight up aims at the top edge", kDirect, "", frame(0, p1r(0, 90)), {rel(0, 270)}},
    {"direct angle: button 3 holds the cursor", kDirect, "", frame(0, p1r(18.1, 0, 0, " buttons=0x08")) + frame(5),
     {kStill, kStill}},
    {"direct angle: the offset moves the centre", kDirect + "<angle_mode_offset>0 10 0</angle_mode_offset>", "",
     frame(0, p1r(0, 10)), {kStill}},
    {"direct angle: untracked repeats", kDirect, "", frame(0, p1r(18.1)) + frame(5, p1r(0, 0, 0, kUntracked)),
     {rel(241), rel(241)}},
};

// Each entry of kAngleCases becomes its own test.
INSTANTIATE_TEST_SUITE_P(Pointer, AngleModeTest, ::testing::ValuesIn(kAngleCases));

TEST(OffsetChangeTest, ARunningModeFollowsANewOffsetFromTheNextFrame)
{
    struct Case {
        const char* name;
        std::string body;
        std::function<void(PointerScene&)> change;
    };
    // Two ways to change the offset while a mode runs: the engine's pitch offset, or entry 1 of
    // the pointer's angle_mode_offset, the entry that the "offset moves the centre" case pairs
    // with pitch.
    const auto pitchOffset = [](PointerScene& scene) { scene.engine().setPitchOffsetVal(0.3f); };
    const auto angleOffset = [](PointerScene& scene) { scene.pointer().angle_mode_offset[1] = 0.2f; };
    const Case cases[] = {
        {"flight stick", kFlight, pitchOffset},
        {"freelook", "<mode>freelook</mode>", pitchOffset},
        {"hybrid", "<mode>hybrid</mode>", pitchOffset},
        {"direct angle", kDirect, angleOffset},
    };
    const std::string before = frame(0, p1r(5, 20)) + frame(5, p1r(5, 20));
    // The cursor is put back in the middle: direct angle moves from it. The
    // event lines carry four decimals, less the fraction carried in.
    const std::string after = "cursor 960 540\n" + frame(10, p1r(12, 30)) + "cursor 960 540\n" + frame(15, p1r(-8, 50));
    // Each case compares a pointer changed between frames with a fresh one changed before its
    // first frame. Both play the same frames, so equal events show that the running mode took up
    // the new offset.
    for (const Case& c : cases) {
        PointerScene changed(c.body);
        changed.play(before);
        c.change(changed);
        PointerScene fresh(c.body);
        c.change(fresh);
        fresh.play(before);
        const std::vector<Event> expected = fresh.playEvents(after);
        expectEvents(changed.playEvents(after), expected, 2e-4, c.name);
    }
}

TEST(DebugModeTest, PrintsTheCursorPositionAndSendsNoMotion)
{
    PointerScene scene("<mode>debug</mode>");
    testing::internal::CaptureStdout();
    // The cursor is placed at 100, 200 before the frame, so that exact position is what the debug
    // mode prints.
    const std::vector<Event> events = scene.playEvents("call setDebugMode 0\ncursor 100 200\n" + frame(0, p1r(10)));
    const std::string printed = testing::internal::GetCapturedStdout();
    // find rather than equality, because other lines may be printed around it.
    EXPECT_NE(printed.find("mouse pos 100 200\n"), std::string::npos) << printed;
    expectEvents(events, {kStill}, 1e-6, "debug");
}

TEST(ModesWithoutAStepTest, SendTheLastOutputAgain)
{
    struct Case {
        const char* name;
        std::string body;
        int mode;
        Event last;
    };
    // Each expected value is the output of the one-degree turn at 5 ms: kLook pixels for
    // mouselook, and 1/60 of the screen across for the wand.
    const Case cases[] = {
        {"position after mouselook", "<mode>mouselook</mode>", MousePointer::MODE_POSITION, rel(20 * 1.3 * 7 / 15.0)},
        {"orientation after the wand", "", MousePointer::MODE_ORIENTATION, abs(0.5 + 1 / 60.0, 0.5)},
    };
    for (const Case& c : cases) {
        PointerScene scene(c.body);
        scene.play(frame(0, p1r(0)));
        expectEvents(scene.playEvents(frame(5, p1r(1))), {c.last}, 2e-3, c.name);
        // Assigning the mode field directly leaves a mode with no step. The next two frames turn
        // by 6 and then -11 degrees, yet both resend the last output.
        scene.pointer().mode = c.mode;
        expectEvents(scene.playEvents(frame(10, p1r(7)) + frame(15, p1r(-4))), {c.last, c.last}, 2e-3, c.name);
    }
}

TEST(OutputTest, RelativeMotionIsSentWholeWithTheFractionsCarried)
{
    struct Case {
        const char* name;
        double pitch;
        double perFrame;
    };
    // A flight stick at a steady tilt, sensitivity 1.2: 0.3 pixels per frame.
    const Case cases[] = {{"upwards", 15, 0.3}, {"downwards", 75, -0.3}};
    for (const Case& c : cases) {
        PointerScene scene(kFlight + "<sensitivity>1.2</sensitivity>");
        // Pitch 15 and pitch 75 each lie 30 degrees off neutral: 0.25 x 1.2 = 0.3 per frame.
        std::string script = frame(0, p1r(0, c.pitch));
        for (int i = 1; i < 9; ++i)
            script += frame(5.0 * i);
        const std::vector<Move> sent = moves(scene.play(script), "rel");
        ASSERT_EQ(sent.size(), 9u) << c.name;
        EXPECT_NEAR(sent[0].y, c.perFrame, 1e-4) << c.name << ": the fraction goes out too";
        // What the backend moves (whole pixels toward zero) plus what the
        // pointer still carries is all the motion: nothing is lost.
        double moved = 0.0;
        for (const Move& move : sent) {
            // Each sent value is a whole part plus the fraction carried, so it stays under 1 +
            // 0.3.
            EXPECT_LT(std::fabs(move.y), 1.0 + std::fabs(c.perFrame)) << c.name;
            moved += std::trunc(move.y);
        }
        // Trace for 0.3: the sent values run 0.3, 0.6, 0.9, 1.2, 0.5, 0.8, 1.1, 0.4, 0.7. Only 1.2
        // and 1.1 truncate to a whole pixel, giving 2, and 0.7 of the 2.7 remains in rem_y.
        EXPECT_NEAR(std::fabs(moved), 2.0, 1e-9) << c.name;
        EXPECT_NEAR(moved + scene.pointer().rem_y, 9 * c.perFrame, 1e-3) << c.name;
    }
}

TEST(SilentPointerTest, NoOutputWithoutAControllerOrWhileOff)
{
    // A pointer on P3X while the frames move only P1R, a disabled mouselook pointer, and a
    // disabled wand: none may print a rel or abs line.
    const char* const bodies[] = {
        "<controller>P3X</controller><mode>mouselook</mode>",
        "<enabled>false</enabled><mode>mouselook</mode>",
        "<enabled>false</enabled>",
    };
    for (const char* body : bodies) {
        PointerScene scene(body);
        EXPECT_TRUE(scene.playEvents(frame(0, p1r(0)) + frame(5, p1r(10)) + frame(10, p1r(-5))).empty()) << body;
    }
}

TEST(DynamicFilterTest, AnAcceleratedWandSwitchesTheDeviceFilterOffUntilAnotherModeRuns)
{
    PointerScene scene("<acceleration>0.5</acceleration>");
    tavrin::SimulatedDevice& device = tavrin::simulatedDevice();
    // The scene's constructor reset the simulated device, which leaves the filter on.
    ASSERT_TRUE(device.dynamicFilterEnabled());
    scene.play(frame(0, p1r(0)));
    EXPECT_FALSE(device.dynamicFilterEnabled());
    scene.play(frame(5, p1r(1)));
    EXPECT_FALSE(device.dynamicFilterEnabled());
    // After the mode is assigned directly, the next frame runs mouselook's step, and the filter
    // comes back on.
    scene.pointer().mode = MousePointer::MODE_MOUSELOOK;
    scene.play(frame(10, p1r(1)));
    EXPECT_TRUE(device.dynamicFilterEnabled());
}

TEST(DynamicFilterTest, AFilterThatWasOffStaysOff)
{
    PointerScene scene("<mode>mouselook</mode><acceleration>0.5</acceleration>");
    tavrin::SimulatedDevice& device = tavrin::simulatedDevice();
    scene.play(frame(0, p1r(0)));
    // The filter is switched off from outside before the wand runs; the wand must not later turn
    // on a filter it did not turn off.
    device.setDynamicFilterEnabled(false);
    scene.pointer().mode = MousePointer::MODE_WAND;
    scene.play(frame(5, p1r(1)));
    scene.pointer().mode = MousePointer::MODE_MOUSELOOK;
    scene.play(frame(10, p1r(1)));
    EXPECT_FALSE(device.dynamicFilterEnabled());
}

TEST(DynamicFilterTest, AStoppingGameSwitchesTheFilterBackOn)
{
    PointerScene scene("<acceleration>0.5</acceleration>");
    tavrin::SimulatedDevice& device = tavrin::simulatedDevice();
    scene.play(frame(0, p1r(0)));
    ASSERT_FALSE(device.dynamicFilterEnabled());
    scene.engine().setPaused(true);  // pausing stops the active game
    EXPECT_TRUE(device.dynamicFilterEnabled());
}

TEST(DynamicFilterTest, APointerThatGoesSwitchesTheFilterBackOn)
{
    tavrin::SimulatedDevice& device = tavrin::simulatedDevice();
    {
        PointerScene scene("<acceleration>0.5</acceleration>");
        scene.play(frame(0, p1r(0)));
        EXPECT_FALSE(device.dynamicFilterEnabled());
    }
    EXPECT_TRUE(device.dynamicFilterEnabled());
}

}  // namespace
}  // namespace pointertest
