// The mouse_pointer element, the mode keywords, absolute and relative output,
// and the system mouse settings around a pointer that is on.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "PointerScene.h"
#include "engine/core/GameParseErrorStatus.h"
#include "engine/core/GamePointerSwitch.h"
#include "platform/os/FakeMouseSettings.h"
#include "platform/tavrin_utils/FPSViewAngles.h"
#include "xml/tavrinXML.h"

namespace pointertest {
namespace {

using velkaro::os::FakeMouseSettings;
using velkaro::os::MouseAcceleration;

// One parse case: child elements added in order to a bare mouse_pointer element, and a check on
// the parsed pointer.
struct KeyCase {
    const char* name;
    std::vector<std::pair<const char*, const char*>> children;
    std::function<void(const MousePointer&)> check;
};

void PrintTo(const KeyCase& c, std::ostream* os) { *os << c.name; }

class PointerKeysTest : public ::testing::TestWithParam<KeyCase> {};

TEST_P(PointerKeysTest, SetTheirFields)
{
    const KeyCase& c = GetParam();
    // The element is built in memory, so each case runs parseXML alone, with no game or scene.
    tavrinXML::Node element("mouse_pointer");
    for (const auto& [key, text] : c.children)
        element.addChild(key, text);
    // A default-constructed pointer; with no children, the "starts" case shows the values that
    // parseXML leaves untouched.
    MousePointer pointer;
    GameParseErrorStatus status;
    pointer.parseXML(&element, status);
    // Every case must parse without an error, including unknown keys and non-finite numbers.
    EXPECT_FALSE(status.has_error) << c.name;
    EXPECT_TRUE(status.errors.empty()) << c.name;
    c.check(pointer);
}

const KeyCase kKeyCases[] = {
    {"starts", {},
     [](const MousePointer& p) {
         EXPECT_EQ(p.controller, tavrinUtils::P1R);
         EXPECT_EQ(p.mode, MousePointer::MODE_WAND);
         EXPECT_TRUE(p.on && p.enabled && p.just_enabled && p.absolute && p.slide_sides && p.center_to_window);
         EXPECT_FALSE(p.settings_saved || p.first_frame || p.calibrate_pending || p.spin_view_active);
         EXPECT_EQ(p.fixed_pixel_width, -1);
         EXPECT_EQ(p.active_vert_pixels, -1);
         EXPECT_EQ(p.sensitivity_multiplier, 1.0f);
         EXPECT_EQ(p.calibration_steps, 2.0f);
         EXPECT_EQ(p.mouse_speed_to_set, 10);
         EXPECT_FLOAT_EQ(p.view_angles->getParameter(1), 1.3f);
         EXPECT_FLOAT_EQ(p.view_angles->getParameter(23), 1.0f);
         EXPECT_FALSE(p.sdk_pointer.getSlideEnabled());
     }},
    {"controller", {{"controller", "P1L"}}, [](const MousePointer& p) { EXPECT_EQ(p.controller, tavrinUtils::P1L); }},
    {"unknown controller", {{"controller", "p1l"}},
     [](const MousePointer& p) { EXPECT_EQ(p.controller, tavrinUtils::CONTROLLER_INVALID); }},
    {"mode mouselook+ uses mouselook_plus", {{"mode", "mouselook+"}},
     [](const MousePointer& p) {
         EXPECT_EQ(p.mode, MousePointer::MODE_MOUSELOOK_PLUS);
         EXPECT_TRUE(p.use_mouselook_plus);
     }},
    {"use_mouselook_plus", {{"mode", "hybrid"}, {"use_mouselook_plus", "true"}},
     [](const MousePointer& p) { EXPECT_TRUE(p.use_mouselook_plus); }},
    {"sensitivity reaches the utility pointer", {{"sensitivity", "2.5"}},
     [](const MousePointer& p) {
         EXPECT_EQ(p.sensitivity, 2.5f);
         EXPECT_EQ(p.sdk_pointer.getSensitivity(), 2.5f);
     }},
    {"acceleration reaches the utility pointer", {{"acceleration", "0.3"}},
     [](const MousePointer& p) {
         EXPECT_EQ(p.acceleration, 0.3f);
         EXPECT_EQ(p.sdk_pointer.getAcceleration(), 0.3f);
     }},
    {"numbers",
     {{"vert_sensitivity_scale", "0.5"}, {"horiz_sensitivity_scale", "2"}, {"fps_stick_speed", "3"},
      {"freelook_max_angle", "30"}, {"freelook_max_speed", "40"}, {"freelook_horiz_sensitivity_scale", "0.25"},
      {"freelook_vert_sensitivity_scale", "0.75"}, {"freelook_dead_zone_radius", "5"},
      {"freelook_exponent", "2"}, {"freelook_max_blend_time", "0.5"}, {"calibration_rate", "2.5"}},
     [](const MousePointer& p) {
         EXPECT_EQ(p.vert_sensitivity_scale, 0.5f);
         EXPECT_EQ(p.horiz_sensitivity_scale, 2.0f);
         EXPECT_EQ(p.fps_stick_speed, 3.0f);
         EXPECT_EQ(p.freelook_max_angle, 30.0f);
         EXPECT_EQ(p.freelook_max_speed, 40.0f);
         EXPECT_EQ(p.freelook_horiz_sensitivity_scale, 0.25f);
         EXPECT_EQ(p.freelook_vert_sensitivity_scale, 0.75f);
         EXPECT_EQ(p.freelook_dead_zone_radius, 5.0f);
         EXPECT_EQ(p.freelook_exponent, 2.0f);
         EXPECT_EQ(p.freelook_max_blend_time, 0.5f);
         EXPECT_EQ(p.calibration_rate, 2.5);
     }},
    {"numbers that are not finite read as 0",
     {{"sensitivity", "nan"}, {"acceleration", "inf"}, {"freelook_max_angle", "-inf"},
      {"freelook_exponent", "1e999"}, {"calibration_rate", "nan"}, {"calibration_steps", "1e38"},
      {"angle_mode_offset", "nan 1e999 90"}},
     [](const MousePointer& p) {
         EXPECT_EQ(p.sensitivity, 0.0f);
         EXPECT_EQ(p.sdk_pointer.getSensitivity(), 0.0f);
         EXPECT_EQ(p.acceleration, 0.0f);
         EXPECT_EQ(p.freelook_max_angle, 0.0f);
         EXPECT_EQ(p.freelook_exponent, 0.0f);
         EXPECT_EQ(p.calibration_rate, 0.0);
         // The stored value is four times the text, and 4e38 is beyond the largest float, so 1e38
         // also ends up as 0.
         EXPECT_EQ(p.calibration_steps, 0.0f);
         EXPECT_EQ(p.angle_mode_offset[0], 0.0f);
         EXPECT_EQ(p.angle_mode_offset[1], 0.0f);
         // 90 x 0.01745328 = 1.5707952, the same degree factor the next cases use, a little under
         // pi/2.
         EXPECT_FLOAT_EQ(p.angle_mode_offset[2], 1.5707952f);
     }},
    {"calibration steps are stored four times over", {{"calibration_steps", "3"}},
     [](const MousePointer& p) { EXPECT_EQ(p.calibration_steps, 12.0f); }},
    {"angle offset in degrees, stored in radians", {{"angle_mode_offset", "90 0 -45"}},
     [](const MousePointer& p) {
         EXPECT_FLOAT_EQ(p.angle_mode_offset[0], 1.5707952f);
         EXPECT_FLOAT_EQ(p.angle_mode_offset[1], 0.0f);
         // -45 x 0.01745328 = -0.7853976.
         EXPECT_FLOAT_EQ(p.angle_mode_offset[2], -0.7853976f);
     }},
    {"missing angles are 0", {{"angle_mode_offset", " 30"}},
     [](const MousePointer& p) {
         // The leading space is skipped, and the two angles not given stay 0.
         EXPECT_FLOAT_EQ(p.angle_mode_offset[0], 30 * 0.01745328f);
         EXPECT_EQ(p.angle_mode_offset[1], 0.0f);
         EXPECT_EQ(p.angle_mode_offset[2], 0.0f);
     }},
    {"pixel sizes are truncated", {{"fixed_pixel_width", "800.9"}, {"fixed_pixel_height", "-5.7"},
                                   {"active_horiz_pixels", "x"}, {"active_vert_pixels", "1e12"}},
     [](const MousePointer& p) {
         EXPECT_EQ(p.fixed_pixel_width, 800);
         EXPECT_EQ(p.fixed_pixel_height, -5);
         EXPECT_EQ(p.active_horiz_pixels, 0);
         // 800.9 and -5.7 truncate toward zero, "x" reads as 0, and 1e12 does not fit an int, so
         // it becomes 2147483647.
         EXPECT_EQ(p.active_vert_pixels, 2147483647);
     }},
    {"disabled pointers start off", {{"enabled", "false"}},
     [](const MousePointer& p) { EXPECT_FALSE(p.enabled || p.on); }},
    {"booleans are only the text true", {{"auto_calibrate", "TRUE"}, {"fps_stick_enabled", "true"}},
     [](const MousePointer& p) {
         // Only the exact lowercase text "true" counts; "TRUE" reads as false, and no error is
         // reported.
         EXPECT_FALSE(p.auto_calibrate);
         EXPECT_TRUE(p.fps_stick_enabled);
     }},
    {"flags",
     {{"lock_absolute_cursor_to_window", "true"}, {"lock_absolute_client_bounds", "true"},
      {"center_to_window", "false"}, {"auto_calibrate", "true"}, {"app_recenters_mouse", "true"},
      {"sync_relative_to_absolute", "false"}},
     [](const MousePointer& p) {
         EXPECT_TRUE(p.lock_absolute_cursor_to_window && p.lock_absolute_client_bounds && p.auto_calibrate &&
                     p.app_recenters_mouse);
         EXPECT_FALSE(p.center_to_window || p.sync_relative_to_absolute);
     }},
    {"relative locks reach the utility pointer",
     {{"lock_relative_cursor_to_window", "true"}, {"lock_relative_client_bounds", "true"}},
     [](const MousePointer& p) {
         EXPECT_TRUE(p.lock_relative_cursor_to_window && p.lock_relative_client_bounds);
         EXPECT_TRUE(p.sdk_pointer.getLockRelativeToWindow());
         EXPECT_TRUE(p.sdk_pointer.getLockRelativeToClientBounds());
     }},
    {"inverted pitch reaches the view angles", {{"fps_invert_pitch", "true"}},
     [](const MousePointer& p) {
         EXPECT_TRUE(p.fps_invert_pitch);
         EXPECT_EQ(p.view_angles->getParameter(15), 1.0f);
     }},
    {"relative output slides", {{"absolute", "false"}},
     [](const MousePointer& p) {
         EXPECT_FALSE(p.absolute);
         EXPECT_TRUE(p.sdk_pointer.getSlideEnabled());
     }},
    {"relative output without slide", {{"absolute", "false"}, {"slide_sides", "false"}},
     [](const MousePointer& p) { EXPECT_FALSE(p.slide_sides || p.sdk_pointer.getSlideEnabled()); }},
    {"absolute output never slides", {{"absolute", "true"}, {"slide_sides", "true"}},
     [](const MousePointer& p) {
         // The field keeps the configured true, but the utility pointer's slide stays off while
         // the output is absolute.
         EXPECT_TRUE(p.slide_sides);
         EXPECT_FALSE(p.sdk_pointer.getSlideEnabled());
     }},
    {"unknown keys are skipped", {{"colour", "blue"}, {"sensitivity", "3"}},
     [](const MousePointer& p) { EXPECT_EQ(p.sensitivity, 3.0f); }},
};

INSTANTIATE_TEST_SUITE_P(Pointer, PointerKeysTest, ::testing::ValuesIn(kKeyCases));

TEST(PointerModeWordsTest, EveryKeywordAndAliasWithTheErrorForOthers)
{
    struct Case {
        const char* text;
        int mode;
    };
    // Mode numbers 0 to 11, with the aliases fps = 3, mouselook+ = 4 and akimbo = 10.
    const Case known[] = {
        {"wand", 0},          {"position", 1},     {"orientation", 2},   {"mouselook", 3},   {"fps", 3},
        {"mouselook_plus", 4}, {"mouselook+", 4},  {"flight_stick", 5},  {"wheel", 6},       {"direct_angle", 7},
        {"freelook", 8},      {"hybrid", 9},       {"two_controller", 10}, {"akimbo", 10},   {"debug", 11},
    };
    for (const Case& c : known) {
        GameParseErrorStatus status;
        EXPECT_EQ(MousePointer::modeFromString(c.text, status), c.mode) << c.text;
        EXPECT_FALSE(status.has_error) << c.text;
    }
    // Matching is exact: a different case, the empty text, a trailing space or extra characters
    // all fall back to MODE_WAND, with exactly one error that quotes the text.
    for (const char* text : {"Wand", "", "mouselook ", "fps2"}) {
        GameParseErrorStatus status;
        EXPECT_EQ(MousePointer::modeFromString(text, status), MousePointer::MODE_WAND) << text;
        EXPECT_TRUE(status.has_error) << text;
        ASSERT_EQ(status.errors.size(), 1u) << text;
        EXPECT_EQ(status.errors[0], std::string("ERROR: unknown mouse pointer mode \"") + text + "\"\n");
    }
}

TEST(PointerModeWordsTest, AnUnknownModeInAFileIsReportedAndGivesTheWand)
{
    PointerScene scene("<mode>Wand</mode>");
    // Loaded through a whole scene, the same error lands in the game's parse errors, and the game
    // still loads with a wand.
    EXPECT_EQ(scene.pointer().mode, MousePointer::MODE_WAND);
    ASSERT_EQ(scene.errors().size(), 1u);
    EXPECT_EQ(scene.errors()[0], "ERROR: unknown mouse pointer mode \"Wand\"\n");
}

TEST(SetAbsoluteTest, ALockedRelativePointerResynchronisesWhenTheCursorIsElsewhere)
{
    struct Case {
        const char* name;
        std::string body;
        double yaw;  // where the controller points before the switch
        bool resync;
    };
    // The absolute lock keeps the absolute position inside the window while
    // the pixel position follows the controller past it.
    const std::string absoluteLock = "<lock_absolute_cursor_to_window>true</lock_absolute_cursor_to_window>";
    const std::string relativeLock = "<lock_relative_cursor_to_window>true</lock_relative_cursor_to_window>";
    const Case cases[] = {
        {"locked, pointer outside the window", absoluteLock + relativeLock, 40, true},
        {"not locked", absoluteLock, 40, false},
    };
    for (const Case& c : cases) {
        PointerScene scene(c.body);
        // The client area is 960 by 1080 at the origin, and yaw 40 is the case named as pointing
        // outside the window. After two frames, just_enabled must be clear, so any resync seen
        // below comes from setAbsolute.
        scene.play("client 0 0 960 1080\n" + frame(0, "P1R " + rot(c.yaw)) + frame(5));
        MousePointer& pointer = scene.pointer();
        ASSERT_FALSE(pointer.just_enabled) << c.name;
        pointer.setAbsolute(false);
        // Switching to relative output sets just_enabled again only when the relative lock is on;
        // the slide turns on either way.
        EXPECT_EQ(pointer.just_enabled, c.resync) << c.name;
        EXPECT_TRUE(pointer.sdk_pointer.getSlideEnabled()) << c.name;
        pointer.setAbsolute(true);
        EXPECT_FALSE(pointer.sdk_pointer.getSlideEnabled()) << c.name;
    }
}

// The system mouse settings, on a fake with the user's own values.
class SystemMouseSettingsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // 14 and kUser are the user's values, which the pointer must save and later restore;
        // setMouseSettings sends the pointer's system calls to this fake.
        settings.setValues(14, kUser);
        velkaro::os::setMouseSettings(&settings);
    }
    // The fake is removed after each test, so it does not stay installed past the fixture that
    // owns it.
    void TearDown() override { velkaro::os::setMouseSettings(nullptr); }

    static constexpr MouseAcceleration kUser{4, 8, 2};
    FakeMouseSettings settings;
};

TEST_F(SystemMouseSettingsTest, SwitchingOnTwiceSavesOnceAndOffRestoresTheUsersValues)
{
    MousePointer pointer;
    pointer.on = false;
    switchPointerOn(&pointer);
    EXPECT_TRUE(pointer.on && pointer.just_enabled && pointer.settings_saved);
    // Switching on saved 14 and kUser, then set speed 10 and acceleration 0, 0, 0.
    EXPECT_EQ(settings.speed(), 10);
    EXPECT_EQ(settings.acceleration(), (MouseAcceleration{0, 0, 0}));
    EXPECT_EQ(pointer.saved_mouse_speed, 14);
    EXPECT_EQ(pointer.saved_mouse_params[2], 2);

    switchPointerOn(&pointer);
    switchPointerOff(&pointer);
    EXPECT_FALSE(pointer.on);
    EXPECT_EQ(settings.speed(), 14);
    EXPECT_EQ(settings.acceleration(), kUser);
    // The speed was read only once: the second switchPointerOn found settings_saved and read
    // nothing, so the saved user values were not replaced by the pointer's own 10.
    int reads = 0;
    for (const FakeMouseSettings::Call& call : settings.calls())
        reads += call.kind == FakeMouseSettings::CallKind::getSpeed;
    EXPECT_EQ(reads, 1);
}

TEST_F(SystemMouseSettingsTest, FailedCallsArePrintedAndEndTheStep)
{
    using Kind = FakeMouseSettings::CallKind;
    struct Case {
        const char* name;
        Kind failing;
        const char* printed;
        bool saved;
        int speedAfterOn;
        MouseAcceleration accelerationAfterOn;
    };
    // A failing read ends the step before any write, so nothing is saved or changed. A failing
    // speed write leaves 14 but keeps what was read. A failing acceleration write comes after the
    // speed write, so the speed is already 10. The pointer is on in every case.
    const Case cases[] = {
        {"speed read", Kind::getSpeed, "SPI_GETMOUSESPEED error: ", false, 14, kUser},
        {"acceleration read", Kind::getAcceleration, "SPI_GETMOUSE error: ", false, 14, kUser},
        {"speed write", Kind::setSpeed, "SPI_SETMOUSESPEED error: ", true, 14, kUser},
        {"acceleration write", Kind::setAcceleration, "SPI_SETMOUSE error: ", true, 10, kUser},
    };
    for (const Case& c : cases) {
        settings.setValues(14, kUser);
        settings.setFails(c.failing, true);
        {
            MousePointer pointer;
            pointer.on = false;
            testing::internal::CaptureStdout();
            switchPointerOn(&pointer);
            const std::string printed = testing::internal::GetCapturedStdout();
            // rfind with position 0 checks that the output starts with the prefix; the printed
            // text must also end in a newline.
            EXPECT_EQ(printed.rfind(c.printed, 0), 0u) << c.name << ": " << printed;
            EXPECT_TRUE(!printed.empty() && printed.back() == '\n') << c.name;
            EXPECT_EQ(pointer.settings_saved, c.saved) << c.name;
            EXPECT_TRUE(pointer.on) << c.name;
            EXPECT_EQ(settings.speed(), c.speedAfterOn) << c.name;
            EXPECT_EQ(settings.acceleration(), c.accelerationAfterOn) << c.name;
            settings.setFails(c.failing, false);
            // Switching off never writes values that were not read.
            settings.setValues(12, {1, 2, 0});
            testing::internal::CaptureStdout();
            switchPointerOff(&pointer);
            testing::internal::GetCapturedStdout();
            // With saved values, switching off writes 14 and kUser back over the 12 and 1, 2, 0
            // set meanwhile; without them, 12 and 1, 2, 0 stay.
            if (c.saved) {
                EXPECT_EQ(settings.speed(), 14) << c.name;
                EXPECT_EQ(settings.acceleration(), kUser) << c.name;
            } else {
                EXPECT_EQ(settings.speed(), 12) << c.name;
                EXPECT_EQ(settings.acceleration(), (MouseAcceleration{1, 2, 0})) << c.name;
            }
        }
    }
}

TEST_F(SystemMouseSettingsTest, APointerThatGoesRestoresWhatItSaved)
{
    {
        MousePointer pointer;
        // setSystemMouseSettings(true) saves and applies, as switching on does; the destructor at
        // the closing brace restores what was saved.
        pointer.setSystemMouseSettings(true);
        EXPECT_EQ(settings.speed(), 10);
    }
    EXPECT_EQ(settings.speed(), 14);
    EXPECT_EQ(settings.acceleration(), kUser);

    settings.clearCalls();
    {
        MousePointer neverOn;
        // A pointer that never saved makes no call at all, read or write, neither when told to
        // restore nor when it is destroyed.
        neverOn.setSystemMouseSettings(false);
    }
    EXPECT_TRUE(settings.calls().empty());
}

TEST(GamePointerSettingsTest, TheGameSetsThemAtItsStartAndRestoresThemWhenItStops)
{
    struct Case {
        const char* name;
        std::string body;
        bool on;
    };
    const Case cases[] = {
        {"enabled", "", true},
        {"disabled", "<enabled>false</enabled>", false},
    };
    for (const Case& c : cases) {
        PointerScene scene(c.body);
        // The values are set after the scene is built but before the first frame, so the saving
        // seen afterwards happens at that frame.
        scene.mouseSettings().setValues(14, {4, 8, 2});
        scene.play(frame(0));
        EXPECT_EQ(scene.pointer().on, c.on) << c.name;
        EXPECT_EQ(scene.pointer().settings_saved, c.on) << c.name;
        EXPECT_EQ(scene.mouseSettings().speed(), c.on ? 10 : 14) << c.name;
        // Bringing another executable's window forward stops the game. That switches the pointer
        // off and restores 14 and 4, 8, 2; a disabled pointer that never saved leaves them as they
        // were.
        scene.play("window other.exe\n" + frame(5));
        EXPECT_FALSE(scene.pointer().on) << c.name;
        EXPECT_EQ(scene.mouseSettings().speed(), 14) << c.name;
        EXPECT_EQ(scene.mouseSettings().acceleration(), (MouseAcceleration{4, 8, 2})) << c.name;
    }
}

}  // namespace
}  // namespace pointertest
