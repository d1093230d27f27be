// Joystick mode changes, active pixels, spin view, spin calibration, the
// relative-cursor calibration and re-synchronisation, played through frame
// scripts.
#include <gtest/gtest.h>

#include <cmath>

#include "ActionScene.h"
#include "engine/bindings/JoystickConfig.h"
#include "engine/bindings/MousePointer.h"
#include "engine/core/Game.h"

namespace actiontest {
namespace {

// The mode and dead zone of a joystick configuration.
struct Stick {
    int mode;
    float deadZone;
};

struct JoystickCase {
    const char* name;
    std::string action;
    // P1L's and P1R's configurations while the binding is held, then after.
    Stick leftHeld, rightHeld, leftAfter, rightAfter;
    std::vector<std::string> logLines = {};
};

void PrintTo(const JoystickCase& c, std::ostream* os) { *os << c.name; }

class SetJoystickMode : public testing::TestWithParam<JoystickCase> {};

// P1L starts in 4_way with dead zone 0.1, P1R in blend with 0.05.
TEST_P(SetJoystickMode, ChangesWhileHeldAndRestores)
{
    const JoystickCase& c = GetParam();
    ActionScene scene(game("<joystick_config><controller>P1L</controller><mode>4_way</mode>"
                           "<dead_zone>0.1</dead_zone></joystick_config>"
                           "<joystick_config><controller>P1R</controller><mode>blend</mode></joystick_config>" +
                           onButton("1", c.action)));
    auto expectStick = [&](tavrinUtils::controller_desc controller, Stick expected, const char* when) {
        JoystickConfig* config = scene.game().getJoystickConfig(controller);
        ASSERT_NE(config, nullptr);
        EXPECT_EQ(config->mode, expected.mode) << when;
        EXPECT_FLOAT_EQ(config->dead_zone, expected.deadZone) << when;
    };
    const std::vector<std::string> lines = scene.play("call setDebugMode 0\n" + frames(0, 30, {{kButton1, 20, 40}}));
    EXPECT_EQ(linesWith(lines, "mode was not set"), c.logLines);
    expectStick(tavrinUtils::P1L, c.leftHeld, "held");
    expectStick(tavrinUtils::P1R, c.rightHeld, "held");
    scene.play(frames(35, 60, {{kButton1, 20, 40}}));
    expectStick(tavrinUtils::P1L, c.leftAfter, "after");
    expectStick(tavrinUtils::P1R, c.rightAfter, "after");
}

constexpr Stick kLeft = {JoystickConfig::MODE_4_WAY, 0.1f};
constexpr Stick kRight = {JoystickConfig::MODE_BLEND, 0.05f};

INSTANTIATE_TEST_SUITE_P(
    Actions, SetJoystickMode,
    testing::Values(
        JoystickCase{"ModeAndDeadZone",
                     "<set_joystick_mode><mode>8_way</mode><dead_zone>0.2</dead_zone>"
                     "<controller>P1L</controller></set_joystick_mode>",
                     {JoystickConfig::MODE_8_WAY, 0.2f}, kRight, kLeft, kRight},
        JoystickCase{"ModeOnlyKeepsDeadZone",
                     "<set_joystick_mode><mode>mouse_move</mode><controller>P1R</controller></set_joystick_mode>",
                     kLeft, {JoystickConfig::MODE_MOUSE_MOVE, 0.05f}, kLeft, kRight},
        JoystickCase{"ZeroDeadZoneIsSet",
                     "<set_joystick_mode><mode>blend</mode><dead_zone>0</dead_zone>"
                     "<controller>P1L</controller></set_joystick_mode>",
                     {JoystickConfig::MODE_BLEND, 0.0f}, kRight, kLeft, kRight},
        JoystickCase{"WithoutModeLogs",
                     "<set_joystick_mode><dead_zone>0.2</dead_zone><controller>P1L</controller></set_joystick_mode>",
                     kLeft, kRight, kLeft, kRight, {"SetJoystickAction ::turnOn(): mode was not set"}},
        JoystickCase{"WithoutControllerChangesNothing", "<set_joystick_mode>8_way</set_joystick_mode>", kLeft,
                     kRight, kLeft, kRight},
        JoystickCase{"ControllerWithoutConfiguration",
                     "<set_joystick_mode><mode>8_way</mode><controller>P2L</controller></set_joystick_mode>", kLeft,
                     kRight, kLeft, kRight}));

// The left stick pushed up drives the WASD key set in 4_way; switched to
// mouse_move while button 1 holds, it moves the pointer instead (24 pixels a
// frame at full deflection) and the key set lets go.
TEST(SetJoystickAction, ModeChangeShowsInTheOutput)
{
    ActionScene scene(game("<joystick_config><controller>P1L</controller><mode>4_way</mode>"
                           "<auto_bind>wasd</auto_bind></joystick_config>" +
                           onButton("1", "<set_joystick_mode><mode>mouse_move</mode><controller>P1L</controller>"
                                         "</set_joystick_mode>")));
    const std::vector<std::string> lines =
        scene.play(frames(0, 300, {{kButton1, 100, 200}}, {{20, "P1L joy=0,1"}, {250, "P1L joy=0,0"}}));
    EXPECT_EQ(linesWith(lines, " key "), (std::vector<std::string>{"20 key w 1 0", "100 key w 0 1", "200 key w 1 0",
                                                                   "250 key w 0 1"}));
    EXPECT_EQ(moveRuns(lines), std::vector<std::string>{"105-200 rel 0.0000 24.0000"});
}

// A wand locked to the window, pointing 40 degrees right: held at the right
// edge of the screen, or of the active pixels while they are narrowed.
TEST(SetActivePixelsAction, NarrowsWhileHeldAndLeavesTheOtherAxis)
{
    ActionScene scene(game("<mouse_pointer><lock_absolute_cursor_to_window>true</lock_absolute_cursor_to_window>"
                           "<active_vert_pixels>500</active_vert_pixels></mouse_pointer>" +
                           onButton("1", "<set_active_pixels><horiz>800</horiz></set_active_pixels>")));
    const std::vector<Move> held = moves(scene.play(frames(0, 30, {{kButton1, 20, 40}}, {{0, "P1R " + yaw(40)}})));
    ASSERT_FALSE(held.empty());
    EXPECT_NEAR(held.front().x, 1.0, 1e-4);
    // 800 of the window's 1919 pixels, centred: right edge at 1361.
    EXPECT_NEAR(held.back().x, 1361.0 / 1920.0, 1e-4);
    EXPECT_EQ(scene.pointer().active_horiz_pixels, 800);
    EXPECT_EQ(scene.pointer().active_vert_pixels, 500);

    const std::vector<Move> after = moves(scene.play(frames(35, 50, {{kButton1, 20, 40}})));
    ASSERT_FALSE(after.empty());
    EXPECT_NEAR(after.back().x, 1.0, 1e-4);
    EXPECT_EQ(scene.pointer().active_horiz_pixels, -1);
    EXPECT_EQ(scene.pointer().active_vert_pixels, 500);
}

struct SpinCase {
    const char* name;
    std::string action;
    // The relative motion of the first spinning frame, and the first and last
    // frames that spin.
    double firstMotion;
    int firstMs;
    int lastMs;
};

void PrintTo(const SpinCase& c, std::ostream* os) { *os << c.name; }

class SpinView : public testing::TestWithParam<SpinCase> {};

// Mouselook with a still controller: no motion but the spin. Pressed at 50.
// The pointer sends the fraction of a pixel it carries along with each move,
// so a frame without motion may still send less than a pixel.
TEST_P(SpinView, SpinsForItsDuration)
{
    const SpinCase& c = GetParam();
    ActionScene scene(game("<mouse_pointer><mode>mouselook</mode></mouse_pointer>" + onButton("1", c.action)));
    std::vector<Move> spinning;
    for (const Move& move : moves(scene.play(frames(0, 1200, {{kButton1, 50, 60}})))) {
        EXPECT_EQ(move.kind, "rel");
        EXPECT_EQ(move.y, 0.0);
        if (std::fabs(move.x) >= 1.0)
            spinning.push_back(move);
    }
    ASSERT_FALSE(spinning.empty());
    EXPECT_EQ(spinning.front().ms, c.firstMs);
    EXPECT_EQ(spinning.back().ms, c.lastMs);
    EXPECT_NEAR(spinning.front().x, c.firstMotion, 1e-4);
}

INSTANTIATE_TEST_SUITE_P(
    Actions, SpinView,
    testing::Values(
        // 5 pixels per 10 ms for 100 ms.
        SpinCase{"OwnSpeed", "<spin_view><speed>5</speed><duration>100</duration></spin_view>", 2.5, 55, 145},
        // 180 degrees in the default second at mouselook's 91 / 0.75 pixels
        // per degree of sensitivity 1: 180 / 1000 * 121.333 per 10 ms.
        SpinCase{"DegreesInDuration", "<spin_view/>", 180.0 / 1000.0 * (91.0 / 0.75) / 2.0, 55, 1045},
        SpinCase{"Degrees90In200ms", "<spin_view><degrees>90</degrees><duration>200</duration></spin_view>",
                 90.0 / 200.0 * (91.0 / 0.75) / 2.0, 55, 245}));

struct CalibrationCase {
    const char* name;
    std::string action;
    std::string pointer;
    // The spin per 5 ms frame; the sensitivity after the release; whether
    // a calibration ran and reported.
    double spin;
    float sensitivity;
    bool reports;
};

void PrintTo(const CalibrationCase& c, std::ostream* os) { *os << c.name; }

class SpinCalibration : public testing::TestWithParam<CalibrationCase> {};

// Held from 100 to 1025 ms: 0.925 seconds for what the user counts as ten
// turns in the game.
TEST_P(SpinCalibration, SpinsWhileHeldThenReportsAndApplies)
{
    const CalibrationCase& c = GetParam();
    ActionScene scene(game("<mouse_pointer>" + c.pointer + "</mouse_pointer>" + onButton("1", c.action)));
    const std::vector<std::string> lines = scene.play(frames(0, 1100, {{kButton1, 100, 1025}}));
    for (const Move& move : moves(lines)) {
        if (move.ms > 100 && move.ms <= 1025)
            EXPECT_NEAR(move.x, c.spin, 0.5) << "at " << move.ms;
        else
            EXPECT_LT(std::fabs(move.x), 1.0) << "at " << move.ms;
    }
    EXPECT_EQ(linesWith(lines, "Spin 10 times").size(), c.reports ? 1u : 0u);
    EXPECT_EQ(linesWith(lines, "Elasped Time: ").size(), c.reports ? 1u : 0u);
    if (c.reports) {
        EXPECT_EQ(linesWith(lines, "Elasped Time: "), std::vector<std::string>{"Elasped Time: 0.925"});
    }
    EXPECT_NEAR(scene.pointer().sensitivity, c.sensitivity, 1e-6);
}

INSTANTIATE_TEST_SUITE_P(
    Actions, SpinCalibration,
    testing::Values(
        // 35 pixels per 10 ms; mouselook's sensitivity 0.925 * 0.75 / 9.25.
        CalibrationCase{"Mouselook", "<calibrate_spin_speed/>", "<mode>mouselook</mode>", 17.5, 0.075f, true},
        CalibrationCase{"DoubleSpeed", "<calibrate_spin_speed><spin_mult>2</spin_mult></calibrate_spin_speed>",
                        "<mode>mouselook</mode>", 35.0, 0.15f, true},
        // Freelook's sensitivity 0.925 * 0.5 / 9.25.
        CalibrationCase{"Freelook", "<calibrate_spin_speed/>", "<mode>freelook</mode>", 17.5, 0.05f, true},
        // A release without a start has nothing to measure.
        CalibrationCase{"OffOnlyNeverCalibrates", "<calibrate_spin_speed><off_only/></calibrate_spin_speed>",
                        "<mode>mouselook</mode>", 0.0, 1.0f, false}));

TEST(AutoCalibrateAction, WalksTheCursorToTheCornerThenBackToTheMiddle)
{
    ActionScene scene(game("<mouse_pointer/>" + onButton("1", "<calibrate_relative_cursor/>")));
    const std::vector<std::string> lines = scene.play(frames(0, 100, {{kButton1, 20, 30}}));
    EXPECT_FALSE(linesWith(lines, " abs 0.0000 1.0000").empty());
    EXPECT_EQ(linesWith(lines, " rel "), std::vector<std::string>{"40 rel 960.0000 -540.0000"});
    EXPECT_FALSE(scene.pointer().calibrate_pending);
}

// A relative wand re-synchronises (one absolute move, no motion) at its first
// frame and on the frame after each sync press.
TEST(SyncRelativeCursorAction, ResynchronisesOnTheNextFrame)
{
    ActionScene scene(game("<mouse_pointer><absolute>false</absolute></mouse_pointer>" +
                           onButton("1", "<sync_relative_cursor/>")));
    const std::vector<std::string> lines =
        scene.play(frames(0, 100, {{kButton1, 50, 60}, {kButton1, 80, 90}}, {{0, "P1R " + yaw(10)}}));
    EXPECT_EQ(linesWith(lines, " abs "),
              (std::vector<std::string>{"0 abs 0.6667 0.5000", "55 abs 0.6667 0.5000", "85 abs 0.6667 0.5000"}));
}

}  // namespace
}  // namespace actiontest
