// The preferences record: what a first run writes, how missing and wrong
// values fall back, the dynamic-filter question, the formats of a save, and
// what reaches the engine, the device SDK and the device.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>

#include "engine/core/VelkaroEngine.h"
#include "platform/devude/DevudeROZ.h"
#include "platform/tavrin/SimulatedDevice.h"
#include "runtime/app/CAdvancedSettings.h"
#include "runtime/app/EngineLock.h"
#include "tests/runtime_app/RuntimeFixture.h"

namespace {

// Fixture for every test here: before each one it writes solo.zvk with the single game Solo, which
// is why the first run records Games/Solo=true. prefs() goes through controller, so it may only be
// called after startController().
class Preferences : public RuntimeFixture {
protected:
    void SetUp() override { writeProgramConfig("solo.zvk", configFile({gameXml("Solo", {"solo"})})); }
    CAdvancedSettings& prefs() { return controller->preferences(); }
};

TEST_F(Preferences, FirstRunWritesEveryValue)
{
    startController();
    // Every key a first run writes, with its default. Both lists are sorted before the comparison,
    // so the order of the dump does not matter, but any extra, missing or changed key fails the
    // test.
    QStringList expected{
        "Games/GlobalZVK=false",
        "Games/Solo=true",
        "Preferences/akimbo_freelook_sensitivity=100",
        "Preferences/akimbo_mouselook_sensitivity=100",
        "Preferences/base_offset_pitch=0",
        "Preferences/base_offset_roll=0",
        "Preferences/base_offset_yaw=0",
        "Preferences/debug_mode=0",
        "Preferences/dev_mode=false",
        "Preferences/dualAnalog_invert_pitch=false",
        "Preferences/dualAnalog_joystick_sensitivity=100",
        "Preferences/dualAnalog_mouselook_sensitivity=100",
        "Preferences/dynamic_filter=true",
        "Preferences/dynamic_filter_max=0.98",
        "Preferences/dynamic_filter_min=0.5",
        "Preferences/dynamic_filter_radians_per_second=4.0",
        "Preferences/filter=5",
        "Preferences/filter_far_range=1066",
        "Preferences/filter_far_val=0.9",
        "Preferences/filter_near_range=350",
        "Preferences/filter_near_val=0.5",
        "Preferences/freelook_mouselook_sensitivity=100",
        "Preferences/freelook_sensitivity=100",
        "Preferences/gamepad_mode=false",
        "Preferences/gesture_sensitivity=100",
        "Preferences/hybrid_freelook_sensitivity=100",
        "Preferences/hybrid_mouselook_sensitivity=100",
        "Preferences/led_brightness=255",
        "Preferences/left_handed=false",
        "Preferences/minimize_to_tray=true",
        "Preferences/mouselook_sensitivity=100",
        "Preferences/pitch_offset=0",
        "Preferences/preferred_mode=0",
        "Preferences/skip_warning_dialog=false",
        "Preferences/suppress_no_ombrel_warning=false",
        "Preferences/suppress_popups=true",
        "Preferences/wand_sensitivity=100",
        "Version/check_for_updates=true",
    };
    QStringList written = settings.dump();
    written.sort();
    expected.sort();
    EXPECT_EQ(written, expected);
    // A first run asks nothing, not even the Dynamic Filter question that a later test gets when
    // other stored preferences exist but dynamic_filter is missing.
    EXPECT_TRUE(prompter.messages().isEmpty());
    // The user's folders, with the template.
    EXPECT_TRUE(std::filesystem::is_directory(folders.userConfigFolder()));
    // The user resources folder gets the configuration template file and a css folder.
    EXPECT_TRUE(std::filesystem::is_regular_file(folders.userResourcesFolder() / "zvk_template.zvk"));
    EXPECT_TRUE(std::filesystem::is_directory(folders.userResourcesFolder() / "css"));
}

// One stored text and what it must load as. The accessor returns a double so that bool, int and
// float fields share one table; a null text leaves the key out of the store.
struct StoredCase {
    const char* key;
    const char* text;  // nullptr: missing
    std::function<double(const CAdvancedSettings&)> field;
    double expected;
};

TEST_F(Preferences, MissingAndWrongValuesFallBack)
{
    using P = const CAdvancedSettings&;
    // Examples traced by the table: " 150 " is trimmed and kept, while "250", "12.5" and "abc"
    // give 100. preferred_mode is stored one below the mode, so "2" loads as 3 and an out-of-range
    // "7" as 1. "-91" gives a pitch offset of 0. "TRUE" reads as false, so the match is
    // case-sensitive. "12abc" keeps its leading 12, and "nan" and "1e999" give 0. A missing
    // minimize_to_tray or suppress_popups loads as false, although a first run writes true.
    const StoredCase cases[] = {
        {"wand_sensitivity", "abc", [](P p) { return p.wandSensitivity; }, 100},
        {"mouselook_sensitivity", "250", [](P p) { return p.mouselookSensitivity; }, 100},
        {"freelook_sensitivity", " 150 ", [](P p) { return p.freelookSensitivity; }, 150},
        {"akimbo_freelook_sensitivity", "12.5", [](P p) { return p.akimboFreelookSensitivity; }, 100},
        {"gesture_sensitivity", "50", [](P p) { return p.gestureSensitivity; }, 50},
        {"preferred_mode", "7", [](P p) { return p.preferredMode; }, 1},
        {"preferred_mode", "2", [](P p) { return p.preferredMode; }, 3},
        {"debug_mode", nullptr, [](P p) { return p.debugMode; }, 1},
        {"debug_mode", "-1", [](P p) { return p.debugMode; }, 1},
        {"debug_mode", "2", [](P p) { return p.debugMode; }, 2},
        {"pitch_offset", "-45", [](P p) { return p.pitchOffset; }, -45},
        {"pitch_offset", "-91", [](P p) { return p.pitchOffset; }, 0},
        {"filter", "9", [](P p) { return p.filterLevel; }, 5},
        {"filter", "1", [](P p) { return p.filterLevel; }, 1},
        {"led_brightness", "300", [](P p) { return p.ledBrightness; }, 255},
        {"led_brightness", "0", [](P p) { return p.ledBrightness; }, 0},
        {"left_handed", "TRUE", [](P p) { return p.leftHanded; }, 0},
        {"left_handed", "true", [](P p) { return p.leftHanded; }, 1},
        {"minimize_to_tray", nullptr, [](P p) { return p.minimizeToTray; }, 0},
        {"suppress_popups", nullptr, [](P p) { return p.suppressPopups; }, 0},
        {"filter_near_range", "12abc", [](P p) { return p.customFilter.nearRange; }, 12},
        {"filter_near_val", "abc", [](P p) { return p.customFilter.nearValue; }, 0},
        {"filter_far_val", "nan", [](P p) { return p.customFilter.farValue; }, 0},
        {"base_offset_pitch", "12.7", [](P p) { return p.baseOffsetPitch; }, 12.7},
        {"base_offset_yaw", "1e999", [](P p) { return p.baseOffsetYaw; }, 0},
    };
    // SCOPED_TRACE names the key and its text, so a failed expectation shows which case broke.
    for (const StoredCase& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " = " + (c.text ? c.text : "<missing>"));
        // Each case starts from an empty Preferences group. dynamic_filter is kept present so that
        // loading never asks the Dynamic Filter question, which the next test shows is asked when
        // that value is missing.
        settings.removeGroup("Preferences");
        settings.setText("Preferences", "dynamic_filter", "true");
        if (c.text)
            settings.setText("Preferences", c.key, c.text);
        // The controller starts only once, on the first case, after that case's values are
        // written. Later cases reload the same record with LoadPreferences.
        if (!controller)
            startController();
        prefs().LoadPreferences();
        // The 1e-4 tolerance covers float fields read back as doubles, such as 12.7.
        EXPECT_NEAR(c.field(prefs()), c.expected, 1e-4);
    }
}

TEST_F(Preferences, DynamicFilterQuestionWhenItsValueIsMissing)
{
    // Each answer gets its own fresh controller, stopped at the end of the round, so the question
    // is asked again.
    for (const auto answer : {MessagePrompter::Answer::Ok, MessagePrompter::Answer::Cancel}) {
        const bool ok = answer == MessagePrompter::Answer::Ok;
        SCOPED_TRACE(ok ? "Ok" : "Cancel");
        settings.removeGroup("Preferences");
        settings.setText("Preferences", "filter", "1");
        settings.setText("Preferences", "filter_near_range", "700");
        prompter.clear();
        prompter.pushAnswer(answer);
        startController();
        // Exactly one message is expected: the question itself.
        ASSERT_EQ(prompter.messages().size(), 1);
        EXPECT_EQ(prompter.messages()[0].caption, "Dynamic Filter");
        EXPECT_EQ(prefs().dynamicFilter, ok);
        EXPECT_EQ(settings.text("Preferences", "dynamic_filter"), QString(ok ? "true" : "false"));
        // Ok replaces the stored level 1 and near range 700 with level 5 and 350, the first-run
        // defaults. Cancel keeps the stored values. Either way the answer is written back, and the
        // radians-per-second value is written as "4.0".
        EXPECT_EQ(prefs().filterLevel, ok ? 5 : 1);
        EXPECT_FLOAT_EQ(prefs().customFilter.nearRange, ok ? 350.0f : 700.0f);
        EXPECT_EQ(settings.text("Preferences", "dynamic_filter_radians_per_second"), QString("4.0"));
        stopController();
    }
}

TEST_F(Preferences, SaveWritesTheLevelsValuesAndWholeDegrees)
{
    startController();
    // Saving with kFilterLow writes that level's values into the custom filter keys: 500, 0.5,
    // 1600 and 0.75.
    prefs().filterLevel = kFilterLow;
    prefs().baseOffsetPitch = 12.7f;
    ASSERT_TRUE(prefs().SavePreferences(false));
    EXPECT_EQ(settings.text("Preferences", "filter_near_range"), QString("500"));
    EXPECT_EQ(settings.text("Preferences", "filter_near_val"), QString("0.5"));
    EXPECT_EQ(settings.text("Preferences", "filter_far_range"), QString("1600"));
    EXPECT_EQ(settings.text("Preferences", "filter_far_val"), QString("0.75"));
    // The offset is written rounded to whole degrees, 12.7 becoming "13", while the device gets
    // the unrounded 12.7 degrees in radians.
    EXPECT_EQ(settings.text("Preferences", "base_offset_pitch"), QString("13"));
    // Applied as 12.7 degrees, not 13.
    EXPECT_NEAR(tavrin::simulatedDevice().coilOffset().pitch, 12.7f * 0.017453292f, 1e-6);

    // The next start reads them as the custom values.
    stopController();
    // A restart loads the saved numbers as the custom filter, and the custom level then returns
    // exactly those values.
    startController();
    EXPECT_EQ(prefs().customFilter, (FilterValues{500.0f, 0.5f, 1600.0f, 0.75f}));
    EXPECT_EQ(prefs().FilterValuesForLevel(kFilterCustom), prefs().customFilter);
}

TEST_F(Preferences, ApplyReachesEngineSdkAndDevice)
{
    startController();
    CAdvancedSettings& p = prefs();
    // Each sensitivity is a percentage that reaches the engine divided by 100; for example, 150
    // becomes a wand_scale of 1.5.
    p.wandSensitivity = 150;
    p.mouselookSensitivity = 60;
    p.freelookSensitivity = 70;
    p.freelookMouselookSensitivity = 80;
    p.dualAnalogMouselookSensitivity = 90;
    p.dualAnalogJoystickSensitivity = 110;
    p.hybridMouselookSensitivity = 120;
    p.hybridFreelookSensitivity = 130;
    p.akimboMouselookSensitivity = 140;
    p.akimboFreelookSensitivity = 160;
    p.gestureSensitivity = 170;
    p.invertDualAnalogPitch = true;
    p.pitchOffset = 30;
    p.debugMode = 2;
    p.filterLevel = kFilterHigh;
    p.dynamicFilter = false;
    p.ledBrightness = 42;
    // This value is set only in the settings store, not in the record, yet it reaches the device's
    // tuning as 0.75, so ApplyPreferences reads it from the store.
    settings.setText("Preferences", "dynamic_filter_max", "0.75");
    p.ApplyPreferences();

    {
        // The engine's global parameters are read while engineMutex is held. The block releases
        // the lock before the device is queried.
        EngineLock lock(engineMutex());
        const GlobalParams& g = *controller->engine().getGlobalParams();
        EXPECT_FLOAT_EQ(g.wand_scale, 1.5f);
        EXPECT_FLOAT_EQ(g.mouselook_scale, 0.6f);
        EXPECT_FLOAT_EQ(g.freelook_scale, 0.7f);
        EXPECT_FLOAT_EQ(g.freelook_mouselook_scale, 0.8f);
        EXPECT_FLOAT_EQ(g.dual_analog_mouselook_scale, 0.9f);
        EXPECT_FLOAT_EQ(g.dual_analog_scale, 1.1f);
        EXPECT_FLOAT_EQ(g.hybrid_mouselook_scale, 1.2f);
        EXPECT_FLOAT_EQ(g.hybrid_freelook_scale, 1.3f);
        EXPECT_FLOAT_EQ(g.akimbo_mouselook_scale, 1.4f);
        EXPECT_FLOAT_EQ(g.akimbo_freelook_scale, 1.6f);
        EXPECT_FLOAT_EQ(g.gesture_scale, 1.7f);
        EXPECT_TRUE(g.invert_dual_analog_pitch);
        EXPECT_NEAR(g.tilt_gesture_pitch_offset, 30 * M_PI / 180, 1e-6);
        // debugMode 2 in the record shows up as 1 in the engine's static _debug_mode.
        EXPECT_EQ(VelkaroEngine::_debug_mode, 1);
    }
    tavrin::SimulatedDevice& device = tavrin::simulatedDevice();
    // kFilterHigh reaches the device as near 500 at 0.96 and far 1600 at 0.98.
    EXPECT_EQ(device.filterParams(), (tavrin::FilterParams{500.0f, 0.96f, 1600.0f, 0.98f}));
    EXPECT_FALSE(device.dynamicFilterEnabled());
    EXPECT_EQ(device.dynamicFilterTuning(), (tavrin::DynamicFilterTuning{4.0f, 0.75f, 0.5f}));
    EXPECT_EQ(device.ledBrightness(), 42);
    EXPECT_EQ(device.ledCommand(), 10);
    // _debug_mode is static, so it is reset here to keep later tests from seeing this test's
    // value.
    VelkaroEngine::_debug_mode = -1;
}

TEST_F(Preferences, SavedEvenWhenTheUserFolderCannotBeMade)
{
    // A regular file placed where the documents folder would go stops the user folder from being
    // created.
    std::ofstream(root.path() + "/documents") << "a file where the folder would be";
    startController();
    EXPECT_FALSE(std::filesystem::exists(folders.userFolder));
    EXPECT_EQ(settings.text("Preferences", "wand_sensitivity"), QString("100"));
    prefs().wandSensitivity = 120;
    // Saving still succeeds and writes the new value to the settings store without that folder.
    EXPECT_TRUE(prefs().SavePreferences(false));
    EXPECT_EQ(settings.text("Preferences", "wand_sensitivity"), QString("120"));
}

TEST_F(Preferences, PreferredModeIsShownAppliedAndWritten)
{
    startController();
    // The view shows mode 4, and the store keeps it one lower, as "3".
    controller->setPreferredMode(4);
    EXPECT_EQ(view.preferredMode, 4);
    EXPECT_EQ(settings.text("Preferences", "preferred_mode"), QString("3"));
    // An out-of-range mode 9 falls back to 1, which is stored as "0".
    controller->setPreferredMode(9);
    EXPECT_EQ(prefs().preferredMode, 1);
    EXPECT_EQ(settings.text("Preferences", "preferred_mode"), QString("0"));
}

}  // namespace
