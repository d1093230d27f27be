// The live-capture rules of the button, joystick and trigger dialogs, one
// table each, with the simulated device as the controllers: which button,
// stick direction and hand a controller's input selects, what the Threshold
// box shows while triggers are pulled or controllers docked, how a stored
// threshold opens, and how the number boxes step and clamp.
#include "tests/editor_conditions/ConditionDialogFixture.h"

#include "editor/dialogs/conditions/CButtonConditionDlg.h"
#include "editor/dialogs/conditions/CGUIConditionCheckBinding.h"
#include "editor/dialogs/conditions/CGUIConditionJoystick.h"
#include "editor/dialogs/conditions/CGUIConditionTilt.h"
#include "editor/dialogs/conditions/CGUIConditionTrigger.h"
#include "editor/dialogs/conditions/CGUIConditionVelocity.h"
#include "editor/model/Conditions.h"

#include <QCheckBox>

#include <cmath>

namespace conditiontest {
namespace {

using namespace velkaro::editor;

// Each case opens on P2L button 3 and presses once. Every case selects Player 1, since slots 0 and
// 1 are Player 1's hands. The pair 0x30 combines the 0x20 ("1") and 0x10 ("4") cases and shows
// "4".
TEST_F(ConditionDialogTest, AButtonPressSelectsItsControllerAndButton) {
    const struct {
        int slot;
        uint32_t buttons;
        const char* hand;
        const char* button;
    } cases[] = {
        {1, 0x10, "Right", "4"},     {0, 0x20, "Left", "1"},        {0, 0x40, "Left", "2"},
        {1, 0x08, "Right", "3"},     {0, 0x80, "Left", "BUMPER"},   {1, 0x100, "Right", "JOYSTICK"},
        {0, 0x01, "Left", "START"},  {1, 0x30, "Right", "4"},  // two at once: the later in the order wins
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.buttons);
        // live() copies the device's current frame, so the reset keeps the previous case's buttons
        // out of this one.
        restDevice();
        CButtonConditionDlg dialog(context_, nullptr);
        dialog.controller = "P2L";
        dialog.button = "3";
        dialog.show();
        live(&dialog, c.slot, [&](_tavrinControllerData& record) { record.buttons = c.buttons; });
        EXPECT_EQ(shown(&dialog, "player"), "Player 1");
        EXPECT_EQ(shown(&dialog, "hand"), c.hand);
        EXPECT_EQ(shown(&dialog, "button"), c.button);
    }
}

TEST_F(ConditionDialogTest, APushedStickSelectsTheDirectionOfItsAngle) {
    // Gives the unit-circle stick position for an angle in radians, with x = cos and y = sin. 0
    // rad is right, about 1.57 up, and ±3.14 left. For example, 1.1 rad gives up_right while 1.3
    // gives up.
    const auto at = [](float angle) { return std::pair{std::cos(angle), std::sin(angle)}; };
    const struct {
        const char* what;
        int slot;
        std::pair<float, float> stick;
        const char* direction;  // "any": nothing selected
        const char* hand;
    } cases[] = {
        {"down right", 0, {0.7f, -0.7f}, "down_right", "Left"},
        {"only to 0.9", 0, {0.9f, 0.0f}, "any", "Left"},
        {"0.3 rad", 1, at(0.3f), "right", "Right"},
        {"1.1 rad", 1, at(1.1f), "up_right", "Right"},
        {"1.3 rad", 0, at(1.3f), "up", "Left"},
        {"2.2 rad", 0, at(2.2f), "up_left", "Left"},
        {"left", 1, {-1.0f, 0.0f}, "left", "Right"},
        {"-2.5 rad", 0, at(-2.5f), "down_left", "Left"},
        {"down", 1, {0.0f, -1.0f}, "down", "Right"},
        {"-0.6 rad", 0, at(-0.6f), "down_right", "Left"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        restDevice();
        CGUIConditionJoystick dialog(context_, nullptr);
        dialog.controller = "P2L";
        dialog.direction = "any";
        dialog.show();
        live(&dialog, c.slot, [&](_tavrinControllerData& record) {
            record.joystickX = c.stick.first;
            record.joystickY = c.stick.second;
        });
        EXPECT_EQ(shown(&dialog, "direction"), c.direction);
        // When nothing is selected, the player stays the stored Player 2. The hand still matches
        // the slot in every case.
        const bool selected = std::string(c.direction) != "any";
        EXPECT_EQ(shown(&dialog, "player"), selected ? "Player 1" : "Player 2");
        EXPECT_EQ(shown(&dialog, "hand"), c.hand);
    }

    // Both sticks pushed in one tick: the right hand's stays.
    restDevice();
    CGUIConditionJoystick both(context_, nullptr);
    both.show();
    // Slot 0 is pushed up and slot 1 right in the same frame. The shown direction and hand are the
    // right controller's.
    _tavrinAllControllerData frame = device_.frame();
    frame.controllers[0].joystickY = 1.0f;
    frame.controllers[1].joystickX = 1.0f;
    setFrame(&both, frame);
    EXPECT_EQ(shown(&both, "direction"), "right");
    EXPECT_EQ(shown(&both, "hand"), "Right");
}

// Every case opens on P2L, and no pull changes the player. The box shows a pull with three
// decimals, but without a custom threshold a 0.3 pull shows "0.100".
TEST_F(ConditionDialogTest, ThePulledTriggerPicksTheHandAndFillsTheThreshold) {
    const struct {
        const char* what;
        const char* threshold;  // as stored: "-1" opens without Custom Threshold
        float left, right;
        bool leftDocked, rightDocked;
        const char* hand;
        const char* box;
    } cases[] = {
        {"a tie goes right", "0.5", 0.5f, 0.5f, false, false, "Right", "0.500"},
        {"the stronger pull", "0.5", 0.6f, 0.5f, false, false, "Left", "0.600"},
        {"both released", "0.5", 0.0f, 0.0f, false, false, "Left", "0.000"},
        {"no custom threshold", "-1", 0.0f, 0.3f, false, false, "Right", "0.100"},
        {"both docked: untouched", "0.5", 0.9f, 0.9f, true, true, "Left", "0.5"},
        {"a docked hand keeps its value", "0.5", 0.9f, 0.2f, true, false, "Right", "0.200"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        restDevice();
        CGUIConditionTrigger dialog(context_, nullptr);
        dialog.controller = "P2L";
        dialog.threshold = c.threshold;
        dialog.show();
        _tavrinAllControllerData frame = device_.frame();
        frame.controllers[0].trigger = c.left;
        frame.controllers[0].docked = c.leftDocked;
        frame.controllers[1].trigger = c.right;
        frame.controllers[1].docked = c.rightDocked;
        setFrame(&dialog, frame);
        EXPECT_EQ(shown(&dialog, "hand"), c.hand);
        EXPECT_EQ(shown(&dialog, "player"), "Player 2");
        EXPECT_EQ(boxText(&dialog, "threshold"), c.box);
    }
}

// Only "0.5" and "0.05" open as a custom threshold. "1", "1.0", ".5", "0", "-0.2" and "" open
// without it, and OK then stores "-1".
TEST_F(ConditionDialogTest, AThresholdOutsideZeroToOneOpensAsTheEnginesOwn) {
    const struct {
        const char* stored;
        bool custom;
        const char* afterOk;
    } cases[] = {
        {"0.5", true, "0.5"}, {"0.05", true, "0.05"}, {"1", false, "-1"},  {"1.0", false, "-1"},
        {".5", false, "-1"},  {"-0.2", false, "-1"},  {"0", false, "-1"},  {"", false, "-1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        TriggerCondition condition;
        condition.setThreshold(c.stored);
        ASSERT_TRUE(edit(condition, [&](QWidget* dialog) {
            EXPECT_EQ(dialogtest::box(dialog, "customThreshold")->isChecked(), c.custom);
            EXPECT_EQ(dialogtest::field(dialog, "threshold")->isEnabled(), c.custom);
            dialogtest::click(dialog, "ok");
        }));
        EXPECT_EQ(condition.getThreshold(), c.afterOk);
    }
}

// Each box takes one arrow step from its start value, then a typed text and a leave. For example,
// 0.998 up gives 1.000 and -3 gives 0.000, while tilt's -190.2 becomes -180. Velocity stays at 0
// when stepped down but keeps -5 when typed.
TEST_F(ConditionDialogTest, NumberBoxesStepAndClampByTheirRules) {
    CGUIConditionJoystick joystick(context_, nullptr);
    joystick.deadZone = "0.998";
    CGUIConditionTrigger trigger(context_, nullptr);
    trigger.threshold = "0.002";
    CGUIConditionTilt tilt(context_, nullptr);
    tilt.angle = "180";
    CGUIConditionVelocity velocity(context_, nullptr);
    velocity.velocity = "0";
    CGUIConditionCheckBinding check(context_, nullptr);
    check.interval = "7";
    const struct {
        QWidget* dialog;
        const char* box;
        bool up;
        const char* stepped;
        const char* typed;
        const char* left;
    } cases[] = {
        {&joystick, "deadZone", true, "1.000", "-3", "0.000"},
        {&trigger, "threshold", false, "0.000", "0.1234", "0.123"},
        {&tilt, "angle", true, "180", "-190.2", "-180"},
        {&velocity, "velocity", false, "0", "-5", "-5"},      // no limits on leaving
        {&check, "interval", true, "8", "12abc", "12abc"},    // left as typed
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.box);
        dialogtest::showActive(c.dialog);
        NumberTextField* box = dialogtest::field(c.dialog, c.box);
        box->setFocus();
        QTest::keyClick(box, c.up ? Qt::Key_Up : Qt::Key_Down);
        EXPECT_EQ(box->numberText(), c.stepped);
        dialogtest::typeAndLeave(c.dialog, c.box, c.typed);
        EXPECT_EQ(box->numberText(), c.left);
        // Hiding the dialog leaves the next case's dialog as the one shown and activated.
        c.dialog->hide();
    }
}

}  // namespace
}  // namespace conditiontest
