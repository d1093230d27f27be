// Every condition kind's dialog, opened through the editor's dialog factory
// on a stored condition: it shows the condition's texts, a user changes them
// through the controls or the controllers' live input, and OK stores exactly
// the changes while Cancel stores nothing. A new condition opens with the
// dialog's defaults; words a list cannot show survive OK; F1 opens each
// kind's topic.
#include "tests/editor_conditions/ConditionDialogFixture.h"

#include "editor/dialogs/ConditionTypes.h"
#include "editor/model/Conditions.h"

#include <QCheckBox>
#include <QLineEdit>

namespace conditiontest {
namespace {

using namespace velkaro::editor;
using dialogtest::box;
using dialogtest::choose;
using dialogtest::click;
using dialogtest::typeAndLeave;

using Texts = std::vector<std::pair<std::string, std::string>>;

// Returns a factory rather than a condition. Each pass of the OK/Cancel loop can then make a fresh
// Model that is filled the same way. The fill runs on a default-constructed Model.
template <class Model>
std::function<std::unique_ptr<CZVKCondition>()> stored(std::function<void(Model&)> fill) {
    // fill is captured by value because it is a parameter of stored. The returned factory outlives
    // this call.
    return [fill] {
        auto condition = std::make_unique<Model>();
        fill(*condition);
        return condition;
    };
}

// Adapts a change written against the concrete Model to the base-class signature that the tables
// store. The static_cast relies on the condition being a Model, as each table row pairs the change
// with its own kind.
template <class Model>
std::function<void(CZVKCondition&)> changes(std::function<void(Model&)> change) {
    // The change is applied in place to the condition the caller passes in, normally a clone of
    // the stored one.
    return [change](CZVKCondition& condition) { change(static_cast<Model&>(condition)); };
}

// One row of the kinds table. The loop asserts that kind equals the made condition's
// getTypeKeyword before it uses the rest of the row.
struct KindCase {
    const char* kind;
    // Makes the condition as it is stored before the dialog opens. It is called once per pass, so
    // the OK and Cancel passes never share a condition.
    std::function<std::unique_ptr<CZVKCondition>()> stored;
    // Checks what the dialog shows and changes it as a user would.
    std::function<void(QWidget*)> drive;
    // What OK changes in the stored condition.
    std::function<void(CZVKCondition&)> expected;
};

// Adds stirControllers to the dialog fixture, for the kinds whose dialogs must ignore live input.
class ConditionKindsTest : public ConditionDialogTest {
protected:
    // Buttons, sticks and triggers of both hands, all at once, then let go:
    // what the dialogs without live input must ignore.
    void stirControllers(QWidget* dialog) {
        // Each live() call is one capture tick with both controllers active. There are four ticks:
        // each slot fully pressed in turn, then each slot emptied.
        for (int slot : {0, 1}) {
            live(dialog, slot, [](_tavrinControllerData& record) {
                // These frames are set after the user's edits in each drive. Any reaction to them
                // would therefore show up as a difference from the expected texts, which list only
                // the edits.
                record.buttons = 0x1FF;
                record.joystickX = -1.0f;
                record.trigger = 1.0f;
            });
        }
        // record = {} value-initializes every field of the record, so the last frame has nothing
        // pressed and nothing pushed.
        for (int slot : {0, 1}) live(dialog, slot, [](_tavrinControllerData& record) { record = {}; });
    }
};

// Every case runs twice on a fresh condition, ending once with OK and once with Cancel. The
// expected texts are the stored ones, plus the case's changes only on the OK pass.
TEST_F(ConditionKindsTest, EachKindShowsItsTextsAndStoresOnlyWhatOkConfirms) {
    const KindCase cases[] = {
        {"button",
         stored<ButtonCondition>([](ButtonCondition& c) {
             c.setController("P2R");
             c.setWhich("bumper");
             // Stored in capitals, "TRUE" opens with the box unchecked (checked below). Clicking
             // the box then stores lowercase "true".
             c.setExclusiveHold("TRUE");
             c.setFilter("hold");
         }),
         [this](QWidget* dialog) {
             EXPECT_EQ(shown(dialog, "player"), "Player 2");
             EXPECT_EQ(shown(dialog, "hand"), "Right");
             EXPECT_EQ(shown(dialog, "button"), "BUMPER");
             EXPECT_FALSE(box(dialog, "exclusiveHold")->isChecked());
             EXPECT_EQ(shown(dialog, "filter"), "hold");
             // Slot 1 is Player 1's right hand. The press therefore also moves the player from the
             // stored Player 2 to Player 1, and OK stores controller P1R.
             live(dialog, 1, [](_tavrinControllerData& record) { record.buttons = 0x10; });  // button 4, right
             EXPECT_EQ(shown(dialog, "player"), "Player 1");
             EXPECT_EQ(shown(dialog, "button"), "4");
             click(box(dialog, "exclusiveHold"));
         },
         changes<ButtonCondition>([](ButtonCondition& c) {
             c.setController("P1R");
             c.setWhich("4");
             c.setExclusiveHold("true");
         })},
        {"joystick",
         stored<JoystickCondition>([](JoystickCondition& c) {
             c.setController("P2R");
             c.setDirection("down_right");
             // A dead zone of "-1" opens with Custom Dead Zone unchecked and the number field
             // disabled. Checking the box enables the field, and 0.2 typed into it is stored as
             // "0.200".
             c.setDeadZone("-1");
         }),
         [this](QWidget* dialog) {
             EXPECT_EQ(shown(dialog, "direction"), "down_right");
             EXPECT_FALSE(box(dialog, "customDeadZone")->isChecked());
             EXPECT_FALSE(dialogtest::field(dialog, "deadZone")->isEnabled());
             // A stick at (-0.95, 0.05) in slot 0 points left. It selects "left" together with
             // Player 1's left hand, so OK stores controller P1L.
             live(dialog, 0, [](_tavrinControllerData& record) {
                 record.joystickX = -0.95f;
                 record.joystickY = 0.05f;
             });
             EXPECT_EQ(shown(dialog, "direction"), "left");
             EXPECT_EQ(shown(dialog, "player"), "Player 1");
             EXPECT_EQ(shown(dialog, "hand"), "Left");
             click(box(dialog, "customDeadZone"));
             EXPECT_TRUE(dialogtest::field(dialog, "deadZone")->isEnabled());
             typeAndLeave(dialog, "deadZone", "0.2");
         },
         changes<JoystickCondition>([](JoystickCondition& c) {
             c.setController("P1L");
             c.setDirection("left");
             c.setDeadZone("0.200");
         })},
        {"trigger",
         stored<TriggerCondition>([](TriggerCondition& c) {
             c.setController("P2L");
             // A stored threshold of 0.5 opens with Custom Threshold checked. Its box shows the
             // text exactly as stored, "0.5", not three decimals.
             c.setThreshold("0.5");
         }),
         [this](QWidget* dialog) {
             EXPECT_TRUE(box(dialog, "customThreshold")->isChecked());
             EXPECT_EQ(boxText(dialog, "threshold"), "0.5");
             // A 0.75 pull on slot 1 rewrites the box to "0.750" and moves the hand to Right. The
             // player stays 2, so OK stores controller P2R.
             live(dialog, 1, [](_tavrinControllerData& record) { record.trigger = 0.75f; });
             EXPECT_EQ(shown(dialog, "hand"), "Right");
             EXPECT_EQ(shown(dialog, "player"), "Player 2");  // a pull leaves the player alone
             EXPECT_EQ(boxText(dialog, "threshold"), "0.750");
         },
         changes<TriggerCondition>([](TriggerCondition& c) {
             c.setController("P2R");
             c.setThreshold("0.750");
         })},
        {"tilt_gesture",
         stored<TiltGestureCondition>([](TiltGestureCondition& c) {
             c.setController("P1R");
             c.setDirection("cw");
             c.setAngle("20");
             c.setDisableExclusiveCheck("true");
         }),
         [this](QWidget* dialog) {
             QCheckBox* exclusive = box(dialog, "disableExclusiveCheck");
             EXPECT_TRUE(exclusive->isEnabled());
             EXPECT_TRUE(exclusive->isChecked());
             EXPECT_EQ(boxText(dialog, "angle"), "20");
             // Choosing up both disables and clears the exclusive-check box, so OK stores "false"
             // in place of the stored "true".
             choose(list(dialog, "direction"), 0);  // up
             EXPECT_FALSE(exclusive->isEnabled());
             EXPECT_FALSE(exclusive->isChecked());
             // 200 is beyond the limit and is clamped to 180 when the field is left.
             typeAndLeave(dialog, "angle", "200");
             EXPECT_EQ(boxText(dialog, "angle"), "180");
             stirControllers(dialog);
         },
         changes<TiltGestureCondition>([](TiltGestureCondition& c) {
             c.setDirection("up");
             c.setAngle("180");
             c.setDisableExclusiveCheck("false");
         })},
        {"point_gesture",
         stored<PointGestureCondition>([](PointGestureCondition& c) {
             c.setController("P2R");
             c.setWhich("trigger");
             c.setDirection("down");
             c.setDeadZone("150");
         }),
         [this](QWidget* dialog) {
             EXPECT_EQ(shown(dialog, "direction"), "down");
             EXPECT_EQ(shown(dialog, "player"), "Player 2");
             // With no button controller stored, the activate hand is taken from the controller.
             // OK then stores the button controller explicitly as P2R.
             EXPECT_EQ(shown(dialog, "activateHand"), "Right");  // from the controller, no button controller stored
             EXPECT_EQ(shown(dialog, "activateButton"), "TRIGGER");
             choose(list(dialog, "activateButton"), 1);  // "2"
             // The distance is shown as a whole number, -7.6 becoming -8, and that text is what OK
             // stores.
             typeAndLeave(dialog, "distance", "-7.6");
             EXPECT_EQ(boxText(dialog, "distance"), "-8");
             stirControllers(dialog);
         },
         changes<PointGestureCondition>([](PointGestureCondition& c) {
             c.setButtonController("P2R");
             c.setWhich("2");
             c.setDeadZone("-8");
         })},
        {"velocity_gesture",
         stored<VelocityGestureCondition>([](VelocityGestureCondition& c) {
             c.setController("P1L");
             // The stored word "back" is shown as the list entry "backward". OK writes "backward"
             // even though the user never touched the direction.
             c.setDirection("back");
             c.setVelocity("1200");
             c.setOffset("30");
         }),
         [this](QWidget* dialog) {
             EXPECT_EQ(shown(dialog, "direction"), "backward");
             EXPECT_EQ(boxText(dialog, "velocity"), "1200");
             // Entry 1 of the hand list is the right hand, so OK stores controller P1R.
             choose(list(dialog, "hand"), 1);
             stirControllers(dialog);
         },
         changes<VelocityGestureCondition>([](VelocityGestureCondition& c) {
             c.setController("P1R");
             c.setDirection("backward");
         })},
        {"binding_check",
         stored<BindingCheckCondition>([](BindingCheckCondition& c) { c.setName("Fire"); }),
         [this](QWidget* dialog) {
             auto* name = qttest::child<QLineEdit>(dialog, "bindingName");
             EXPECT_EQ(name->text(), "Fire");
             // No interval was stored, yet the box shows 100 and OK writes "100".
             EXPECT_EQ(boxText(dialog, "interval"), "100");
             name->setFocus();
             // Selecting all the text first lets the typed "Reload" replace "Fire" rather than
             // join it.
             name->selectAll();
             QTest::keyClicks(name, "Reload");
             stirControllers(dialog);
         },
         changes<BindingCheckCondition>([](BindingCheckCondition& c) {
             c.setName("Reload");
             c.setInterval("100");
         })},
        {"mouse_enabled", stored<MouseEnabledCondition>([](MouseEnabledCondition& c) { c.setController("P2L"); }),
         [this](QWidget* dialog) {
             choose(list(dialog, "filter"), 2);  // on_rise
             stirControllers(dialog);
         },
         changes<MouseEnabledCondition>([](MouseEnabledCondition& c) { c.setFilter("on_rise"); })},
        {"distance_to_base",
         stored<DistanceToBaseCondition>([](DistanceToBaseCondition& c) {
             c.setController("P1R");
             c.setDistance("300");
             // The capital "Z" does not select the Z entry: the list shows MAGNITUDE, and OK
             // stores "magnitude".
             c.setAxis("Z");
         }),
         [this](QWidget* dialog) {
             EXPECT_EQ(shown(dialog, "axis"), "MAGNITUDE");
             EXPECT_EQ(boxText(dialog, "distance"), "300");
             // The typed 2000 is stored as "1600".
             typeAndLeave(dialog, "distance", "2000");
             stirControllers(dialog);
         },
         changes<DistanceToBaseCondition>([](DistanceToBaseCondition& c) {
             c.setAxis("magnitude");
             c.setDistance("1600");
         })},
        {"distance_between_controllers",
         stored<DistanceBetweenControllersCondition>([](DistanceBetweenControllersCondition& c) {
             c.setController("P1L");
             c.setAxis("y");
         }),
         [this](QWidget* dialog) {
             // The lowercase "y" is shown as "Y" and is left unchanged by OK, since the expected
             // changes do not touch the axis.
             EXPECT_EQ(shown(dialog, "axis"), "Y");
             choose(list(dialog, "hand"), 1);
             typeAndLeave(dialog, "distance", "120");
             stirControllers(dialog);
         },
         changes<DistanceBetweenControllersCondition>([](DistanceBetweenControllersCondition& c) {
             c.setController("P1R");
             c.setDistance("120");
         })},
        {"key_press", stored<KeypressCondition>([](KeypressCondition& c) { c.setKey("space"); }),
         [this](QWidget* dialog) {
             auto* key = qttest::child<QLineEdit>(dialog, "keyBox");
             EXPECT_EQ(key->text(), "space");
             EXPECT_FALSE(box(dialog, "record")->isChecked());
             // Checking Record replaces the key text with the prompt while it waits for a key.
             click(box(dialog, "record"));
             EXPECT_EQ(key->text(), "PRESS A KEY");
             // While the dialog is recording, Escape is stored as the key "esc" and the dialog
             // stays open.
             QTest::keyClick(dialog->focusWidget(), Qt::Key_Escape);  // captured, not a cancel
             EXPECT_TRUE(dialog->isVisible());
             EXPECT_EQ(key->text(), "esc");
             stirControllers(dialog);
         },
         changes<KeypressCondition>([](KeypressCondition& c) { c.setKey("esc"); })},
    };
    for (const KindCase& c : cases) {
        SCOPED_TRACE(c.kind);
        for (const bool ok : {true, false}) {
            // live() starts from the device's current frame. Resetting the device keeps the OK
            // pass's input out of the Cancel pass.
            restDevice();
            std::unique_ptr<CZVKCondition> condition = c.stored();
            ASSERT_EQ(condition->getTypeKeyword(), c.kind);
            // The clone is taken before the dialog opens, so the expected texts start from the
            // stored state whatever the dialog later writes.
            std::unique_ptr<CZVKCondition> expected = cloneCondition(condition.get());
            if (ok) c.expected(*expected);
            // edit returns whether the dialog ended with OK, so it must equal the button the drive
            // clicked.
            EXPECT_EQ(edit(*condition,
                           [&](QWidget* dialog) {
                               c.drive(dialog);
                               dialogtest::click(dialog, ok ? "ok" : "cancel");
                           }),
                      ok);
            // Whole-condition texts are compared, so an unexpected change to any field fails the
            // case, not just the fields the drive touched.
            EXPECT_EQ(condition->texts(), expected->texts()) << (ok ? "after OK" : "after Cancel");
        }
    }
}

// A condition made by its type and opened as new, then confirmed at once, must equal a second made
// condition plus the dialog's listed defaults. Mouse Enabled's dialog adds nothing.
TEST_F(ConditionKindsTest, ANewConditionOpensWithTheDialogsDefaults) {
    const std::pair<const char*, std::function<void(CZVKCondition&)>> cases[] = {
        {"Button Press", changes<ButtonCondition>([](ButtonCondition& c) {
             c.setController("P1L");
             c.setWhich("1");
         })},
        {"Joystick Press Direction", changes<JoystickCondition>([](JoystickCondition& c) {
             c.setController("P1L");
             c.setDirection("up");
             c.setDeadZone("-1");
         })},
        {"Trigger Press", changes<TriggerCondition>([](TriggerCondition& c) { c.setController("P1L"); })},
        {"Tilt Gesture", changes<TiltGestureCondition>([](TiltGestureCondition& c) {
             c.setController("P1L");
             c.setDirection("up");
             c.setAngle("35");
             c.setDisableExclusiveCheck("false");
         })},
        {"Point Gesture", changes<PointGestureCondition>([](PointGestureCondition& c) {
             c.setController("P1L");
             c.setButtonController("P1L");
             c.setWhich("trigger");
             c.setDirection("up");
             c.setDeadZone("100");
         })},
        {"Velocity Gesture", changes<VelocityGestureCondition>([](VelocityGestureCondition& c) {
             c.setController("P1L");
             c.setDirection("up");
             c.setVelocity("900");
         })},
        {"Binding Check", changes<BindingCheckCondition>([](BindingCheckCondition& c) { c.setInterval("100"); })},
        {"Mouse Enabled", [](CZVKCondition&) {}},
        {"Distance To Base", changes<DistanceToBaseCondition>([](DistanceToBaseCondition& c) {
             c.setController("P1L");
             c.setDistance("250");
             c.setAxis("magnitude");
         })},
        {"Distance Between Controllers",
         changes<DistanceBetweenControllersCondition>([](DistanceBetweenControllersCondition& c) {
             c.setController("P1L");
             c.setDistance("250");
             c.setAxis("magnitude");
         })},
    };
    // Cases are looked up by display name through findConditionType, not by the keyword the kinds
    // table uses.
    for (const auto& [type, expectedChanges] : cases) {
        SCOPED_TRACE(type);
        const ConditionType* found = findConditionType(type);
        ASSERT_NE(found, nullptr);
        std::unique_ptr<CZVKCondition> condition = found->create();
        std::unique_ptr<CZVKCondition> expected = found->create();
        expectedChanges(*expected);
        ASSERT_TRUE(edit(
            *condition, [](QWidget* dialog) { dialogtest::click(dialog, "ok"); }, true));
        EXPECT_EQ(condition->texts(), expected->texts());
    }
}

// A stored word that no list entry matches opens with no entry selected ("") and comes back
// unchanged after OK. A word an entry does match is rewritten to that entry's word. For example,
// "5" shows BUMPER and stores "bumper", and "UP" stores "up".
TEST_F(ConditionKindsTest, WordsAListCannotShowOpenWithNoEntryAndSurviveOk) {
    // Each case reads its word through one of these two getters, before the edit for the trace and
    // after OK for the check.
    const auto which = [](const CZVKCondition& c) { return c.getWhich(); };
    const auto direction = [](const CZVKCondition& c) { return c.getMainParameter(); };
    struct Case {
        std::function<std::unique_ptr<CZVKCondition>()> stored;
        const char* list;
        const char* shownEntry;  // "" for none
        std::function<std::string(const CZVKCondition&)> word;
        const char* storedWord;
    };
    const Case cases[] = {
        {stored<ButtonCondition>([](ButtonCondition& c) { c.setWhich("9"); }), "button", "", which, "9"},
        {stored<ButtonCondition>([](ButtonCondition& c) { c.setWhich("Bumper"); }), "button", "", which, "Bumper"},
        {stored<ButtonCondition>([](ButtonCondition& c) { c.setWhich("5"); }), "button", "BUMPER", which, "bumper"},
        {stored<JoystickCondition>([](JoystickCondition& c) { c.setDirection("north"); }), "direction", "any",
         direction, "any"},
        {stored<PointGestureCondition>([](PointGestureCondition& c) { c.setDirection("cw"); }), "direction", "",
         direction, "cw"},
        {stored<PointGestureCondition>([](PointGestureCondition& c) { c.setWhich("12"); }), "activateButton", "",
         which, "12"},
        {stored<VelocityGestureCondition>([](VelocityGestureCondition& c) { c.setDirection("sideways"); }),
         "direction", "", direction, "sideways"},
        {stored<TiltGestureCondition>([](TiltGestureCondition& c) { c.setDirection("UP"); }), "direction", "up",
         direction, "up"},
    };
    for (const Case& c : cases) {
        std::unique_ptr<CZVKCondition> condition = c.stored();
        // The trace names the kind and the stored word, read before the dialog can change it.
        SCOPED_TRACE(condition->getTypeKeyword() + " " + c.word(*condition));
        ASSERT_TRUE(edit(*condition, [&](QWidget* dialog) {
            EXPECT_EQ(shown(dialog, c.list), c.shownEntry);
            dialogtest::click(dialog, "ok");
        }));
        EXPECT_EQ(c.word(*condition), c.storedWord);
    }
}

// Each case focuses one control and presses F1, then cancels. The last help request the fake
// context recorded must be the case's topic. The shared panel's controls, such as hidden and
// filter, lead to the common page.
TEST_F(ConditionKindsTest, F1OpensTheTopicOfTheKindOrOfThePanel) {
    struct Case {
        const char* type;
        const char* control;
        const char* topic;
    };
    const Case cases[] = {
        {"Button Press", "button", "ZVK_File_Conditions_Button_Press.htm#Button"},
        {"Button Press", "exclusiveHold", "ZVK_File_Conditions_Button_Press.htm#Exclusive"},
        {"Button Press", "hand", "ZVK_File_Conditions_Button_Press.htm#Controller"},
        {"Button Press", "hidden", "ZVK_File_Conditions_Common.htm#Hidden"},
        {"Joystick Press Direction", "direction", "ZVK_File_Conditions_Joystick.htm"},
        {"Trigger Press", "customThreshold", "ZVK_File_Conditions_Trigger.htm"},
        {"Tilt Gesture", "angle", "ZVK_File_Conditions_TiltGesture.htm"},
        {"Point Gesture", "activateButton", "ZVK_File_Conditions_PointGesture.htm"},
        {"Velocity Gesture", "velocity", "ZVK_File_Conditions_VelocityGesture.htm"},
        {"Binding Check", "bindingName", "ZVK_File_Conditions_BindingCheck.htm"},
        {"Mouse Enabled", "ok", "ZVK_File_Conditions_MouseEnabled.htm"},
        {"Distance To Base", "axis", "ZVK_File_Conditions_DistanceToBase.htm"},
        {"Distance Between Controllers", "distance", "ZVK_File_Conditions_DistanceBetweenControllers.htm"},
        {"Key Press", "keyBox", "ZVK_File_Conditions_KeyPress.htm"},
        {"Key Press", "filter", "ZVK_File_Conditions_Common.htm#Filter"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.type) + " " + c.control);
        std::unique_ptr<CZVKCondition> condition = findConditionType(c.type)->create();
        // The new Key Press condition gets a key before its dialog opens.
        if (auto* key = dynamic_cast<KeypressCondition*>(condition.get())) key->setKey("a");
        // Every case ends with Cancel, so edit reports false.
        EXPECT_FALSE(edit(*condition, [&](QWidget* dialog) {
            QWidget* control = qttest::child<QWidget>(dialog, c.control);
            control->setFocus();
            QTest::keyClick(dialog->focusWidget(), Qt::Key_F1);
            dialogtest::click(dialog, "cancel");
        }));
        // Help requests pile up across cases, so only the last one belongs to this case.
        ASSERT_FALSE(context_.services().helpRequests().isEmpty());
        EXPECT_EQ(context_.services().helpRequests().last().toStdString(), c.topic);
    }
}

TEST_F(ConditionKindsTest, ButtonAndKeyPressDialogsTraceTheirMaking) {
    ButtonCondition button;
    ASSERT_FALSE(edit(button, [](QWidget* dialog) { dialogtest::click(dialog, "cancel"); }));
    // The first three trace lines are the fake context's empty first line, the constructor, and
    // then UpdateCommonSettings.
    const std::vector<std::string> made(context_.trace().begin(), context_.trace().begin() + 3);
    EXPECT_EQ(made, (std::vector<std::string>{"", "CButtonConditionDlg::CButtonConditionDlg",
                                              "CUICondition::UpdateCommonSettings"}));
    // OnInitDialog must be followed directly by the shared panel's UpdateControls.
    const auto opened = std::find(context_.trace().begin(), context_.trace().end(), "CButtonConditionDlg::OnInitDialog");
    ASSERT_NE(opened, context_.trace().end());
    EXPECT_EQ(*(opened + 1), "CSharedConditionSettingsDlg::UpdateControls()");

    // Clearing the trace makes the key dialog's lines start at its own first line. This dialog is
    // opened as new.
    context_.trace().clear();
    KeypressCondition key;
    ASSERT_FALSE(edit(key, [](QWidget* dialog) { dialogtest::click(dialog, "cancel"); }, true));
    const std::vector<std::string> keyLines(context_.trace().begin(), context_.trace().begin() + 4);
    EXPECT_EQ(keyLines, (std::vector<std::string>{"", "CGUIConditionKeypress::CGUIConditionKeypress",
                                                  "CGUIConditionKeypress::OnInitDialog",
                                                  "CSharedConditionSettingsDlg::UpdateControls()"}));
}

}  // namespace
}  // namespace conditiontest
