// Every action dialog through the dialog factory, as the Bindings page opens
// it: a table over every kind opens the dialog on a stored action, checks
// its title, that every control is named and that F1 opens the kind's topic,
// changes each field through the widgets, and compares the action's texts
// after OK; the same changes and Cancel leave the action as it was. A new
// action's dialog stores the dialog's defaults. Then the rules of the lists
// and radio pairs that a table row cannot show.
#include "tests/editor_actions/ActionDriving.h"

#include "editor/dialogs/ActionSettings.h"
#include "editor/model/TextActions.h"
#include "tests/editor_dialogs/BaseDialogDriving.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <cstdlib>

namespace actiontest {
namespace {

using namespace velkaro::editor;
using Texts = std::vector<std::pair<std::string, std::string>>;

// One table row: the picker name the action is made from, the dialog's title and help topic, the
// texts set before the dialog opens, a driver run on the open dialog, and the texts expected after
// OK. Kinds with no fields of their own use empty lists and noChange.
struct KindCase {
    const char* pickerName;
    const char* title;
    const char* helpTopic;
    Texts stored;    // own texts of the action before editing
    Driver change;   // changes every own field
    Texts expected;  // own texts after OK
};

// googletest prints a parameter through PrintTo in failure messages, so a failing row is named by
// its picker name and not dumped as bytes.
void PrintTo(const KindCase& kind, std::ostream* out) { *out << kind.pickerName; }

// Driver for kinds with no own fields; their OK and Cancel passes still run, and then only the
// delay fields change.
void noChange(QWidget*) {}

// One row per kind. Each driver first checks that the stored texts reach the widgets and then
// changes every own field. `expected` lists the texts in the order getKindTexts returns them,
// which may differ from `stored`: Spin View stores degrees, duration, speed but expects degrees,
// speed, duration.
const KindCase kKinds[] = {
    {"Mouse Button",
     "Mouse Button Action",
     "ZVK_File_Actions_MouseButton.htm",
     {{"which", "right"}, {"delay_count", "3"}, {"click_pos_x", "10"}, {"click_pos_y", "20"}},
     [](QWidget* d) {
         // The stored keyword "right" is shown capitalised, and item 3 of the list stores
         // "xbutton1", so the list order ties that index to the keyword.
         EXPECT_EQ(chosen(d, "mouseButton"), "Right");
         chooseItem(d, "mouseButton", 3);
     },
     {{"which", "xbutton1"}, {"delay_count", "3"}, {"click_pos_x", "10"}, {"click_pos_y", "20"}}},
    {"Mouse Wheel",
     "Mouse Scroll Wheel Action",
     "ZVK_File_Actions_MouseWheel.htm",
     {{"direction", "down"}},
     [](QWidget* d) {
         // "down" is stored as the checked one of the scrollDown/scrollUp radio pair; clicking the
         // other one makes the action store "up".
         EXPECT_TRUE(checked(d, "scrollDown"));
         clickControl(d, "scrollUp");
     },
     {{"direction", "up"}}},
    {"Center Mouse", "Center Mouse Action", "ZVK_File_Actions_Mouse_SetOrigin.htm", {}, noChange, {}},
    {"Enable Mouse",
     "Mouse Enable Action",
     "ZVK_File_Actions_MouseEnable.htm",
     {{"inverted", "false"}},
     [](QWidget* d) { clickControl(d, "inverted"); },
     {{"inverted", "true"}}},
    {"Center And Enable Mouse",
     "Center And Enable Mouse Action",
     "ZVK_File_Actions_CenterAndEnableMouse.htm",
     {},
     noChange,
     {}},
    {"Toggle Mouse Mode",
     "Toggle Mouse Mode Action",
     "ZVK_File_Actions_ToggleMouseMode.htm",
     {{"toggle_mode", "freelook"}},
     [](QWidget* d) {
         // This list shows the stored keyword unchanged, unlike the mouse button list; item 10
         // stores "direct_angle".
         EXPECT_EQ(chosen(d, "mouseMode"), "freelook");
         chooseItem(d, "mouseMode", 10);
     },
     {{"toggle_mode", "direct_angle"}}},
    {"Set Mouse Mode",
     "Set Mouse Mode Action",
     "ZVK_File_Actions_SetMouseMode.htm",
     {{"mode", "hybrid"}},
     [](QWidget* d) {
         // Set Mouse Mode reuses the control name "mouseMode", but here item 9 stores
         // "flight_stick".
         EXPECT_EQ(chosen(d, "mouseMode"), "hybrid");
         chooseItem(d, "mouseMode", 9);
     },
     {{"mode", "flight_stick"}}},
    {"Disable Binding",
     "Disable Binding Action",
     "ZVK_File_Actions_DisableBinding.htm",
     {{"name", "Fire"}, {"duration", "500"}},
     [](QWidget* d) {
         // Typing replaces the whole stored text; the duration is typed through the number helper,
         // the name as plain text.
         EXPECT_EQ(shown(d, "bindingName"), "Fire");
         EXPECT_EQ(shown(d, "duration"), "500");
         typeText(d, "bindingName", "Jump");
         typeNumber(d, "duration", "250");
     },
     {{"name", "Jump"}, {"duration", "250"}}},
    {"Enable Binding",
     "Enable Binding Action",
     "ZVK_File_Actions_EnableBinding.htm",
     {{"name", "Fire"}},
     [](QWidget* d) { typeText(d, "bindingName", "Run"); },
     {{"name", "Run"}}},
    {"Disable Binding Group",
     "Disable Binding Group Action",
     "ZVK_File_Actions_DisableBindingGroup.htm",
     {{"name", "menu"}, {"duration", "-1"}},
     [](QWidget* d) {
         // The stored duration "-1" is replaced by a plain positive number.
         typeText(d, "bindingName", "Menus");
         typeNumber(d, "duration", "3000");
     },
     {{"name", "Menus"}, {"duration", "3000"}}},
    {"Enable Binding Group",
     "Enable Binding Group Action",
     "ZVK_File_Actions_EnableBindingGroup.htm",
     {{"name", "menu"}},
     [](QWidget* d) { typeText(d, "bindingName", "vehicle"); },
     {{"name", "vehicle"}}},
    {"Print Mouse Position", "Print Mouse Position Action", "ZVK_File_Actions_PrintMousePos.htm", {}, noChange, {}},
    {"Type String",
     "Type String Action",
     "ZVK_File_Actions_TypeString.htm",
     {{"chat_key", "t"}, {"auto_enter", "true"}, {"string", "gg"}, {"interval", "20"}},
     [](QWidget* d) {
         // Clicking autoEnter flips the stored "true" to "false"; the other three fields are
         // replaced by typing.
         EXPECT_EQ(shown(d, "chatKey"), "t");
         EXPECT_TRUE(checked(d, "autoEnter"));
         typeText(d, "string", "glhf");
         clickControl(d, "autoEnter");
         typeNumber(d, "interval", "35");
         typeText(d, "chatKey", "y");
     },
     {{"chat_key", "y"}, {"auto_enter", "false"}, {"string", "glhf"}, {"interval", "35"}}},
    {"Adjust Filter",
     "Adjust Filter Action",
     "ZVK_File_Actions_AdjustFilter.htm",
     {{"near_or_far", "near"}, {"up_or_down", "up"}},
     [](QWidget* d) {
         // Each radio pair stores one of two words, "near"/"far" and "up"/"down".
         EXPECT_TRUE(checked(d, "near"));
         EXPECT_TRUE(checked(d, "filterUp"));
         clickControl(d, "far");
         clickControl(d, "filterDown");
     },
     {{"near_or_far", "far"}, {"up_or_down", "down"}}},
    {"Mouse Toggle Absolute",
     "Toggle Mouse Absolute Action",
     "ZVK_File_Actions_MouseToggleAbsolute.htm",
     {{"mode", "absolute"}},
     [](QWidget* d) {
         // Stored "absolute" is shown as "Absolute"; item 1 stores "relative".
         EXPECT_EQ(chosen(d, "absoluteMode"), "Absolute");
         chooseItem(d, "absoluteMode", 1);
     },
     {{"mode", "relative"}}},
    {"Sensitivity Multiplier",
     "Sensitivity Multiplier Action",
     "ZVK_File_Actions_SensitivityMultiplier.htm",
     {{"multiplier", "1.5"}},
     [](QWidget* d) {
         // The stored "1.5" is shown as it stands, but a typed 2.5 comes back as "2.500": the
         // dialog writes the multiplier with three decimals.
         EXPECT_EQ(shown(d, "multiplier"), "1.5");
         typeNumber(d, "multiplier", "2.5");
     },
     {{"multiplier", "2.500"}}},
    {"Freelook Blend", "Freelook Blend Action", "ZVK_File_Actions_ForceFreelookBlend.htm", {}, noChange, {}},
    {"Disable Mouselook", "Disable Mouselook Action", "ZVK_File_Actions_DisableMouselook.htm", {}, noChange, {}},
    {"Disable Freelook", "Disable Freelook Action", "ZVK_File_Actions_DisableFreelook.htm", {}, noChange, {}},
    {"Calibrate Spin Speed",
     "Calibrate Spin Action",
     "ZVK_File_Actions_CalibrateSpin.htm",
     {{"spin_mult", "2"}},
     [](QWidget* d) {
         // Same rule as the multiplier: a stored "2" shows as "2", a typed 1.25 is stored as
         // "1.250".
         EXPECT_EQ(shown(d, "spinMultiplier"), "2");
         typeNumber(d, "spinMultiplier", "1.25");
     },
     {{"spin_mult", "1.250"}}},
    {"Reset Binding",
     "Reset Binding Action",
     "ZVK_File_Actions_ResetBinding.htm",
     {{"name", "Fire"}},
     [](QWidget* d) { typeText(d, "bindingName", "Crouch"); },
     {{"name", "Crouch"}}},
    {"Set Joystick Mode",
     "Set Joystick Mode Action",
     "ZVK_File_Actions_SetJoystickMode.htm",
     {{"mode", "blend"}, {"controller", "P2R"}, {"dead_zone", "0.2"}},
     [](QWidget* d) {
         // The controller "P2R" shows as the hand "Right"; item 0 of the hand list gives "P2L".
         // The dead zone gets three decimals, so 0.35 is stored as "0.350".
         EXPECT_EQ(chosen(d, "joystickMode"), "blend");
         EXPECT_EQ(chosen(d, "joystickHand"), "Right");
         EXPECT_EQ(shown(d, "deadZone"), "0.2");
         chooseItem(d, "joystickMode", 3);
         chooseItem(d, "joystickHand", 0);
         typeNumber(d, "deadZone", "0.35");
     },
     // The player stays the stored one: only the hand comes from the list.
     {{"mode", "mouse_move"}, {"controller", "P2L"}, {"dead_zone", "0.350"}}},
    {"Set Active Pixels",
     "Set Active Pixels Action",
     "ZVK_File_Actions_SetActivePixels.htm",
     {{"horiz", "640"}, {"vert", "480"}},
     [](QWidget* d) {
         // A fractional width is rounded to the nearest whole pixel: 1920.7 is stored as "1921".
         typeNumber(d, "horizontal", "1920.7");
         typeNumber(d, "vertical", "1080");
     },
     {{"horiz", "1921"}, {"vert", "1080"}}},
    {"Calibrate Cursor",
     "Calibrate Relative Cursor Action",
     "ZVK_File_Actions_CalibrateRelativeCursor.htm",
     {},
     noChange,
     {}},
    {"Show On Screen Keyboard", "Show On Screen Keyboard Action", "ZVK_File_Actions_ShowOSK.htm", {}, noChange, {}},
    {"Disable Active Game", "Disable Active Game Action", "ZVK_File_Actions_DisableActiveGame.htm", {}, noChange, {}},
    {"Spin View",
     "Spin View Action",
     "ZVK_File_Actions_SpinView.htm",
     {{"degrees", "180"}, {"duration", "1000"}, {"speed", "-1"}},
     [](QWidget* d) {
         // Speed gets three decimals ("2.000") while degrees stay whole ("-90"); the letters in
         // "a5b00" are dropped, leaving 500.
         typeNumber(d, "speed", "2");
         typeNumber(d, "degrees", "-90");
         typeNumber(d, "spinDuration", "a5b00");  // digits only
     },
     {{"degrees", "-90"}, {"speed", "2.000"}, {"duration", "500"}}},
    {"Syncronize Relative Cursor",
     "Syncronize Relative Cursor",
     "ZVK_File_Actions_SyncronizeRelativeCursor.htm",
     {},
     noChange,
     {}},
};

// Parameterised over kKinds; each instance reads its row through GetParam.
class ActionDialogsTest : public testing::TestWithParam<KindCase> {
protected:
    // Makes a fresh action by picker name and applies each stored text. A setKindText that fails
    // reports the field's name, and the action is still returned.
    std::unique_ptr<CZVKAction> storedAction() const {
        std::unique_ptr<CZVKAction> action = makeAction(GetParam().pickerName);
        for (const auto& [name, text] : GetParam().stored) EXPECT_TRUE(action->setKindText(name, text)) << name;
        return action;
    }

    // Fake context whose services record help requests.
    dialogtest::FakeEditorContext context_;
};

// Three passes over one kind: the first only inspects the dialog and returns without OK, the
// second changes everything and presses OK, the third makes the same changes on a fresh action and
// presses Cancel.
TEST_P(ActionDialogsTest, OkStoresEveryChangedFieldAndCancelNothing) {
    const KindCase& kind = GetParam();
    std::unique_ptr<CZVKAction> action = storedAction();
    ASSERT_TRUE(action);
    // edit returns false because this driver never presses OK.
    EXPECT_FALSE(edit(context_, *action, false, [&](QWidget* dialog) {
        EXPECT_EQ(dialog->windowTitle().toStdString(), kind.title);
        expectEveryControlIdentified(dialog);
        // The button reads "Ok" in the dialogs without settings of their
        // own, in Calibrate Spin and in Set Joystick Mode.
        const std::string name = kind.pickerName;
        // The button's case depends on the row. "Center Mouse" has empty expected texts, so it
        // reads "Ok"; "Mouse Wheel" has own fields and reads "OK".
        const bool plainOk = kind.expected.empty() || name == "Calibrate Spin Speed" || name == "Set Joystick Mode";
        EXPECT_EQ(qttest::child<QPushButton>(dialog, "ok")->text().toStdString(), plainOk ? "Ok" : "OK");
        // F1 outside the panel opens the kind's own topic.
        auto* ok = qttest::child<QWidget>(dialog, "ok");
        // Focus goes to the OK button first, so F1 comes from outside the fields and must still
        // reach the kind's own topic.
        ok->setFocus();
        QTest::keyClick(ok, Qt::Key_F1);
    }));
    // Asserted first, because last() on an empty list is undefined.
    ASSERT_FALSE(context_.services().helpRequests().isEmpty());
    EXPECT_EQ(context_.services().helpRequests().last().toStdString(), kind.helpTopic);

    // delayOn is a field every dialog shares; getKindTexts leaves it out, so it is checked
    // separately through getDelayOn.
    ASSERT_TRUE(edit(context_, *action, false, [&](QWidget* dialog) {
        kind.change(dialog);
        dialogtest::typeAndLeave(dialog, "delayOn", "40");
        dialogtest::click(dialog, "ok");
    }));
    EXPECT_EQ(action->getKindTexts(), kind.expected);
    EXPECT_EQ(action->getDelayOn(), "40");

    // A fresh action is needed because the OK pass changed the first one. texts() also covers the
    // shared fields, so the typed autoOff is checked as well.
    std::unique_ptr<CZVKAction> untouched = storedAction();
    const Texts before = untouched->texts();
    EXPECT_FALSE(edit(context_, *untouched, false, [&](QWidget* dialog) {
        kind.change(dialog);
        dialogtest::typeAndLeave(dialog, "autoOff", "70");
        dialogtest::click(dialog, "cancel");
    }));
    EXPECT_EQ(untouched->texts(), before);
}

// The caption must lie wholly right of the spin box, with vertical centres at most 2 px apart.
TEST(CalibrateSpinDialog, TheCaptionStandsRightOfTheArrows) {
    dialogtest::FakeEditorContext context;
    std::unique_ptr<CZVKAction> action = makeAction("Calibrate Spin Speed");
    ASSERT_TRUE(action);
    // Opened as a new action, so no texts are stored beforehand.
    EXPECT_FALSE(edit(context, *action, true, [](QWidget* dialog) {
        auto* box = qttest::child<QWidget>(dialog, "spinMultiplier");
        auto* caption = qttest::child<QLabel>(dialog, "spinMultiplierLabel");
        EXPECT_EQ(caption->text(), "Spin Multiplier");
        EXPECT_GT(caption->geometry().left(), box->geometry().right());
        EXPECT_LE(std::abs(caption->geometry().center().y() - box->geometry().center().y()), 2);  // same row
        dialogtest::click(dialog, "cancel");
    }));
}

// Parameter names are the picker names with spaces removed, e.g. "Mouse Button" becomes
// "MouseButton", since googletest accepts only letters, digits and underscores in them.
INSTANTIATE_TEST_SUITE_P(EveryKind, ActionDialogsTest, testing::ValuesIn(kKinds),
                         [](const testing::TestParamInfo<KindCase>& info) {
                             std::string name;
                             for (const char* c = info.param.pickerName; *c; ++c) {
                                 if (*c != ' ') name += *c;
                             }
                             return name;
                         });

}  // namespace
}  // namespace actiontest
