// The rules of the action dialogs that the table over every kind does not
// show: what a new action gets from an untouched dialog, what a stored text
// that no list item or radio button names opens on and stores, how the
// number boxes step, clamp and reformat, and which dialogs Enter ends.
#include "tests/editor_actions/ActionDriving.h"

#include "editor/model/TextActions.h"
#include "tests/editor_dialogs/BaseDialogDriving.h"

#include <QLineEdit>
#include <QTest>

namespace actiontest {
namespace {

using namespace velkaro::editor;
using Texts = std::vector<std::pair<std::string, std::string>>;

// The fixture holds the fake editor context that every edit() call here uses, plus helpers that
// build an action with preset own texts and read one text back.
class ActionDialogRulesTest : public testing::Test {
protected:
    // An action of the kind with the given own texts.
    std::unique_ptr<CZVKAction> stored(const char* pickerName, const Texts& texts) {
        std::unique_ptr<CZVKAction> action = makeAction(pickerName);
        // setKindText reports whether it accepted the name; a rejected name fails the case and
        // prints the name.
        for (const auto& [name, text] : texts) EXPECT_TRUE(action->setKindText(name, text)) << name;
        return action;
    }
    std::string ownText(const CZVKAction& action, const std::string& name) {
        for (const auto& [key, text] : action.getKindTexts()) {
            if (key == name) return text;
        }
        // A missing name yields a marker that no expected value equals, so the comparison fails
        // and shows which name was absent.
        return "<no text " + name + ">";
    }

    dialogtest::FakeEditorContext context_;
};

// Each kind is created fresh, opened as new, and closed with OK untouched. The whole ordered list
// of texts is compared, so the names, their order and the default values all count, for example
// "Spin View" must store degrees "180", speed "-1" and duration "1000".
TEST_F(ActionDialogRulesTest, ANewActionStoresTheDefaultsOfItsUntouchedDialog) {
    const struct {
        const char* pickerName;
        Texts expected;
    } cases[] = {
        {"Mouse Button", {{"which", "left"}, {"delay_count", ""}, {"click_pos_x", ""}, {"click_pos_y", ""}}},
        {"Mouse Wheel", {{"direction", "up"}}},
        {"Enable Mouse", {{"inverted", "false"}}},
        {"Toggle Mouse Mode", {{"toggle_mode", "wand"}}},
        {"Set Mouse Mode", {{"mode", "wand"}}},
        {"Disable Binding", {{"name", ""}, {"duration", "-1"}}},
        {"Disable Binding Group", {{"name", ""}, {"duration", "-1"}}},
        {"Type String", {{"chat_key", ""}, {"auto_enter", "true"}, {"string", ""}, {"interval", "20"}}},
        {"Adjust Filter", {{"near_or_far", "near"}, {"up_or_down", "up"}}},
        {"Mouse Toggle Absolute", {{"mode", "toggle"}}},
        {"Sensitivity Multiplier", {{"multiplier", "1.000"}}},
        {"Calibrate Spin Speed", {{"spin_mult", "1.0"}}},
        {"Set Joystick Mode", {{"mode", "4_way"}, {"controller", "P1L"}, {"dead_zone", "-1"}}},
        {"Set Active Pixels", {{"horiz", "-1"}, {"vert", "-1"}}},
        {"Spin View", {{"degrees", "180"}, {"speed", "-1"}, {"duration", "1000"}}},
    };
    for (const auto& kind : cases) {
        std::unique_ptr<CZVKAction> action = makeAction(kind.pickerName);
        // ASSERT stops here if the dialog did not end with OK, because the stored texts would then
        // mean nothing.
        ASSERT_TRUE(edit(context_, *action, true, [](QWidget* dialog) { dialogtest::click(dialog, "ok"); }))
            << kind.pickerName;
        EXPECT_EQ(action->getKindTexts(), kind.expected) << kind.pickerName;
    }
}

// Each case opens an existing action whose stored text matches no list item exactly. For example,
// "MIDDLE" shows no Mouse Button item and OK keeps "MIDDLE", while Toggle Mouse Mode's "Freelook"
// opens on "wand" and OK stores "wand".
TEST_F(ActionDialogRulesTest, AStoredTextNoChoiceNamesOpensOnTheFallbackOrKeepsItsText) {
    const struct {
        const char* pickerName;
        Texts texts;
        const char* control;
        const char* shownItem;  // "" for none
        const char* textName;
        const char* storedAfterOk;
    } cases[] = {
        // Nothing selected: OK keeps the stored text.
        {"Mouse Button", {{"which", "MIDDLE"}}, "mouseButton", "", "which", "MIDDLE"},
        {"Mouse Button", {{"which", "xbutton2"}}, "mouseButton", "XButton2", "which", "xbutton2"},
        {"Set Mouse Mode", {{"mode", "mouselook_plus"}}, "mouseMode", "mouselook+", "mode", "mouselook+"},
        {"Toggle Mouse Mode", {{"toggle_mode", "Freelook"}}, "mouseMode", "wand", "toggle_mode", "wand"},
        {"Mouse Toggle Absolute", {{"mode", "sideways"}}, "absoluteMode", "Toggle", "mode", "toggle"},
        {"Mouse Toggle Absolute", {{"mode", ""}}, "absoluteMode", "Toggle", "mode", "toggle"},
        {"Set Joystick Mode", {{"mode", "diagonal"}}, "joystickMode", "4_way", "mode", "4_way"},
        // The player of the stored controller stays; the hand is the list's.
        {"Set Joystick Mode", {{"controller", "P2L"}}, "joystickHand", "Left", "controller", "P2L"},
        {"Set Joystick Mode", {{"controller", "P2R"}}, "joystickHand", "Right", "controller", "P2R"},
        {"Set Joystick Mode", {{"controller", "P1L"}}, "joystickHand", "Left", "controller", "P1L"},
        {"Set Joystick Mode", {{"controller", ""}}, "joystickHand", "Right", "controller", "P1R"},
    };
    for (const auto& c : cases) {
        // The edit is opened with isNew false, so the dialog starts from the stored texts rather
        // than from defaults.
        std::unique_ptr<CZVKAction> action = stored(c.pickerName, c.texts);
        ASSERT_TRUE(edit(context_, *action, false, [&](QWidget* dialog) {
            EXPECT_EQ(chosen(dialog, c.control).toStdString(), c.shownItem) << c.pickerName;
            dialogtest::click(dialog, "ok");
        }));
        // The first stored text is printed with the kind because several cases share one picker
        // name.
        EXPECT_EQ(ownText(*action, c.textName), c.storedAfterOk) << c.pickerName << " " << c.texts.front().second;
    }
}

// The radio buttons match stored words case-sensitively. For Adjust Filter, "NEAR" and "UP" are
// not recognised, so "far" is checked and OK stores far and down; for Mouse Wheel, "Down" leaves
// scrollUp checked and stores "up".
TEST_F(ActionDialogRulesTest, RadioPairsCompareTheirWordsExactly) {
    const struct {
        const char* pickerName;
        Texts texts;
        const char* checkedButton;
        Texts storedAfterOk;
    } cases[] = {
        {"Adjust Filter",
         {{"near_or_far", "NEAR"}, {"up_or_down", "UP"}},
         "far",
         {{"near_or_far", "far"}, {"up_or_down", "down"}}},
        {"Adjust Filter",
         {{"near_or_far", "near"}, {"up_or_down", "up"}},
         "filterUp",
         {{"near_or_far", "near"}, {"up_or_down", "up"}}},
        {"Mouse Wheel", {{"direction", "Down"}}, "scrollUp", {{"direction", "up"}}},
        {"Mouse Wheel", {{"direction", "down"}}, "scrollDown", {{"direction", "down"}}},
    };
    for (const auto& c : cases) {
        std::unique_ptr<CZVKAction> action = stored(c.pickerName, c.texts);
        ASSERT_TRUE(edit(context_, *action, false, [&](QWidget* dialog) {
            EXPECT_TRUE(checked(dialog, c.checkedButton)) << c.pickerName;
            dialogtest::click(dialog, "ok");
        }));
        EXPECT_EQ(action->getKindTexts(), c.storedAfterOk) << c.pickerName;
    }
}

// One operation on a number box and the text it then shows: "+" and "-"
// are arrow steps, anything else is typed and the box left.
struct BoxStep {
    // Either "+" or "-" for an arrow step, or the text to type before leaving the box.
    const char* operation;
    // The exact text the box must show right after the operation.
    const char* shows;
};

// Each case works one box through steps and checks each shown text. For Spin View speed from "-1":
// Up gives "0.000" and then "0.005", Down goes back to "0.000" and then "-1", and a further Down
// stays at "-1". Typing 20000 shows "20000.000", but the next Up shows "16383.500", and typing
// -0.5 shows "-1".
TEST_F(ActionDialogRulesTest, NumberBoxesStepClampAndReformatByTheirField) {
    const struct {
        const char* pickerName;
        const char* control;
        Texts texts;
        std::vector<BoxStep> steps;
        const char* textName;
        const char* storedAfterOk;
    } cases[] = {
        {"Spin View",
         "speed",
         {{"speed", "-1"}},
         {{"+", "0.000"},
          {"+", "0.005"},
          {"-", "0.000"},
          {"-", "-1"},
          {"-", "-1"},
          {"20000", "20000.000"},
          {"+", "16383.500"},
          {"-0.5", "-1"}},
         "speed",
         "-1"},
        {"Set Joystick Mode",
         "deadZone",
         {{"dead_zone", "-1"}},
         {{"+", "0.000"}, {"1", "1.000"}, {"+", "1.000"}, {"-0.3", "-1"}, {"3", "1.000"}, {"abc", "0.000"}},
         "dead_zone",
         "0.000"},
        {"Set Active Pixels",
         "horizontal",
         {{"horiz", "-1"}},
         {{"-", "-1"}, {"+", "0"}, {"1920.7", "1921"}, {"40000", "40000"}, {"+", "32767"}},
         "horiz",
         "32767"},
        {"Spin View",
         "spinDuration",
         {{"duration", "0"}},
         {{"-", "0"}, {"5000", "5000"}, {"+", "5001"}},
         "duration",
         "5001"},
        {"Spin View", "degrees", {{"degrees", "180"}}, {{"-", "179"}, {"-400", "-400"}}, "degrees", "-400"},
        {"Sensitivity Multiplier",
         "multiplier",
         {{"multiplier", "1.000"}},
         {{"+", "1.005"}, {"-20000", "-20000.000"}, {"-", "-16383.000"}},
         "multiplier",
         "-16383.000"},
        {"Calibrate Spin Speed",
         "spinMultiplier",
         {{"spin_mult", "0"}},
         {{"-", "0.000"}, {"1,5", "1.000"}},
         "spin_mult",
         "1.000"},
        // Free texts with arrows: what is typed stays as typed.
        {"Disable Binding",
         "duration",
         {{"duration", "-1"}},
         {{"-", "-1"}, {"+", "0"}, {"1e3", "1e3"}},
         "duration",
         "1e3"},
        {"Type String", "interval", {{"interval", "20"}}, {{"+", "21"}, {"fast", "fast"}}, "interval", "fast"},
    };
    for (const auto& c : cases) {
        std::unique_ptr<CZVKAction> action = stored(c.pickerName, c.texts);
        ASSERT_TRUE(edit(context_, *action, false, [&](QWidget* dialog) {
            for (const BoxStep& step : c.steps) {
                const std::string operation = step.operation;
                if (operation == "+" || operation == "-") {
                    stepNumber(dialog, c.control, operation == "+");
                } else {
                    typeNumber(dialog, c.control, QString::fromStdString(operation));
                }
                // Checking after every step makes a failure name the control and the operation
                // that went wrong.
                EXPECT_EQ(shown(dialog, c.control).toStdString(), step.shows) << c.control << " after " << operation;
            }
            dialogtest::click(dialog, "ok");
        }));
        // In every case the stored text equals the last text the box showed.
        EXPECT_EQ(ownText(*action, c.textName), c.storedAfterOk) << c.control;
    }
}

// An existing "2" survives an untouched OK, an empty spin multiplier opens and stores as "1.0",
// and non-numeric "wide" or fractional "0.5" pixel texts survive unchanged.
TEST_F(ActionDialogRulesTest, UntouchedNumbersKeepTheirTextAndAnEmptySpinMultiplierOpensAsOne) {
    std::unique_ptr<CZVKAction> spin = stored("Calibrate Spin Speed", {{"spin_mult", "2"}});
    ASSERT_TRUE(edit(context_, *spin, false, [](QWidget* dialog) { dialogtest::click(dialog, "ok"); }));
    EXPECT_EQ(ownText(*spin, "spin_mult"), "2");

    // Reassigning spin replaces the earlier action with a new one that has an empty multiplier.
    spin = stored("Calibrate Spin Speed", {{"spin_mult", ""}});
    ASSERT_TRUE(edit(context_, *spin, false, [](QWidget* dialog) {
        EXPECT_EQ(shown(dialog, "spinMultiplier"), "1.0");
        dialogtest::click(dialog, "ok");
    }));
    EXPECT_EQ(ownText(*spin, "spin_mult"), "1.0");

    std::unique_ptr<CZVKAction> pixels = stored("Set Active Pixels", {{"horiz", "wide"}, {"vert", "0.5"}});
    ASSERT_TRUE(edit(context_, *pixels, false, [](QWidget* dialog) { dialogtest::click(dialog, "ok"); }));
    EXPECT_EQ(pixels->getKindTexts(), (Texts{{"horiz", "wide"}, {"vert", "0.5"}}));
}

// Enter leaves the dialogs for Disable Binding, Type String and Spin View open, and ends the other
// three with OK; for Center Mouse it is pressed on the OK button itself.
TEST_F(ActionDialogRulesTest, EnterEndsOnlyTheDialogsWithoutATextOfTheirOwnToType) {
    const struct {
        const char* pickerName;
        const char* control;  // where Enter is pressed
        bool endsWithOk;
    } cases[] = {
        {"Disable Binding", "bindingName", false},
        {"Type String", "string", false},
        {"Spin View", "degrees", false},
        {"Calibrate Spin Speed", "spinMultiplier", true},
        {"Set Joystick Mode", "joystickMode", true},
        {"Center Mouse", "ok", true},
    };
    for (const auto& c : cases) {
        std::unique_ptr<CZVKAction> action = makeAction(c.pickerName);
        const bool ok = edit(context_, *action, true, [&](QWidget* dialog) {
            auto* target = qttest::child<QWidget>(dialog, c.control);
            // Focus is moved first so the key press reaches the dialog as it would from a user
            // working in that control.
            target->setFocus();
            QTest::keyClick(target, Qt::Key_Return);
            // Visibility is checked inside the driver, before edit() cancels a dialog that is
            // still open.
            EXPECT_EQ(dialog->isVisible(), !c.endsWithOk) << c.pickerName;
        });
        // For the dialogs Enter leaves open, edit() falls back to Cancel, so the result is
        // expected to be false.
        EXPECT_EQ(ok, c.endsWithOk) << c.pickerName;
    }
}

}  // namespace
}  // namespace actiontest
