// The view modes: mouselook (12.13 pixels per degree at sensitivity 1),
// mouselook_plus, freelook with its blend, hybrid, akimbo, and the timed
// spins of the view.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "PointerScene.h"
#include "engine/bindings/JoystickConfig.h"

namespace pointertest {
namespace {

// Freelook at full deflection: 35 pixels per 10 ms, so 17.5 per 5 ms frame.
constexpr double kFullTurn = 17.5;


// One parameterised mouselook case. The body and extras go to the scene, the setup calls are
// played before the frames, and the expected list holds one event per frame, compared within 2e-3
// pixels.
struct LookCase {
    const char* name;
    std::string body;
    std::string extras;
    std::string setup;
    std::string frames;
    std::vector<Event> expected;
};

// Makes gtest name each instance by its case name instead of dumping the struct's bytes.
void PrintTo(const LookCase& c, std::ostream* os) { *os << c.name; }

class MouselookTest : public ::testing::TestWithParam<LookCase> {};

TEST_P(MouselookTest, TurnsTheViewWithTheController)
{
    const LookCase& c = GetParam();
    PointerScene scene(c.body, c.extras);
    // Setup and frames are joined into one script, so the calls take effect before the first frame
    // is played.
    expectEvents(scene.playEvents(c.setup + c.frames), c.expected, 2e-3, c.name);
}

const std::string kMouselook = "<mode>mouselook</mode>";
const std::string kLookPlus = "<mode>mouselook+</mode>";

// Motion is the change from the previous frame. In "right and up", yaw 1→3 gives 2*kLook, and
// (3,2)→(-1,-1) gives -4 and -3 times kLook. The first frame has nothing to compare against and is
// still. Sensitivity 2 times horizontal scale 0.5 leaves 1; times vertical scale 3 gives 6. A
// dual-analog game's own multiplier 3 replaces the general 2 rather than compounding to 6. The
// stick adds 10 pixels per frame at full deflection, 20 at speed 2.
const LookCase kLookCases[] = {
    {"right and up", kMouselook, "", "",
     frame(0, p1r(0)) + frame(5, p1r(1)) + frame(10, p1r(3)) + frame(15, p1r(3, 2)) + frame(20, p1r(-1, -1)),
     {kStill, rel(kLook), rel(2 * kLook), rel(0, 2 * kLook), rel(-4 * kLook, -3 * kLook)}},
    {"fps is mouselook with inverted pitch", "<mode>fps</mode><fps_invert_pitch>true</fps_invert_pitch>", "", "",
     frame(0, p1r(0)) + frame(5, p1r(1, 2)), {kStill, rel(kLook, -2 * kLook)}},
    {"sensitivity and axis scales",
     kMouselook + "<sensitivity>2</sensitivity><horiz_sensitivity_scale>0.5</horiz_sensitivity_scale>"
                  "<vert_sensitivity_scale>3</vert_sensitivity_scale>",
     "", "", frame(0, p1r(0)) + frame(5, p1r(1, 1)), {kStill, rel(kLook, 6 * kLook)}},
    {"mouselook scale", kMouselook, "", "call setMouselookSensitivityMultiplier 2\n",
     frame(0, p1r(0)) + frame(5, p1r(1)), {kStill, rel(2 * kLook)}},
    {"a dual-analog game's own scale", kMouselook, "<game_mode>dual_analog</game_mode>",
     "call setMouselookSensitivityMultiplier 2\ncall setDualAnalogMouselookSensitivityMultiplier 3\n",
     frame(0, p1r(0)) + frame(5, p1r(1)), {kStill, rel(3 * kLook)}},
    {"a freelook game without its own scale", kMouselook, "<game_mode>freelook</game_mode>",
     "call setMouselookSensitivityMultiplier 2\n", frame(0, p1r(0)) + frame(5, p1r(1)), {kStill, rel(2 * kLook)}},
    {"the joystick adds to the view", kMouselook + "<fps_stick_enabled>true</fps_stick_enabled>", "", "",
     frame(0, p1r(0, 0, " joy=1,0")) + frame(5) + frame(10, "P1R joy=0,-1"), {kStill, rel(10), rel(0, -10)}},
    {"joystick speed", kMouselook + "<fps_stick_enabled>true</fps_stick_enabled><fps_stick_speed>2</fps_stick_speed>",
     "", "", frame(0, p1r(0)) + frame(5, "P1R joy=1,0"), {kStill, rel(20)}},
    {"the joystick alone does nothing", kMouselook, "", "", frame(0, p1r(0)) + frame(5, "P1R joy=1,1"),
     {kStill, kStill}},
    {"mouselook_plus: the wand's pixels", kLookPlus, "", "",
     frame(0, p1r(0)) + frame(5, p1r(1)) + frame(10, p1r(1, 1)), {kStill, rel(32), rel(0, 32)}},
    {"mouselook_plus: sensitivity", kLookPlus + "<sensitivity>2</sensitivity>", "", "",
     frame(0, p1r(0)) + frame(5, p1r(1)), {kStill, rel(64)}},
};

INSTANTIATE_TEST_SUITE_P(Pointer, MouselookTest, ::testing::ValuesIn(kLookCases));

// Both relative modes are run with the same script: mouselook gives kLook pixels per degree,
// mouselook_plus gives 32.
TEST(MouselookDisableTest, ADisabledMouselookSendsNoMotion)
{
    for (const std::string& body : {kMouselook, kLookPlus}) {
        PointerScene scene(body);
        scene.play(frame(0, p1r(0)) + frame(5, p1r(1)));
        // While disabled, the controller still moves from 1 to 5 degrees, yet both frames are
        // expected still.
        scene.pointer().mouselook_disabled = true;
        expectEvents(scene.playEvents(frame(10, p1r(3)) + frame(15, p1r(5))), {kStill, kStill}, 2e-3, body);
        // Back on, the first frame re-synchronises.
        scene.pointer().mouselook_disabled = false;
        // With just_enabled set, the 20 ms frame is still even though the controller moved from 5
        // to 6 degrees. Only the 6→7 step at 25 ms produces one degree of motion.
        scene.pointer().just_enabled = true;
        expectEvents(scene.playEvents(frame(20, p1r(6)) + frame(25, p1r(7))), {kStill, rel(body == kMouselook ? kLook : 32)},
                     2e-3, body);
    }
}

// Frames every 5 ms from 0 to lastMs with the same fields.
std::string steadyFrames(double lastMs, const std::string& fields)
{
    // Only the first frame carries the fields; the later frames are bare. With a lastMs of 1100,
    // this gives 221 frames.
    std::string script = frame(0, fields);
    for (double ms = 5; ms <= lastMs; ms += 5)
        script += frame(ms);
    return script;
}

// A freelook case samples only chosen frames. Each map key is a frame time in ms, and the test
// looks it up as index ms/5.
struct FreelookCase {
    const char* name;
    std::string body;
    std::string extras;
    std::string setup;
    std::string fields;
    // Motion expected at these frame times.
    std::map<double, Event> expected;
};

void PrintTo(const FreelookCase& c, std::ostream* os) { *os << c.name; }

class FreelookTest : public ::testing::TestWithParam<FreelookCase> {};

TEST_P(FreelookTest, TurnsAtASpeedSetByTheDeflection)
{
    const FreelookCase& c = GetParam();
    PointerScene scene("<mode>freelook</mode>" + c.body, c.extras);
    // Frames at 0, 5, …, 1100 ms give 221 events, so the 995 ms entry reads index 199.
    const std::vector<Event> events = scene.playEvents(c.setup + steadyFrames(1100, c.fields));
    ASSERT_EQ(events.size(), 221u);
    for (const auto& [ms, expected] : c.expected) {
        const Event& actual = events[static_cast<size_t>(ms / 5)];
        EXPECT_NEAR(actual.x, expected.x, 2e-3) << c.name << " at " << ms;
        EXPECT_NEAR(actual.y, expected.y, 2e-3) << c.name << " at " << ms;
    }
}

// At 45 degrees (full deflection), the turn grows with time: half of 17.5 at 500 ms, 0.995 of it
// at 995 ms, and all of it by 1100 ms. A 20 degree tilt with a 10 degree dead zone expects
// 17.5*(10/45)^1.25, about 2.67. Exponent 2 at 22.5 degrees gives (0.5)^2, a quarter. A 90 degree
// maximum with exponent 1 at 45 degrees gives a half. A pitch offset of 0.349 radians (20 degrees)
// makes p1r(0,20) read as straight ahead.
const FreelookCase kFreelookCases[] = {
    {"straight ahead is still", "", "", "", p1r(0), {{0, kStill}, {500, kStill}, {1100, kStill}}},
    {"45 degrees right: full speed once blended in", "", "", "", p1r(45),
     {{0, kStill}, {500, rel(kFullTurn / 2)}, {995, rel(kFullTurn * 0.995)}, {1100, rel(kFullTurn)}}},
    {"45 degrees up", "", "", "", p1r(0, 45), {{1100, rel(0, kFullTurn)}}},
    {"straight back has no direction", "", "", "", p1r(180), {{1100, kStill}}},
    {"diagonal", "", "", "", p1r(45, 45),
     // 60 degrees off centre, so at full speed, along the diagonal's direction.
     {{1100, rel(kFullTurn * 0.5 / std::sqrt(0.75), kFullTurn * std::sqrt(0.5) / std::sqrt(0.75))}}},
    {"no blend", "<freelook_max_blend_time>0</freelook_max_blend_time>", "", "", p1r(45),
     {{5, rel(kFullTurn)}}},
    {"dead zone and exponent", "<freelook_dead_zone_radius>10</freelook_dead_zone_radius>", "", "", p1r(20),
     {{1100, rel(kFullTurn * std::pow(10.0 / 45.0, 1.25))}}},
    {"inside the dead zone", "<freelook_dead_zone_radius>10</freelook_dead_zone_radius>", "", "", p1r(9),
     {{1100, kStill}}},
    {"exponent", "<freelook_exponent>2</freelook_exponent>", "", "", p1r(22.5), {{1100, rel(kFullTurn / 4)}}},
    {"maximum angle", "<freelook_max_angle>90</freelook_max_angle><freelook_exponent>1</freelook_exponent>", "", "",
     p1r(45), {{1100, rel(kFullTurn / 2)}}},
    {"maximum speed, mouselook scale and axis scales",
     "<freelook_max_speed>70</freelook_max_speed><freelook_horiz_sensitivity_scale>0.5</freelook_horiz_sensitivity_scale>"
     "<freelook_vert_sensitivity_scale>0</freelook_vert_sensitivity_scale>",
     "", "call setMouselookSensitivityMultiplier 2\n", p1r(30, 30),
     // In a mouselook game the mouselook scale also widens the angle: 41.41
     // degrees off centre count as 82.8, full deflection. The sideways share
     // of the direction is 0.65465; the vertical scale 0 leaves only that.
     {{1100, rel(70 * 2 * 0.5 * 0.6546537 * 0.5, 0)}}},
    {"a freelook game's scale widens the angle", "", "<game_mode>freelook</game_mode>",
     "call setFreelookSensitivityMultiplier 2\n", p1r(22.5), {{1100, rel(kFullTurn)}}},
    {"the pitch offset moves straight ahead", "", "", "call setPitchOffsetVal 0.34906585\n", p1r(0, 20),
     {{1100, kStill}}},
};

INSTANTIATE_TEST_SUITE_P(Pointer, FreelookTest, ::testing::ValuesIn(kFreelookCases));

// The first 1100 ms at 45 degrees reach full speed before freelook is disabled, so the still
// frames at 1105 and 1110 come from the flag, not from the blend.
TEST(FreelookControlTest, DisablingStopsTheTurnAndARestartBlendsItInAgain)
{
    PointerScene scene("<mode>freelook</mode>");
    scene.play(steadyFrames(1100, p1r(45)));
    scene.pointer().freelook_disabled = true;
    expectEvents(scene.playEvents(frame(1105) + frame(1110)), {kStill, kStill}, 2e-3, "disabled");
    scene.pointer().freelook_disabled = false;
    scene.pointer().freelook_restart = true;
    // The restart frame counts as one 10 ms step with no blend yet; 250 ms
    // later a quarter of the speed.
    std::string script = frame(1115);
    // 1115 plus the fifty frames from 1120 to 1365 make 51 events. The last frame is 250 ms after
    // the restart.
    for (double ms = 1120; ms <= 1365; ms += 5)
        script += frame(ms);
    const std::vector<Event> events = scene.playEvents(script);
    ASSERT_EQ(events.size(), 51u);
    EXPECT_NEAR(events.front().x, 0.0, 2e-3);
    EXPECT_NEAR(events.back().x, kFullTurn / 4, 2e-3);
}

// The 1100 ms of steady frames let the blend finish, so index 220 shows the pure freelook turn. At
// 20 degrees this is 17.5*(20/45)^1.25.
TEST(HybridTest, AddsAnAttenuatedMouselookToTheFreelookTurn)
{
    struct Case {
        const char* name;
        std::string body;
        double look;  // pixels of the mouselook part for one degree
    };
    const Case cases[] = {
        {"hybrid", "<mode>hybrid</mode>", kLook},
        {"hybrid with mouselook_plus", "<mode>hybrid</mode><use_mouselook_plus>true</use_mouselook_plus>", 32},
    };
    for (const Case& c : cases) {
        PointerScene scene(c.body);
        std::vector<Event> events = scene.playEvents(steadyFrames(1100, p1r(20)) + frame(1105, p1r(21)));
        ASSERT_EQ(events.size(), 222u) << c.name;
        const double steady = kFullTurn * std::pow(20.0 / 45.0, 1.25);
        EXPECT_NEAR(events[220].x, steady, 2e-3) << c.name;
        // At 21 degrees the freelook share is u. The one-degree mouselook step is scaled by 1-u
        // and added on top, using kLook or 32 pixels depending on the case.
        const double u = std::pow(21.0 / 45.0, 1.25);
        EXPECT_NEAR(events[221].x, kFullTurn * u + (1 - u) * c.look, 2e-3) << c.name;
    }
}

// The left controller, held at 45 degrees, drives a full-speed turn. The right one's one-degree
// move at 1105 ms adds exactly kLook on top. The pointer records the left hand as its second
// controller.
TEST(AkimboTest, TheOtherHandTurnsWhileThisOneAims)
{
    PointerScene scene("<mode>akimbo</mode>");
    std::vector<Event> events =
        scene.playEvents(steadyFrames(1100, p1r(0) + " P1L " + rot(45)) + frame(1105, p1r(1)));
    ASSERT_EQ(events.size(), 222u);
    EXPECT_NEAR(events[220].x, kFullTurn, 2e-3);
    EXPECT_NEAR(events[221].x, kFullTurn + kLook, 2e-3);
    EXPECT_EQ(scene.pointer().second_controller, tavrinUtils::P1L);
}

// 180 degrees in 1000 ms is 0.18 degrees per ms, or 0.9 degrees per 5 ms frame. That is why
// mouselook expects 0.9*kLook per frame.
TEST(SpinViewTest, TurnsAtTheRateOfTheModeUntilItsEnd)
{
    struct Case {
        const char* name;
        std::string body;
        std::string extras;
        double perFrame;  // pixels per 5 ms frame for 180 degrees in 1000 ms
    };
    const Case cases[] = {
        // As fast as turning the controller 180 degrees in a second.
        {"mouselook", kMouselook, "", 0.9 * kLook},
        {"mouselook in a dual-analog game", kMouselook, "<game_mode>dual_analog</game_mode>", 0.18 * 182 * 0.5},
        {"freelook", "<mode>freelook</mode>", "", 0.18 * 91 * 0.5},
        {"relative wand", "<absolute>false</absolute>", "", 0.18 * 0.5},
    };
    for (const Case& c : cases) {
        PointerScene scene(c.body, c.extras);
        scene.play(frame(0, p1r(0)));
        MousePointer& pointer = scene.pointer();
        // The end is pinned to the script clock's base plus 1000 ms. The script starts at 5 ms, so
        // index 198 is the 995 ms frame, the last moving one, and index 199 (1000 ms) is already
        // still.
        pointer.spin_end_ms = tavrin::FrameScriptPlayer::kClockBase + 1000;
        pointer.startSpinView(&scene.game(), 180, 1000);
        std::string script;
        // Frames from 5 to 1005 ms give 201 events, one past the spin's end, which checks that the
        // view stays still afterwards.
        for (double ms = 5; ms <= 1005; ms += 5)
            script += frame(ms);
        const std::vector<Event> events = scene.playEvents(script);
        ASSERT_EQ(events.size(), 201u) << c.name;
        EXPECT_NEAR(events[0].x, c.perFrame, 2e-3) << c.name;
        EXPECT_NEAR(events[198].x, c.perFrame, 2e-3) << c.name;
        EXPECT_NEAR(events[199].x, 0.0, 2e-3) << c.name << ": over at 1000 ms";
        EXPECT_NEAR(events[200].x, 0.0, 2e-3) << c.name;
        EXPECT_FALSE(pointer.spin_view_active) << c.name;
    }
}

TEST(SpinViewTest, NoTimeOrNoDegreesGiveNoMotion)
{
    PointerScene scene(kMouselook);
    scene.play(frame(0, p1r(0)));
    MousePointer& pointer = scene.pointer();
    // A zero or negative duration still marks the spin active, but with speed 0, so no motion
    // follows.
    for (float duration : {0.0f, -5.0f}) {
        pointer.startSpinView(&scene.game(), 180, duration);
        EXPECT_EQ(pointer.spin_speed, 0.0f);
        EXPECT_TRUE(pointer.spin_view_active);
    }
    pointer.startSpinView(&scene.game(), 0, 1000);
    EXPECT_EQ(pointer.spin_speed, 0.0f);
}

// Compared character for character with stdout after a 10 s calibration at multiplier 1, so every
// newline and label must match the printed text exactly.
const char* const kReportOfTenSeconds =
    "\n"
    "\n"
    "Elasped Time: 10\n"
    "\n"
    "===== MOUSELOOK SETTINGS ====\n"
    "sensitivity set to: 0.810811\n"
    "\n"
    "\n"
    "===== FREELOOK SETTINGS ====\n"
    "sensitivity set to: 0.540541\n"
    "freelook_max_speed speed set to: 37.8378\n"
    "\n"
    "\n"
    "===== DUAL ANALOG SETTINGS ====\n"
    "sensitivity set to: 0.540541\n"
    "mouse_move_motion_multiplier set to: 6.75676\n"
    "\n";

TEST(SpinCalibrationTest, SpinsAtAFixedRateThenPrintsAndAppliesTheSettings)
{
    struct Case {
        const char* name;
        std::string body;
        std::string extras;
        float multiplier;
        float sensitivity;
        float maxSpeed;
        // The three speed fields are the expected values after finishing. A negative joystick
        // multiplier means the scene has no joystick configuration and the stick is not checked.
        float joystickMultiplier;  // negative: no joystick configuration
    };
    const std::string mouseMoveStick =
        "<joystick_config><controller>P1R</controller><mode>mouse_move</mode></joystick_config>";
    const Case cases[] = {
        {"mouselook", kMouselook, "", 1, 0.810811f, 35, -1},
        {"mouselook with a mouse-move joystick", kMouselook, mouseMoveStick, 1, 0.540541f, 35, 6.75676f},
        {"freelook", "<mode>freelook</mode>", mouseMoveStick, 1, 0.540541f, 37.8378f, 6.75676f},
        {"twice as fast", kMouselook, "", 2, 2 * 0.810811f, 35, -1},
    };
    for (const Case& c : cases) {
        PointerScene scene(c.body, c.extras);
        scene.play(frame(0, p1r(0)));
        MousePointer& pointer = scene.pointer();

        // Capture has to start before the call, and GetCapturedStdout ends it. The second capture
        // below follows the same pairing.
        testing::internal::CaptureStdout();
        pointer.startSpinCalibration(c.multiplier);
        EXPECT_EQ(testing::internal::GetCapturedStdout(), "Starting Spin Calibration....\nSpin 10 times\n");
        // The controller turns 10 degrees at 5 ms, yet the first event is expected to be
        // multiplier*17.5, so the calibration spin replaces mouselook motion. The 10000 ms frame
        // supplies the ten elapsed seconds.
        const std::vector<Event> events = scene.playEvents(frame(5, p1r(10)) + frame(10000));
        if (c.joystickMultiplier < 0) {  // a joystick's own motion would mix in
            ASSERT_EQ(events.size(), 2u) << c.name;
            EXPECT_NEAR(events[0].x, c.multiplier * 17.5, 2e-3) << c.name;
            EXPECT_NEAR(events[0].y, 0.0, 2e-3) << c.name;
        }

        testing::internal::CaptureStdout();
        pointer.finishSpinCalibration(&scene.game());
        const std::string report = testing::internal::GetCapturedStdout();
        // Only multiplier 1 has a known report. At multiplier 2, only the doubled sensitivity is
        // checked.
        if (c.multiplier == 1) {
            EXPECT_EQ(report, kReportOfTenSeconds) << c.name;
        }
        EXPECT_FALSE(pointer.spin_calibrating);
        EXPECT_NEAR(pointer.sensitivity, c.sensitivity, 1e-5f) << c.name;
        // The new sensitivity must reach both the pointer's own field and the SDK pointer.
        EXPECT_NEAR(pointer.sdk_pointer.getSensitivity(), c.sensitivity, 1e-5f) << c.name;
        EXPECT_NEAR(pointer.freelook_max_speed, c.maxSpeed, 1e-4f) << c.name;
        // The lookup can return null, so the stick is only checked, and dereferenced, when a
        // multiplier is expected.
        JoystickConfig* stick = scene.game().getJoystickConfig(tavrinUtils::P1R);
        if (c.joystickMultiplier >= 0) {
            ASSERT_NE(stick, nullptr) << c.name;
            EXPECT_NEAR(stick->mouse_move_motion_multiplier, c.joystickMultiplier, 1e-4f) << c.name;
        }
    }
}

}  // namespace
}  // namespace pointertest
