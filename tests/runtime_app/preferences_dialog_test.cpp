// The preferences dialog opened from the main window's Edit menu and driven
// as a user drives it: its controls, the stored values it shows, what its
// controls change at once (engine, device) and what only OK keeps, the
// settings file after OK and after Cancel compared value by value, Defaults,
// the LED, the custom and dynamic filter dialogs it opens, Calibrate, and
// what the main window does after it.
#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QTest>
#include <QTextDocumentFragment>
#include <cmath>
#include <functional>

#include "engine/bindings/MousePointer.h"
#include "engine/core/Game.h"
#include "engine/core/VelkaroEngine.h"
#include "platform/tavrin/SimulatedDevice.h"
#include "runtime/app/CAdvancedSettings.h"
#include "runtime/app/CCustomFilterDlg.h"
#include "runtime/app/ControllerSetupWindow.h"
#include "runtime/app/EngineLock.h"
#include "runtime/app/FilterValueBox.h"
#include "runtime/app/PreferencesDialog.h"
#include "tests/qt_support/ModalDialogs.h"
#include "tests/runtime_app/ControlChecks.h"
#include "tests/runtime_app/WindowFixture.h"

namespace {

// Used to turn degrees into the radians the engine holds, for example 45 * kPi / 180 for a pitch
// offset of 45 degrees.
constexpr double kPi = 3.14159265358979323846;

// The engine values the dialog changes live.
struct EngineValues {
    // The scales are the slider values divided by 100 as the tests expect them (180 gives 1.8f, 55
    // gives 0.55f). pitchOffset is in radians, while its slider and the settings hold degrees.
    float wand, mouselook, freelookMouselook, akimboFreelook, gesture, pitchOffset;
    // invert comes from the engine's global parameters; leftHanded comes from the static
    // VelkaroEngine::_left_handed.
    bool invert, leftHanded;
    // The defaulted comparison checks all eight members exactly, floats included, so a snapshot
    // after Cancel must match the one taken before the dialog bit for bit.
    bool operator==(const EngineValues&) const = default;
};

// Lets gtest print a whole snapshot on one line when two snapshots differ.
std::ostream& operator<<(std::ostream& out, const EngineValues& v)
{
    return out << v.wand << ' ' << v.mouselook << ' ' << v.freelookMouselook << ' ' << v.akimboFreelook << ' '
               << v.gesture << ' ' << v.pitchOffset << ' ' << v.invert << ' ' << v.leftHanded;
}

// Each test opens the main window itself with openWindow(), after any settings it wants seeded. It
// then drives the dialog through withDialog, and reads the engine under its mutex.
class PreferencesDialogTest : public WindowFixture {
protected:
    // Writes two program configs. "Solo" is a game with no mouse pointer. "Pointer" has a
    // wand-mode mouse pointer on P1L. makeActive picks between them, and the calibration test
    // expects them to choose different controllers.
    void SetUp() override
    {
        writeProgramConfig("solo.zvk", configFile({gameXml("Solo", {"solo"})}));
        writeProgramConfig("pointer.zvk",
                           configFile({gameXml("Pointer", {"pointer"},
                                               "<mouse_pointer><controller>P1L</controller><mode>wand</mode>"
                                               "</mouse_pointer>")}));
    }

    // The controller's preference record, by reference: tests read its fields and call
    // SavePreferences on it directly.
    CAdvancedSettings& record() { return window->controller().preferences(); }

    // Opens the dialog from the Edit menu; the action runs on it and must
    // close it. Returns after the main window's steps that follow.
    void withDialog(const std::function<void(PreferencesDialog*)>& action)
    {
        // Set only inside the modal callback, so a trigger that opens no modal window fails the
        // check after it.
        bool ran = false;
        // Registered before trigger(), because the dialog runs modally and trigger() does not
        // return until it closes. The callback therefore does all of its work while the dialog is
        // open.
        qttest::onNextModal([&](QWidget* shown) {
            ran = true;
            auto* dialog = qobject_cast<PreferencesDialog*>(shown);
            ASSERT_NE(dialog, nullptr);
            // Activation is awaited so that key clicks such as F1, Return and Escape reach the
            // dialog and not the main window.
            dialog->activateWindow();
            EXPECT_TRUE(QTest::qWaitFor([dialog] { return dialog->isActiveWindow(); }));
            action(dialog);
            // A dialog still open here would keep trigger() from returning. It is rejected so the
            // test can go on, and the test is marked failed.
            if (dialog->isVisible()) {
                ADD_FAILURE() << "the dialog was left open";
                dialog->reject();
            }
        });
        window->fileActions().preferences->trigger();
        EXPECT_TRUE(ran);
    }
    template <typename T>
    static T* control(QWidget* dialog, const char* name)
    {
        return qttest::child<T>(dialog, name);
    }
    static void click(QWidget* dialog, const char* button)
    {
        QTest::mouseClick(control<QPushButton>(dialog, button), Qt::LeftButton);
    }
    // The click lands 8 pixels in from the left edge, at half height, which is on the check
    // indicator. Modifiers let a test send a Ctrl-click.
    static void clickCheck(QWidget* dialog, const char* name, Qt::KeyboardModifiers modifiers = {})
    {
        auto* box = control<QCheckBox>(dialog, name);
        QTest::mouseClick(box, Qt::LeftButton, modifiers, QPoint(8, box->height() / 2));
    }
    // Picks the item from the drop-down list (the items passed on the way
    // are not chosen, as they would be with the arrow keys).
    static void choose(QWidget* dialog, const char* name, int item)
    {
        auto* list = control<QComboBox>(dialog, name);
        // setCurrentIndex alone does not emit activated. The dialog acts on activated, so the
        // signal is sent by hand. Sending it again also works when the index is already current:
        // choosing Custom (4) a second time reopens the custom filter dialog even though the index
        // does not change.
        list->setCurrentIndex(item);
        emit list->activated(item);
    }
    // Moves a slider with the keyboard, as a user does.
    static void slide(QWidget* dialog, const char* name, int value)
    {
        auto* slider = control<QSlider>(dialog, name);
        // Focus is needed so the key clicks go to the slider.
        slider->setFocus();
        // Each Right or Left key moves the value by one step and emits the same signals a user's
        // keyboard move does. The dialog's live updates therefore run at every value on the way,
        // not just at the last one.
        while (slider->value() < value)
            QTest::keyClick(slider, Qt::Key_Right);
        while (slider->value() > value)
            QTest::keyClick(slider, Qt::Key_Left);
    }
    EngineValues engineValues()
    {
        // Held while the global parameters are copied, as for every other engine read in this
        // file.
        EngineLock lock(engineMutex());
        const GlobalParams& g = *window->controller().engine().getGlobalParams();
        // Copies the values, so the snapshot stays fixed while the dialog goes on changing the
        // engine.
        return {g.wand_scale,     g.mouselook_scale, g.freelook_mouselook_scale, g.akimbo_freelook_scale,
                g.gesture_scale,  g.tilt_gesture_pitch_offset, g.invert_dual_analog_pitch,
                VelkaroEngine::_left_handed};
    }
    // The settings as a save leaves them, before the test changes anything.
    QStringList savedBaseline()
    {
        // Saving first writes every key that a later save writes. A dump taken after OK can then
        // differ from this baseline only in the lines the test changed.
        record().SavePreferences(false);
        return settings.dump();
    }
    // Applies "Group/key=value" changes to a dump and returns the result sorted, so it compares
    // line by line with settings.dump().
    static QStringList with(QStringList lines, const QStringList& changes)
    {
        for (const QString& change : changes) {
            // The prefix keeps the '=' so that "Preferences/filter=1" replaces only the filter
            // line and not "Preferences/filter_near_range=…", which also starts with
            // "Preferences/filter".
            const QString key = change.section(u'=', 0, 0) + u'=';
            bool replaced = false;
            for (QString& line : lines) {
                if (line.startsWith(key)) {
                    line = change;
                    replaced = true;
                }
            }
            // A key missing from the baseline is added as a new line.
            if (!replaced)
                lines.append(change);
        }
        lines.sort();
        return lines;
    }
    // Sorts a copy so a baseline can be compared with a later dump in the same order.
    static QStringList sorted(QStringList lines)
    {
        lines.sort();
        return lines;
    }
    void makeActive(const char* gameName)
    {
        EngineLock lock(engineMutex());
        // Compares each game's name with gameName. No match leaves the active game as it was; if
        // two games share the name, the later one in the list ends up active.
        for (IGame* game : window->controller().engine().getGameList()) {
            if (game->getGameName() == gameName)
                window->controller().engine().setActiveGame(game);
        }
    }
};

// One row per control. name is the object name and id is the expected "controlId" property. text
// is checked only on buttons and check boxes (their text) and on labels (plain text of their
// HTML), so sliders, combos and edits carry an empty text. toolTip is compared exactly, empty
// included.
struct PreferencesControl {
    const char* name;
    int id;
    const char* text;
    const char* toolTip;
};

TEST_F(PreferencesDialogTest, ControlsCarryTheirNumbersTextsAndTooltips)
{
    openWindow();
    withDialog([](PreferencesDialog* dialog) {
        // Read as UTF-8 so the ™ sign compares correctly with the window title.
        EXPECT_EQ(dialog->windowTitle(), QString::fromUtf8("Velkaro™ 2"));
        EXPECT_EQ(dialog->property("controlId").toInt(), 145);
        const PreferencesControl controls[] = {
            {"wandSlider", 1059, "", "Controls cursor sensitivity when using the Wand mode (cursor or non-fps games)."},
            {"mouselookSlider", 1015, "", "Controls view sensitivity when using the Mouselook view mode."},
            {"freelookMouselookSlider", 1073, "",
             "Controls view sensitivity when sighted when using the Freelook view mode."},
            {"freelookSlider", 1072, "", "Controls view sensitivity when using the Freelook view mode."},
            {"dualAnalogMouselookSlider", 1069, "",
             "Controls the Mouselook portion of the view sensitivity when using the Dual Analog view mode"},
            {"dualAnalogJoystickSlider", 1070, "",
             "Controls the analog stick view sensitivity for games using the Dual Analog view mode."},
            {"hybridMouselookSlider", 1062, "",
             "Controls the Mouselook portion of the view sensitivity when using the Hybrid view mode"},
            {"hybridFreelookSlider", 1064, "",
             "Controls the Freelook portion of the view sensitivity when using the Hybrid mode"},
            {"akimboMouselookSlider", 1067, "",
             "Controls the Mouselook portion of the view sensitivity when using the Akimbo mode"},
            {"akimboFreelookSlider", 1068, "",
             "Controls the Freelook portion of the view sensitivity when using the Akimbo mode"},
            {"gestureSlider", 1058, "",
             "Controls how sensitive gestures are. A smaller value means that it will take less motion to trigger "
             "the gesture."},
            {"pitchOffsetSlider", 1060, "", "Offsets the controllers neutral pitch orientation in degrees"},
            {"ledSlider", 1061, "", "Set the LED Brightness on the Zizad Ombrel"},
            {"invertPitchCheck", 1033, "Invert Joystick Pitch", "Invert the view pitch when playing in dual analog mode."},
            {"leftHandedCheck", 1043, "Left Handed",
             "Mirrors all bindings from one controller to the other for left handed players."},
            {"checkForUpdatesCheck", 1094, "Check For Updates", "Allows the application to check for updates on launch."},
            {"minimizeToTrayCheck", 1044, "Minimze To Tray", "Allows the application to minimize to the tray when minimized."},
            {"dynamicFilterCheck", 1100, "Dynamic Filter",
             "A dynamic filter that uses more aggressive filter settings the less you move the controller."},
            {"suppressNoOmbrelCheck", 1045, "Suppress No Ombrel Warning", "Don't show the No Ombrel Detected Warning."},
            {"suppressPopupsCheck", 1095, "Suppress Popup Alerts", "Don't show the taskbar popup notifications."},
            {"preferredModeCombo", 1032, "",
             "Velkaro will try and load a your preferred fps mode when finding a game profile. View different fps "
             "mode descriptions in the help menu."},
            {"debugModeCombo", 1034, "", "Adjust logging details."},
            {"filterCombo", 1036, "",
             "Before increasing the filtering level, try to reduce noise in the play environment. See the manual for "
             "details."},
            {"baseOffsetPitchEdit", 1105, "", ""},
            {"baseOffsetYawEdit", 1103, "", ""},
            {"baseOffsetRollEdit", 1104, "", ""},
            {"defaultsButton", 1039, "Defaults",
             "Reloads all game configuration files and resets sensitivity sliders, FPS preferred mode, and check "
             "boxes to thier default values."},
            {"calibrateButton", 1074, "Calibrate", "Calibrate the controllers neutral pitch orientation"},
            {"okButton", 1, "OK", ""},
            {"cancelButton", 2, "Cancel", ""},
            {"mouselookLink", 1084, "Mouselook", "The view is directly mapped to the right controller's orientation."},
            {"freelookLink", 1085, "Freelook",
             "The view is controlled by the right controller's orientation simulating a virtual joystick."},
            {"dualAnalogLink", 1047, "Dual Analog",
             "This mode is your typical fps controls on a gamepad with the addition of Mouselook."},
            {"hybridLink", 1087, "Hybrid",
             "This modes combines Mouselook and Freelook. Freelook has a large deadzone and as you aim outside of the "
             "deadzone Freelook will take over and spin the view."},
            {"akimboLink", 1086, "Akimbo", "Freelook in your left hand and Mouselook in your right hand."},
        };
        for (const PreferencesControl& c : controls) {
            SCOPED_TRACE(c.name);
            QWidget* widget = control<QWidget>(dialog, c.name);
            ASSERT_NE(widget, nullptr);
            EXPECT_EQ(widget->property("controlId").toInt(), c.id);
            EXPECT_EQ(widget->toolTip(), QString::fromUtf8(c.toolTip));
            // QAbstractButton covers both the push buttons and the check boxes in the table.
            if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
                EXPECT_EQ(button->text(), c.text);
            }
            // The help links are labels holding HTML, so their text is reduced to plain text
            // before it is compared with the table.
            if (auto* link = qobject_cast<QLabel*>(widget)) {
                EXPECT_EQ(QTextDocumentFragment::fromHtml(link->text()).toPlainText(), c.text);
            }
        }
        // Only some sliders are checked for range and tick interval. pitchOffset is the only one
        // with a negative range, -90 to 90 degrees, and the LED runs 0 to 255.
        const struct {
            const char* name;
            int minimum, maximum, tick;
        } sliders[] = {{"wandSlider", 50, 200, 10}, {"akimboFreelookSlider", 50, 200, 10},
                       {"gestureSlider", 50, 200, 10}, {"pitchOffsetSlider", -90, 90, 10}, {"ledSlider", 0, 255, 50}};
        for (const auto& s : sliders) {
            auto* slider = control<QSlider>(dialog, s.name);
            EXPECT_EQ(slider->minimum(), s.minimum) << s.name;
            EXPECT_EQ(slider->maximum(), s.maximum) << s.name;
            EXPECT_EQ(slider->tickInterval(), s.tick) << s.name;
        }
        // The item order fixes the indexes used by the other tests: filterCombo 1 is Low, 3 High,
        // 4 Custom and 5 Default; preferredModeCombo 3 is Hybrid and 4 Akimbo; debugModeCombo 0 is
        // None.
        const std::pair<const char*, QStringList> lists[] = {
            {"preferredModeCombo", {"Mouselook", "Freelook", "Dual Analog", "Hybrid", "Akimbo"}},
            {"debugModeCombo", {"None", "Minimal", "Verbose"}},
            {"filterCombo", {"Off", "Low", "Medium", "High", "Custom", "Default"}},
        };
        for (const auto& [name, items] : lists) {
            auto* list = control<QComboBox>(dialog, name);
            QStringList shown;
            for (int i = 0; i < list->count(); ++i)
                shown.append(list->itemText(i));
            EXPECT_EQ(shown, items) << name;
        }
        expectEveryControlIdentified(dialog);
        click(dialog, "cancelButton");
    });
}

TEST_F(PreferencesDialogTest, OpensWithTheStoredValuesReadAgain)
{
    openWindow();
    // Changed behind the program's back: the dialog reads the settings again.
    const std::pair<const char*, const char*> stored[] = {
        {"wand_sensitivity", "150"},  {"akimbo_freelook_sensitivity", "60"}, {"pitch_offset", "-30"},
        {"led_brightness", "100"},    {"filter", "1"},                       {"preferred_mode", "2"},
        {"debug_mode", "2"},          {"left_handed", "true"},               {"base_offset_pitch", "12.7"},
        {"base_offset_roll", "-4"},   {"minimize_to_tray", "false"},         {"suppress_popups", "true"},
    };
    // Written after the window opened, so the dialog shows these values only if it reads the
    // settings again on opening.
    for (const auto& [key, value] : stored)
        settings.setText("Preferences", key, value);
    withDialog([](PreferencesDialog* dialog) {
        EXPECT_EQ(control<QSlider>(dialog, "wandSlider")->value(), 150);
        EXPECT_EQ(control<QSlider>(dialog, "akimboFreelookSlider")->value(), 60);
        // mouselook_sensitivity was not stored and shows 100.
        EXPECT_EQ(control<QSlider>(dialog, "mouselookSlider")->value(), 100);
        EXPECT_EQ(control<QSlider>(dialog, "pitchOffsetSlider")->value(), -30);
        EXPECT_EQ(control<QSlider>(dialog, "ledSlider")->value(), 100);
        EXPECT_EQ(control<QComboBox>(dialog, "filterCombo")->currentIndex(), 1);
        EXPECT_EQ(control<QComboBox>(dialog, "preferredModeCombo")->currentIndex(), 2);
        EXPECT_EQ(control<QComboBox>(dialog, "debugModeCombo")->currentIndex(), 2);
        EXPECT_TRUE(control<QCheckBox>(dialog, "leftHandedCheck")->isChecked());
        EXPECT_FALSE(control<QCheckBox>(dialog, "minimizeToTrayCheck")->isChecked());
        EXPECT_TRUE(control<QCheckBox>(dialog, "suppressPopupsCheck")->isChecked());
        // The dynamic filter box is checked with no stored key for it.
        EXPECT_TRUE(control<QCheckBox>(dialog, "dynamicFilterCheck")->isChecked());
        // The stored 12.7 is shown in whole degrees as 13. The yaw, which is not stored, shows 0.
        EXPECT_EQ(control<QLineEdit>(dialog, "baseOffsetPitchEdit")->text(), "13");
        EXPECT_EQ(control<QLineEdit>(dialog, "baseOffsetYawEdit")->text(), "0");
        EXPECT_EQ(control<QLineEdit>(dialog, "baseOffsetRollEdit")->text(), "-4");
        click(dialog, "cancelButton");
    });
}

TEST_F(PreferencesDialogTest, OkKeepsEveryControlInTheSettings)
{
    openWindow();
    const QStringList baseline = savedBaseline();
    withDialog([](PreferencesDialog* dialog) {
        // Each slider and box below ends on a value that differs from the baseline. That makes the
        // expected dump show each change as its own line.
        slide(dialog, "wandSlider", 150);
        slide(dialog, "hybridFreelookSlider", 95);
        slide(dialog, "gestureSlider", 70);
        slide(dialog, "pitchOffsetSlider", -5);
        // Each click flips a box, and the expected lines put each of these at true, so the
        // baseline held false for all five.
        clickCheck(dialog, "leftHandedCheck");
        clickCheck(dialog, "invertPitchCheck");
        clickCheck(dialog, "minimizeToTrayCheck");
        clickCheck(dialog, "checkForUpdatesCheck");
        clickCheck(dialog, "suppressNoOmbrelCheck");
        choose(dialog, "preferredModeCombo", 3);
        choose(dialog, "debugModeCombo", 2);
        // Low (1) makes the save write that level's four filter values as well: near range 500,
        // near value 0.5, far range 1600, far value 0.75.
        choose(dialog, "filterCombo", 1);
        auto* yaw = control<QLineEdit>(dialog, "baseOffsetYawEdit");
        // Selecting everything first makes the typed text replace the old value.
        yaw->selectAll();
        QTest::keyClicks(yaw, "12.7");
        click(dialog, "okButton");
    });
    // The base offset is applied as typed and kept in whole degrees.
    EXPECT_NEAR(tavrin::simulatedDevice().coilOffset().yaw, 12.7f * 0.017453292f, 1e-6);
    EXPECT_EQ(settings.dump(), with(baseline, {
                                                  "Preferences/wand_sensitivity=150",
                                                  "Preferences/hybrid_freelook_sensitivity=95",
                                                  "Preferences/gesture_sensitivity=70",
                                                  "Preferences/pitch_offset=-5",
                                                  "Preferences/left_handed=true",
                                                  "Preferences/dualAnalog_invert_pitch=true",
                                                  "Preferences/minimize_to_tray=true",
                                                  "Version/check_for_updates=true",
                                                  "Preferences/suppress_no_ombrel_warning=true",
                                                  "Preferences/preferred_mode=3",
                                                  "Preferences/debug_mode=2",
                                                  "Preferences/filter=1",
                                                  "Preferences/filter_near_range=500",
                                                  "Preferences/filter_near_val=0.5",
                                                  "Preferences/filter_far_range=1600",
                                                  "Preferences/filter_far_val=0.75",
                                                  "Preferences/base_offset_yaw=13",
                                              }));
    // The preferred mode is shown in the main window.
    EXPECT_TRUE(find<QPushButton>("hybridButton")->isChecked());
}

TEST_F(PreferencesDialogTest, CancelUndoesEveryLiveChange)
{
    openWindow();
    const QStringList baseline = savedBaseline();
    // Snapshots of the engine and the device taken before the dialog opens, so the checks after
    // Cancel can show that every live change was undone.
    const EngineValues engineBefore = engineValues();
    const tavrin::FilterParams filterBefore = tavrin::simulatedDevice().filterParams();
    const bool dynamicBefore = tavrin::simulatedDevice().dynamicFilterEnabled();
    withDialog([&](PreferencesDialog* dialog) {
        slide(dialog, "wandSlider", 180);
        slide(dialog, "mouselookSlider", 55);
        slide(dialog, "freelookMouselookSlider", 120);
        // 199 is off the 10-step ticks: the keyboard moves reach any single value, and the engine
        // sees 1.99f.
        slide(dialog, "akimboFreelookSlider", 199);
        slide(dialog, "gestureSlider", 60);
        slide(dialog, "pitchOffsetSlider", 45);
        clickCheck(dialog, "leftHandedCheck");
        clickCheck(dialog, "invertPitchCheck");
        clickCheck(dialog, "dynamicFilterCheck");
        choose(dialog, "filterCombo", 3);
        choose(dialog, "preferredModeCombo", 4);
        // Live: the engine and the device have them while the dialog is open.
        const EngineValues live = engineValues();
        EXPECT_FLOAT_EQ(live.wand, 1.8f);
        EXPECT_FLOAT_EQ(live.mouselook, 0.55f);
        EXPECT_FLOAT_EQ(live.freelookMouselook, 1.2f);
        EXPECT_FLOAT_EQ(live.akimboFreelook, 1.99f);
        EXPECT_FLOAT_EQ(live.gesture, 0.6f);
        EXPECT_NEAR(live.pitchOffset, 45 * kPi / 180, 1e-6);
        EXPECT_NE(live.invert, engineBefore.invert);
        EXPECT_NE(live.leftHanded, engineBefore.leftHanded);
        // High (3) puts 500, 0.96, 1600 and 0.98 into the device's filter while the dialog is
        // still open.
        EXPECT_EQ(tavrin::simulatedDevice().filterParams(), (tavrin::FilterParams{500.0f, 0.96f, 1600.0f, 0.98f}));
        EXPECT_NE(tavrin::simulatedDevice().dynamicFilterEnabled(), dynamicBefore);
        click(dialog, "cancelButton");
    });
    // After Cancel the settings hold exactly what the baseline save wrote. The main window's mode
    // button goes back to Mouselook, even though Akimbo was chosen in the dialog.
    EXPECT_EQ(settings.dump(), sorted(baseline));
    EXPECT_EQ(engineValues(), engineBefore);
    EXPECT_EQ(tavrin::simulatedDevice().filterParams(), filterBefore);
    EXPECT_EQ(tavrin::simulatedDevice().dynamicFilterEnabled(), dynamicBefore);
    EXPECT_TRUE(find<QPushButton>("mouselookButton")->isChecked());
}

TEST_F(PreferencesDialogTest, SliderMovesRestartTheActiveGamesPointer)
{
    openWindow();
    // Pointer is the configured game with a mouse pointer, so getMousePointer should give a
    // non-null value once it is active.
    makeActive("Pointer");
    MousePointer* pointer = nullptr;
    {
        EngineLock lock(engineMutex());
        pointer = static_cast<Game*>(window->controller().engine().getActiveGame())->getMousePointer();
        ASSERT_NE(pointer, nullptr);
        // Cleared first, so that only the slider move below can set it again.
        pointer->just_enabled = false;
    }
    withDialog([&](PreferencesDialog* dialog) {
        // One Right key from the stored 100 is enough: a single wand change sets just_enabled
        // again and gives a wand scale of 1.01f.
        slide(dialog, "wandSlider", 101);
        EngineLock lock(engineMutex());
        EXPECT_TRUE(pointer->just_enabled);
        EXPECT_FLOAT_EQ(window->controller().engine().getGlobalParams()->wand_scale, 1.01f);
        click(dialog, "cancelButton");
    });
}

TEST_F(PreferencesDialogTest, DefaultsResetTheRecordEvenWhenCancelled)
{
    // Seeded before openWindow, so the window and the dialog start from these non-default values.
    settings.setText("Preferences", "wand_sensitivity", "170");
    settings.setText("Preferences", "left_handed", "true");
    settings.setText("Preferences", "led_brightness", "30");
    settings.setText("Preferences", "filter", "2");
    settings.setText("Preferences", "debug_mode", "2");
    settings.setText("Preferences", "suppress_popups", "false");
    openWindow();
    withDialog([&](PreferencesDialog* dialog) {
        EXPECT_EQ(control<QSlider>(dialog, "wandSlider")->value(), 170);
        // Defaults resets the controls and applies them at once. Wand goes to 100, the LED to 255,
        // the filter to Default (5), logging to None (0) and left-handed off.
        click(dialog, "defaultsButton");
        EXPECT_EQ(control<QSlider>(dialog, "wandSlider")->value(), 100);
        EXPECT_EQ(control<QSlider>(dialog, "ledSlider")->value(), 255);
        EXPECT_EQ(control<QComboBox>(dialog, "filterCombo")->currentIndex(), 5);
        EXPECT_EQ(control<QComboBox>(dialog, "debugModeCombo")->currentIndex(), 0);
        EXPECT_FALSE(control<QCheckBox>(dialog, "leftHandedCheck")->isChecked());
        EXPECT_TRUE(control<QCheckBox>(dialog, "suppressPopupsCheck")->isChecked());
        // At once: the LED, the scales, the filter, the hand, the log level.
        EXPECT_EQ(tavrin::simulatedDevice().ledBrightness(), 255);
        EXPECT_FLOAT_EQ(engineValues().wand, 1.0f);
        EXPECT_FALSE(engineValues().leftHanded);
        // The Default filter level gives the device 350, 0.5, 1066 and 0.9.
        EXPECT_EQ(tavrin::simulatedDevice().filterParams(), (tavrin::FilterParams{350.0f, 0.5f, 1066.0f, 0.9f}));
        // The engine's debug mode is expected to be -1 after Defaults chooses None.
        EXPECT_EQ(VelkaroEngine::_debug_mode, -1);
        click(dialog, "cancelButton");
    });
    // Cancel does not undo Defaults: both the record and the settings file keep the default
    // values.
    EXPECT_EQ(record().wandSensitivity, 100);
    EXPECT_EQ(settings.text("Preferences", "wand_sensitivity"), QString("100"));
    EXPECT_EQ(settings.text("Preferences", "left_handed"), QString("false"));
    EXPECT_EQ(settings.text("Preferences", "led_brightness"), QString("255"));
    EXPECT_EQ(settings.text("Preferences", "filter"), QString("5"));
    EXPECT_EQ(settings.text("Preferences", "suppress_popups"), QString("true"));
}

TEST_F(PreferencesDialogTest, TheLedIsSetAndKeptWhenTheSliderIsLetGo)
{
    openWindow();
    withDialog([&](PreferencesDialog* dialog) {
        // Each key step sets the device's LED at once. The value survives the Cancel below, unlike
        // the sensitivity sliders in CancelUndoesEveryLiveChange.
        slide(dialog, "ledSlider", 200);
        EXPECT_EQ(tavrin::simulatedDevice().ledBrightness(), 200);
        click(dialog, "cancelButton");
    });
    EXPECT_EQ(settings.text("Preferences", "led_brightness"), QString("200"));
}

TEST_F(PreferencesDialogTest, CustomFilterValuesComeFromItsDialog)
{
    openWindow();
    // A save has written the filter values of the level (Default).
    record().SavePreferences(false);
    withDialog([&](PreferencesDialog* dialog) {
        // Registered before choose(), because choosing Custom opens this dialog modally; choose()
        // returns only after it closes.
        qttest::onNextModal([](QWidget* custom) {
            EXPECT_EQ(custom->objectName(), "customFilterDialog");
            auto* nearRange = qttest::child<FilterValueBox>(custom, "nearRangeSpin");
            nearRange->setFocus();
            // Ctrl+A selects the box's whole text, so the typed digits replace it.
            QTest::keyClick(nearRange, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(nearRange, "420");
            auto* farFilter = qttest::child<FilterValueBox>(custom, "farFilterSpin");
            farFilter->setFocus();
            QTest::keyClick(farFilter, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(farFilter, "0.7");
            QTest::mouseClick(qttest::child<QPushButton>(custom, "okButton"), Qt::LeftButton);
        });
        choose(dialog, "filterCombo", 4);
        // The position filter gets what the user just typed.
        EXPECT_EQ(tavrin::simulatedDevice().filterParams(), (tavrin::FilterParams{420.0f, 0.5f, 1066.0f, 0.7f}));
        click(dialog, "okButton");
    });
    EXPECT_EQ(settings.text("Preferences", "filter"), QString("4"));
    EXPECT_EQ(settings.text("Preferences", "filter_near_range"), QString("420"));
    EXPECT_EQ(settings.text("Preferences", "filter_far_val"), QString("0.7"));
    EXPECT_EQ(tavrin::simulatedDevice().filterParams(), (tavrin::FilterParams{420.0f, 0.5f, 1066.0f, 0.7f}));

    // Its Defaults count even when it is cancelled.
    withDialog([&](PreferencesDialog* dialog) {
        // The custom dialog keeps the last values typed into it from one opening to the next.
        EXPECT_EQ(dialog->customFilterDialog()->valueTexts[0], "420");
        qttest::onNextModal([](QWidget* custom) {
            // Its Defaults button sets 500, 0.85, 1600 and 0.95. Cancelling right after does not
            // take them back, as the settings after OK show.
            QTest::mouseClick(qttest::child<QPushButton>(custom, "defaultsButton"), Qt::LeftButton);
            QTest::mouseClick(qttest::child<QPushButton>(custom, "cancelButton"), Qt::LeftButton);
        });
        // Choosing Custom again opens it again.
        choose(dialog, "filterCombo", 4);
        click(dialog, "okButton");
    });
    EXPECT_EQ(settings.text("Preferences", "filter_near_range"), QString("500"));
    EXPECT_EQ(settings.text("Preferences", "filter_near_val"), QString("0.85"));
    EXPECT_EQ(settings.text("Preferences", "filter_far_range"), QString("1600"));
    EXPECT_EQ(settings.text("Preferences", "filter_far_val"), QString("0.95"));
}

TEST_F(PreferencesDialogTest, CtrlClickOnDynamicFilterOpensItsSettings)
{
    openWindow();
    withDialog([&](PreferencesDialog* dialog) {
        auto* box = control<QCheckBox>(dialog, "dynamicFilterCheck");
        const bool before = box->isChecked();
        bool opened = false;
        // The callback records whether the window that opened is the dynamic filter's own settings
        // dialog, then cancels it.
        qttest::onNextModal([&](QWidget* settingsDialog) {
            opened = settingsDialog->objectName() == "dynamicFilterDialog";
            QTest::mouseClick(qttest::child<QPushButton>(settingsDialog, "cancelButton"), Qt::LeftButton);
        });
        // With Ctrl held, the click opens the settings dialog instead of flipping the box. The box
        // and the device keep their old state.
        clickCheck(dialog, "dynamicFilterCheck", Qt::ControlModifier);
        EXPECT_TRUE(opened);
        EXPECT_EQ(box->isChecked(), before);
        EXPECT_EQ(tavrin::simulatedDevice().dynamicFilterEnabled(), before);

        // Without Ctrl the filter is switched at once.
        clickCheck(dialog, "dynamicFilterCheck");
        EXPECT_EQ(box->isChecked(), !before);
        EXPECT_EQ(tavrin::simulatedDevice().dynamicFilterEnabled(), !before);
        click(dialog, "cancelButton");
    });
}

TEST_F(PreferencesDialogTest, CalibrateMeasuresTheHandWithoutThePointer)
{
    // Tilted up by 0.5 rad about x: forward is (0, sin, -cos).
    const float c = std::cos(0.5f);
    const float s = std::sin(0.5f);
    const struct {
        // The case with no active game must come first, because makeActive can only choose a game
        // and cannot clear one.
        const char* activeGame;  // nullptr: none
        int slot;
        const char* prompt;
    } cases[] = {
        {nullptr, 0, "Put the left controller in a neutral position and press calibrate."},
        {"Pointer", 1, "Put the right controller in a neutral position and press calibrate."},
        {"Solo", 0, "Put the left controller in a neutral position and press calibrate."},
    };
    openWindow();
    for (const auto& k : cases) {
        SCOPED_TRACE(k.activeGame ? k.activeGame : "no active game");
        if (k.activeGame)
            makeActive(k.activeGame);
        // The device is reset each time, so only the tilted record of this case is there to be
        // read.
        tavrin::simulatedDevice().reset();
        _tavrinControllerData tilted{};
        const float matrix[9] = {1, 0, 0, 0, c, s, 0, -s, c};
        std::copy(std::begin(matrix), std::end(matrix), tilted.rotationMatrix);
        tavrin::simulatedDevice().setRecord(k.slot, tilted);
        withDialog([&](PreferencesDialog* dialog) {
            qttest::onNextModal([&](QWidget* prompt) {
                EXPECT_EQ(qttest::child<QLabel>(prompt, "calibrationPrompt")->text(), k.prompt);
                QTest::mouseClick(qttest::child<QPushButton>(prompt, "calibrateButton"), Qt::LeftButton);
            });
            click(dialog, "calibrateButton");
            // The engine keeps the measured 0.5 rad. The slider shows 28, although 0.5 rad is
            // about 28.65 degrees, so the degrees are cut, not rounded. OK then stores 28.
            EXPECT_NEAR(engineValues().pitchOffset, 0.5, 1e-5);
            EXPECT_EQ(control<QSlider>(dialog, "pitchOffsetSlider")->value(), 28);
            click(dialog, "okButton");
        });
        EXPECT_EQ(settings.text("Preferences", "pitch_offset"), QString("28"));
        // Puts the stored offset back to 0 so each case starts from the same setting.
        settings.setText("Preferences", "pitch_offset", "0");
    }
}

TEST_F(PreferencesDialogTest, CalibrationWithoutADirectionOrCancelledKeepsTheOffset)
{
    // The stored 10 degrees is what both prompt outcomes below must leave in place.
    settings.setText("Preferences", "pitch_offset", "10");
    openWindow();
    // An all-zero record has no rotation to measure a direction from.
    _tavrinControllerData broken{};  // a rotation of length 0
    tavrin::simulatedDevice().setRecord(0, broken);
    withDialog([&](PreferencesDialog* dialog) {
        // The first pass presses Calibrate in the prompt and the second presses Cancel. Either way
        // the engine keeps 10 degrees in radians, not a NaN, and the slider stays at 10.
        for (const char* button : {"calibrateButton", "cancelButton"}) {
            qttest::onNextModal([button](QWidget* prompt) {
                QTest::mouseClick(qttest::child<QPushButton>(prompt, button), Qt::LeftButton);
            });
            click(dialog, "calibrateButton");
            const float offset = engineValues().pitchOffset;
            EXPECT_FALSE(std::isnan(offset));
            EXPECT_NEAR(offset, 10 * kPi / 180, 1e-6) << button;
            EXPECT_EQ(control<QSlider>(dialog, "pitchOffsetSlider")->value(), 10);
        }
        click(dialog, "cancelButton");
    });
}

TEST_F(PreferencesDialogTest, TheSetupWindowFollowsTheDialog)
{
    openWindow();
    // With no controllers present, the main window shows the setup window again after the
    // preferences dialog closes. It stops doing so once the no-Ombrel warning is suppressed.
    ASSERT_FALSE(window->controller().controllersPresent());
    window->setupWindow().hide();
    withDialog([](PreferencesDialog* dialog) { click(dialog, "cancelButton"); });
    EXPECT_TRUE(window->setupWindow().isVisible());

    withDialog([](PreferencesDialog* dialog) {
        clickCheck(dialog, "suppressNoOmbrelCheck");
        click(dialog, "okButton");
    });
    EXPECT_FALSE(window->setupWindow().isVisible());
}

TEST_F(PreferencesDialogTest, HelpLinksEnterAndEscape)
{
    openWindow();
    withDialog([&](PreferencesDialog* dialog) {
        // F1 asks the help service for its contents page. Each mode link below asks for its own
        // topic in the view-modes page.
        QTest::keyClick(dialog, Qt::Key_F1);
        EXPECT_EQ(help.lastRequest(), FakeHelpService::kContents);
        const std::pair<const char*, const char*> links[] = {
            {"mouselookLink", "Velkaro_Tutorial_FPS_View_Modes.htm#Mouselook"},
            {"freelookLink", "Velkaro_Tutorial_FPS_View_Modes.htm#Freelook"},
            {"dualAnalogLink", "Velkaro_Tutorial_FPS_View_Modes.htm#DualAnalog"},
            {"hybridLink", "Velkaro_Tutorial_FPS_View_Modes.htm#Hybrid"},
            {"akimboLink", "Velkaro_Tutorial_FPS_View_Modes.htm#Akimbo"},
        };
        for (const auto& [name, topic] : links) {
            auto* link = control<QLabel>(dialog, name);
            // The click lands 4 pixels in, at half height, which is on the link's text.
            QTest::mouseClick(link, Qt::LeftButton, {}, QPoint(4, link->height() / 2));
            EXPECT_EQ(help.lastRequest(), topic) << name;
        }
        // Return, Enter and Escape sent to a slider must not close the dialog. A plain QDialog
        // would accept on Return and reject on Escape.
        for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape}) {
            QTest::keyClick(control<QSlider>(dialog, "wandSlider"), key);
            EXPECT_TRUE(dialog->isVisible()) << key;
        }
        click(dialog, "cancelButton");
    });
}

}  // namespace
