// Pointer actions played through frame scripts: re-centring, switching the
// pointer on and off, absolute and relative output, the sensitivity
// multiplier, mode switches with the state they save, and the actions that
// switch the pointer's mouselook and freelook parts off.
#include <gtest/gtest.h>

#include "ActionScene.h"
#include "engine/bindings/MousePointer.h"

namespace actiontest {
namespace {

const std::string kWand = "<mouse_pointer><mode>wand</mode></mouse_pointer>";
const std::string kWandOff = "<mouse_pointer><mode>wand</mode><enabled>false</enabled></mouse_pointer>";

struct OutputCase {
    const char* name;
    std::string body;
    std::string script;
    std::vector<std::string> runs;
};

void PrintTo(const OutputCase& c, std::ostream* os) { *os << c.name; }

class PointerOutput : public testing::TestWithParam<OutputCase> {};

TEST_P(PointerOutput, MovesAsExpected)
{
    const OutputCase& c = GetParam();
    ActionScene scene(game(c.body));
    EXPECT_EQ(moveRuns(scene.play(c.script)), c.runs);
}

// P1R turned 10 degrees right: the wand points at x = 0.5 + 10 / 60.
const std::map<int, std::string> kTurnedRight = {{0, "P1R " + yaw(10)}};

INSTANTIATE_TEST_SUITE_P(
    Actions, PointerOutput,
    testing::Values(
        OutputCase{"OriginWithoutPointerCentresCursor", onButton("1", "<mouse_set_origin>x</mouse_set_origin>"),
                   frames(0, 40, {{kButton1, 10, 20}}), {"10 abs 0.5000 0.5000"}},
        OutputCase{"CenterAndEnableWithoutPointerDoesNothing", onButton("1", "<center_and_enable_mouse/>"),
                   frames(0, 40, {{kButton1, 10, 20}}), {}},
        // Re-centred on the press frame: from the next frame on the pointer
        // is at the centre of the screen, or of the foreground window (whose
        // left edge is one pixel in) when it centres to the window.
        OutputCase{"OriginRecentresOnWindow", kWand + onButton("1", "<mouse_set_origin/>"),
                   frames(0, 35, {{kButton1, 20, 30}}, kTurnedRight),
                   {"0-20 abs 0.6667 0.5000", "25-35 abs 0.5003 0.5000"}},
        OutputCase{"OriginRecentresOnScreen",
                   "<mouse_pointer><center_to_window>false</center_to_window></mouse_pointer>" +
                       onButton("1", "<mouse_set_origin/>"),
                   frames(0, 35, {{kButton1, 20, 30}}, kTurnedRight),
                   {"0-20 abs 0.6667 0.5000", "25-35 abs 0.5000 0.5000"}},
        OutputCase{"CenterAndEnableSwitchesOn", kWandOff + onButton("1", "<center_and_enable_mouse/>"),
                   frames(0, 40, {{kButton1, 20, 30}}, kTurnedRight), {"25-40 abs 0.5003 0.5000"}},
        OutputCase{"EnableWhileHeld", kWandOff + onButton("1", "<mouse_enable/>"),
                   frames(0, 60, {{kButton1, 20, 40}}, kTurnedRight), {"25-40 abs 0.6667 0.5000"}},
        OutputCase{"EnableInvertedDisablesWhileHeld",
                   kWand + onButton("1", "<mouse_enable><inverted>true</inverted></mouse_enable>"),
                   frames(0, 60, {{kButton1, 20, 40}}, kTurnedRight),
                   {"0-20 abs 0.6667 0.5000", "45-60 abs 0.6667 0.5000"}},
        // The multiplier widens the wand's throw while held.
        OutputCase{"SensitivityWhileHeld", kWand + onButton("1", "<sensitivity_multiplier>2</sensitivity_multiplier>"),
                   frames(0, 60, {{kButton1, 20, 40}}, kTurnedRight),
                   {"0-20 abs 0.6667 0.5000", "25-40 abs 0.8333 0.5000", "45-60 abs 0.6667 0.5000"}},
        // A multiplier that is not finite counts as 0: the wand holds the
        // centre while held.
        OutputCase{"SensitivityNotANumber",
                   kWand + onButton("1", "<sensitivity_multiplier>nan</sensitivity_multiplier>"),
                   frames(0, 60, {{kButton1, 20, 40}}, kTurnedRight),
                   {"0-20 abs 0.6667 0.5000", "25-40 abs 0.5000 0.5000", "45-60 abs 0.6667 0.5000"}},
        OutputCase{"SensitivityInfinite",
                   kWand + onButton("1", "<sensitivity_multiplier><multiplier>inf</multiplier></sensitivity_multiplier>"),
                   frames(0, 60, {{kButton1, 20, 40}}, kTurnedRight),
                   {"0-20 abs 0.6667 0.5000", "25-40 abs 0.5000 0.5000", "45-60 abs 0.6667 0.5000"}},
        // Toggled to mouselook (relative) and back: the wand gets back the
        // absolute output it had.
        OutputCase{"ToggleBackToWandRestoresAbsolute",
                   kWand + onButton("1", "<toggle_mouse_mode>mouselook</toggle_mouse_mode>"),
                   frames(0, 80, {{kButton1, 20, 30}, {kButton1, 50, 60}}, kTurnedRight),
                   {"0-20 abs 0.6667 0.5000", "25-50 rel 0.0000 0.0000", "55-80 abs 0.6667 0.5000"}}));

TEST(SensitivityMultiplierAction, ReleaseSetsOneNotThePreviousValue)
{
    ActionScene scene(game(kWand + onButton("1", "<sensitivity_multiplier>2</sensitivity_multiplier>")));
    scene.pointer().sensitivity_multiplier = 3.0f;
    EXPECT_EQ(moveRuns(scene.play(frames(0, 60, {{kButton1, 20, 40}}, kTurnedRight))),
              (std::vector<std::string>{"0-20 abs 1.0000 0.5000", "25-40 abs 0.8333 0.5000",
                                        "45-60 abs 0.6667 0.5000"}));
    EXPECT_FLOAT_EQ(scene.pointer().sensitivity_multiplier, 1.0f);
}

struct AbsoluteCase {
    const char* name;
    std::string action;
    bool startAbsolute;
    std::vector<std::string> runs;
    std::vector<std::string> logLines;
};

void PrintTo(const AbsoluteCase& c, std::ostream* os) { *os << c.name; }

class MouseAbsolute : public testing::TestWithParam<AbsoluteCase> {};

// Two presses, at 20 and 50; the steady wand moves nothing in relative mode.
TEST_P(MouseAbsolute, SetsOrFlipsAndLogs)
{
    const AbsoluteCase& c = GetParam();
    const std::string pointer = std::string("<mouse_pointer><absolute>") + (c.startAbsolute ? "true" : "false") +
                                "</absolute></mouse_pointer>";
    ActionScene scene(game(pointer + onButton("1", c.action)));
    const std::vector<std::string> lines =
        scene.play("call setDebugMode 0\n" + frames(0, 70, {{kButton1, 20, 30}, {kButton1, 50, 60}}, kTurnedRight));
    std::vector<std::string> runs = moveRuns(lines);
    // The first frame of a relative pointer re-synchronises with one absolute move.
    if (!c.startAbsolute && !runs.empty() && runs.front() == "0 abs 0.6667 0.5000")
        runs.erase(runs.begin());
    EXPECT_EQ(runs, c.runs);
    EXPECT_EQ(linesWith(lines, "Mouse pointer set absolute"), c.logLines);
}

INSTANTIATE_TEST_SUITE_P(
    Actions, MouseAbsolute,
    testing::Values(
        AbsoluteCase{"EmptyTextToggles", "<mouse_toggle_absolute/>", true,
                     {"0-20 abs 0.6667 0.5000", "25-50 rel 0.0000 0.0000", "55-70 abs 0.6667 0.5000"},
                     {"Mouse pointer set absolute 0", "Mouse pointer set absolute 1"}},
        AbsoluteCase{"Relative", "<mouse_toggle_absolute><mode>relative</mode></mouse_toggle_absolute>", true,
                     {"0-20 abs 0.6667 0.5000", "25-70 rel 0.0000 0.0000"},
                     {"Mouse pointer set absolute 0", "Mouse pointer set absolute 0"}},
        AbsoluteCase{"Absolute", "<mouse_toggle_absolute>absolute</mouse_toggle_absolute>", false,
                     {"0-20 rel 0.0000 0.0000", "25-70 abs 0.6667 0.5000"},
                     {"Mouse pointer set absolute 1", "Mouse pointer set absolute 1"}},
        AbsoluteCase{"OtherTextKeepsTheOutput", "<mouse_toggle_absolute>sideways</mouse_toggle_absolute>", true,
                     {"0-70 abs 0.6667 0.5000"}, {"Mouse pointer set absolute 1", "Mouse pointer set absolute 1"}}));

// A step of a mode-switch script and the pointer's state after it.
struct ModeStep {
    std::string script;
    int mode;
    // -1: not checked.
    int freelookRestart = -1;
};

struct ModeCase {
    const char* name;
    std::string pointer;
    std::string action;
    std::vector<ModeStep> steps;
    std::vector<std::string> errors = {};
};

void PrintTo(const ModeCase& c, std::ostream* os) { *os << c.name; }

class ModeSwitch : public testing::TestWithParam<ModeCase> {};

TEST_P(ModeSwitch, FollowsPressesAndReleases)
{
    const ModeCase& c = GetParam();
    ActionScene scene(game("<mouse_pointer>" + c.pointer + "</mouse_pointer>" + onButton("1", c.action)));
    EXPECT_EQ(scene.parseTexts(), c.errors);
    for (size_t i = 0; i < c.steps.size(); ++i) {
        scene.play(c.steps[i].script);
        EXPECT_EQ(scene.pointer().mode, c.steps[i].mode) << "step " << i;
        if (c.steps[i].freelookRestart >= 0) {
            EXPECT_EQ(scene.pointer().freelook_restart, c.steps[i].freelookRestart != 0) << "step " << i;
        }
    }
}

// The first press on the frame at 10, released at 20; the second at 50, released at 60.
// Each step ends on a frame with the binding's edge, before the pointer's
// next step can clear what the switch requested.
std::vector<ModeStep> twoPresses(int afterFirst, int afterRelease, int afterSecond, int afterEnd)
{
    return {{frames(0, 10, {{kButton1, 10, 20}}), afterFirst, afterFirst == MousePointer::MODE_FREELOOK},
            {frames(15, 20), afterRelease},
            {frames(25, 50, {{kButton1, 50, 60}}), afterSecond},
            {frames(55, 80, {{kButton1, 50, 60}}), afterEnd}};
}

constexpr int kWandMode = MousePointer::MODE_WAND;
constexpr int kMouselook = MousePointer::MODE_MOUSELOOK;
constexpr int kFreelook = MousePointer::MODE_FREELOOK;

INSTANTIATE_TEST_SUITE_P(
    Actions, ModeSwitch,
    testing::Values(
        ModeCase{"ToggleFlipsOnEachPress", "<mode>mouselook</mode>",
                 "<toggle_mouse_mode><toggle_mode>freelook</toggle_mode></toggle_mouse_mode>",
                 twoPresses(kFreelook, kFreelook, kMouselook, kMouselook)},
        ModeCase{"ToggleOnOffHoldsOnlyWhileOn", "<mode>mouselook</mode>",
                 "<toggle_mouse_mode><toggle_mode>freelook</toggle_mode><toggle_on_off>true</toggle_on_off>"
                 "</toggle_mouse_mode>",
                 twoPresses(kFreelook, kMouselook, kFreelook, kMouselook)},
        ModeCase{"ToggleWithoutModeDoesNothing", "<mode>mouselook</mode>",
                 "<toggle_mouse_mode><toggle_on_off>true</toggle_on_off></toggle_mouse_mode>",
                 twoPresses(kMouselook, kMouselook, kMouselook, kMouselook)},
        // An action that never ran its on step has no mode to go back to.
        ModeCase{"ToggleOffOnlyNeverSwitches", "<mode>mouselook</mode>",
                 "<toggle_mouse_mode><toggle_mode>freelook</toggle_mode><toggle_on_off>true</toggle_on_off>"
                 "<off_only/></toggle_mouse_mode>",
                 twoPresses(kMouselook, kMouselook, kMouselook, kMouselook)},
        ModeCase{"SetModeStaysAfterRelease", "<mode>wand</mode>", "<set_mouse_mode>freelook</set_mouse_mode>",
                 twoPresses(kFreelook, kFreelook, kFreelook, kFreelook)},
        ModeCase{"SetModeUnknownTextGivesWand", "<mode>mouselook</mode>",
                 "<set_mouse_mode><mode>Wand</mode></set_mouse_mode>",
                 twoPresses(kWandMode, kWandMode, kWandMode, kWandMode),
                 {"ERROR: unknown mouse pointer mode \"Wand\"\n"}}));

TEST(SetMouseModeAction, SwitchToOwnModeLeavesThePointerAlone)
{
    ActionScene scene(game("<mouse_pointer><mode>freelook</mode></mouse_pointer>" +
                           onButton("1", "<set_mouse_mode>freelook</set_mouse_mode>")));
    scene.play(frames(0, 5));
    scene.pointer().freelook_restart = false;
    scene.pointer().just_enabled = false;
    scene.play(frames(10, 10, {{kButton1, 10, 20}}));
    EXPECT_FALSE(scene.pointer().freelook_restart);
    EXPECT_FALSE(scene.pointer().just_enabled);
}

TEST(DisableMouselookAction, HeldSilencesMouselookReleaseSwitchesPointerOn)
{
    ActionScene scene(game("<mouse_pointer><mode>mouselook</mode><enabled>false</enabled></mouse_pointer>" +
                           onButton("1", "<disable_mouselook/>")));
    EXPECT_EQ(moveRuns(scene.play(frames(0, 30, {{kButton1, 20, 40}}))), std::vector<std::string>{});
    EXPECT_TRUE(scene.pointer().mouselook_disabled);
    EXPECT_FALSE(scene.pointer().on);

    EXPECT_EQ(moveRuns(scene.play(frames(35, 60, {{kButton1, 20, 40}}))),
              std::vector<std::string>{"45-60 rel 0.0000 0.0000"});
    EXPECT_FALSE(scene.pointer().mouselook_disabled);
    EXPECT_TRUE(scene.pointer().on);
}

// Freelook with the controller held 45 degrees right: full speed, 20 pixels
// per 10 ms, so 10 per 5 ms frame once the 100 ms blend has run out.
struct FreelookCase {
    const char* name;
    std::string action;
    // Share of the full motion at each time (the carried fraction of a pixel
    // allows one pixel more or less).
    std::map<int, double> shares;
};

void PrintTo(const FreelookCase& c, std::ostream* os) { *os << c.name; }

class FreelookBlend : public testing::TestWithParam<FreelookCase> {};

TEST_P(FreelookBlend, PressedAt200ReleasedAt300)
{
    const FreelookCase& c = GetParam();
    ActionScene scene(game("<mouse_pointer><mode>freelook</mode><freelook_max_speed>20</freelook_max_speed>"
                           "<freelook_max_blend_time>0.1</freelook_max_blend_time></mouse_pointer>" +
                           onButton("1", c.action)));
    std::map<int, double> x;
    for (const Move& move : moves(scene.play(frames(0, 450, {{kButton1, 200, 300}}, {{0, "P1R " + yaw(45)}})))) {
        if (move.kind == "rel")
            x[static_cast<int>(move.ms)] = move.x;
    }
    for (const auto& [ms, share] : c.shares)
        EXPECT_NEAR(x[ms], share * 10.0, 1.0) << "at " << ms;
}

INSTANTIATE_TEST_SUITE_P(
    Actions, FreelookBlend,
    testing::Values(
        // The blend restarts on the frame after the press.
        FreelookCase{"ForceBlendRestartsBlend", "<force_freelook_blend/>",
                     {{195, 1.0}, {205, 0.0}, {245, 0.4}, {305, 1.0}, {450, 1.0}}},
        // No freelook motion while held; the release restarts the blend.
        FreelookCase{"DisableFreelookWhileHeld", "<disable_freelook/>",
                     {{195, 1.0}, {205, 0.0}, {250, 0.0}, {300, 0.0}, {305, 0.0}, {345, 0.4}, {405, 1.0}}}));

}  // namespace
}  // namespace actiontest
