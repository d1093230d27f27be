// The joystick configuration dialog and its mouse-move panel, driven as a
// user does: what it opens on, the mode list with the panel, the taken
// controller refusal, the number boxes, and what OK hands back.
#include <gtest/gtest.h>

#include "editor/dialogs/CGUINewJoystickDlg.h"
#include "editor/main/FakeEditorServices.h"
#include "tests/editor_dialogs/DialogDriving.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <memory>

namespace {

using namespace velkaro::editor;
using namespace dialogtest;

class JoystickDialogTest : public testing::Test {
protected:
    // Each call replaces the previous dialog, which the unique_ptr destroys; the settings and the
    // taken controllers are assigned after construction but before showActive, so the dialog takes
    // them up when it is shown.
    CGUINewJoystickDlg& open(const JoystickSettings& settings, std::vector<std::string> taken = {}) {
        dialog_ = std::make_unique<CGUINewJoystickDlg>(services_, nullptr);
        dialog_->m_settings = settings;
        dialog_->m_takenControllers = std::move(taken);
        showActive(dialog_.get());
        return *dialog_;
    }
    template <typename T>
    T* control(const char* name) const {
        return qttest::child<T>(dialog_.get(), name);
    }
    // Boxes such as "speed" are looked up inside the MouseMovePanel child instead of across the
    // whole dialog.
    RuledNumberBox* panelBox(const char* name) const { return numberBox(dialog_.get(), "MouseMovePanel", name); }
    QWidget* panel() const { return control<QWidget>("MouseMovePanel"); }
    void ok() { click(control<QPushButton>("ok")); }
    QListWidget* modes() const { return control<QListWidget>("modeList"); }

    FakeEditorServices services_;
    std::unique_ptr<CGUINewJoystickDlg> dialog_;
};

// Every field other than the controller keeps its default, so comparing against
// withController("P1L") checks that OK filled in only the controller.
JoystickSettings withController(const char* controller) {
    JoystickSettings settings;
    settings.controller = controller;
    return settings;
}

// An empty controller shows Player 1 and Left, and OK writes "P1L"; the dead zone shows "0.05"
// rather than "0.050", and the result still equals the defaults, so a box left untouched keeps its
// text as given.
TEST_F(JoystickDialogTest, ANewConfigurationWithNoControllerOpensOnItsDefaults) {
    open(withController(""));
    EXPECT_EQ(dialog_->windowTitle(), "Joystick Configuration");
    EXPECT_EQ(control<QComboBox>("player")->currentText(), "Player 1");
    EXPECT_EQ(control<QComboBox>("controller")->currentText(), "Left");
    EXPECT_EQ(modes()->currentItem()->text(), "4 Way");
    EXPECT_TRUE(modes()->hasFocus());
    EXPECT_EQ(text(control<RuledNumberBox>("deadZone")), "0.05");
    EXPECT_EQ(control<QComboBox>("autoBind")->currentText(), "None");
    EXPECT_TRUE(control<QComboBox>("autoBind")->isVisible());
    EXPECT_FALSE(panel()->isVisible());
    ok();
    EXPECT_EQ(dialog_->result(), QDialog::Accepted);
    EXPECT_EQ(dialog_->m_settings, withController("P1L"));
}

TEST_F(JoystickDialogTest, AMouseMoveConfigurationShowsThePanelAndKeepsItsKeySet) {
    // Thirteen values, listed in the order of JoystickSettings' fields; with mode "mouse_move" the
    // panel shows and autoBind is hidden, yet OK returns every field unchanged, including the
    // "wasd" key set.
    JoystickSettings settings{"Camera", "P2R", "mouse_move", "0.1", "wasd", "8", "2", "0.7", "1.3", "true", "3",
                              "2.5", "0.9"};
    open(settings);
    EXPECT_EQ(control<QLineEdit>("name")->text(), "Camera");
    EXPECT_EQ(control<QComboBox>("player")->currentText(), "Player 2");
    EXPECT_EQ(control<QComboBox>("controller")->currentText(), "Right");
    EXPECT_EQ(modes()->currentItem()->text(), "Mouse Move");
    EXPECT_TRUE(panel()->isVisible());
    EXPECT_FALSE(control<QComboBox>("autoBind")->isVisible());
    EXPECT_FALSE(control<QLabel>("autoBindLabel")->isVisible());
    EXPECT_EQ(text(panelBox("quickTurnDeadZone")), "0.9");
    EXPECT_TRUE(qttest::child<QCheckBox>(panel(), "allowConditions")->isChecked());
    ok();
    EXPECT_EQ(dialog_->m_settings, settings);
}

// "P1R" and "P2L" are taken: choosing Right gives P1R, so OK shows one error message and the
// dialog stays open; switching to Player 2 gives P2R, which is free, so OK then accepts.
TEST_F(JoystickDialogTest, ATakenControllerIsRefusedAndTheDialogStaysOpen) {
    open(withController(""), {"P1R", "P2L"});
    choose(control<QComboBox>("controller"), 1);
    ok();
    EXPECT_TRUE(dialog_->isVisible());
    ASSERT_EQ(services_.messages().size(), 1u);
    EXPECT_EQ(services_.messages()[0], (FakeEditorServices::Message{false, "Error",
                                                                     "A joystick on this controller is already defined",
                                                                     MessageIcon::Error}));
    choose(control<QComboBox>("player"), 1);
    ok();
    EXPECT_EQ(dialog_->result(), QDialog::Accepted);
    EXPECT_EQ(dialog_->m_settings.controller, "P2R");
}

// List rows 0, 2 and 3 are "4 Way", "blend" and "mouse_move"; autoBind index 5 is "num_8way". The
// 3.5 typed into quickTurnTime while the panel was shown is still kept after the mode changes, and
// lands in quickTurnAccel as "3.500".
TEST_F(JoystickDialogTest, ModeListShowsThePanelOnlyInMouseMoveModeAndOkTakesTheMarkedMode) {
    open(withController("P1L"));
    clickItem(modes(), 3);
    EXPECT_TRUE(panel()->isVisible());
    EXPECT_FALSE(control<QComboBox>("autoBind")->isVisible());
    typeAndLeave(panelBox("quickTurnTime"), "3.5");
    clickItem(modes(), 0);
    EXPECT_FALSE(panel()->isVisible());
    EXPECT_TRUE(control<QComboBox>("autoBind")->isVisible());
    clickItem(modes(), 2);
    choose(control<QComboBox>("autoBind"), 5);
    ok();
    EXPECT_EQ(dialog_->m_settings.mode, "blend");
    EXPECT_EQ(dialog_->m_settings.autoBind, "num_8way");
    EXPECT_EQ(dialog_->m_settings.quickTurnAccel, "3.500");

    // With no mode marked OK does nothing.
    open(withController("P1L"));
    // A Ctrl-click on the only marked row deselects it, so no mode is marked and OK leaves the
    // dialog open.
    QTest::mouseClick(modes()->viewport(), Qt::LeftButton, Qt::ControlModifier,
                      modes()->visualItemRect(modes()->item(0)).center());
    ASSERT_TRUE(modes()->selectedItems().isEmpty());
    ok();
    EXPECT_TRUE(dialog_->isVisible());
}

// The key set chosen before switching to Mouse Move (index 1, "wasd") replaces "ijkl" even though
// the list is then hidden.
TEST_F(JoystickDialogTest, InMouseMoveModeTheKeySetStaysAsLastChosen) {
    JoystickSettings settings = withController("P1L");
    settings.autoBind = "ijkl";
    open(settings);
    choose(control<QComboBox>("autoBind"), 1);
    clickItem(modes(), 3);
    ok();
    EXPECT_EQ(dialog_->m_settings.mode, "mouse_move");
    EXPECT_EQ(dialog_->m_settings.autoBind, "wasd");
}

// Rows are expected to show three decimals; an arrow step moves the value by 0.005. deadZone,
// speed, exponent and quickTurnDeadZone stay within 0 to 1 or at 0 and above, while the two
// multipliers may go negative (0.002 - 0.005 = -0.003). Text that is not a number becomes 0.000.
TEST_F(JoystickDialogTest, NumberBoxesStepClampAndReformat) {
    const struct {
        const char* box;  // "deadZone" of the dialog, else of the panel
        const char* start;
        bool typing;
        const char* input;  // typed text, or "up"/"down"
        const char* shown;
    } cases[] = {
        {"deadZone", "0.998", false, "up", "1.000"},
        {"deadZone", "1.000", false, "up", "1.000"},
        {"deadZone", "0.05", true, "1.5", "1.000"},
        {"deadZone", "0.05", true, "-1", "0.000"},
        {"speed", "0.003", false, "down", "0.000"},
        {"horizontalMultiplier", "0.002", false, "down", "-0.003"},
        {"exponent", "1.75", true, "-2", "0.000"},
        {"verticalMultiplier", "1.00", true, "-2", "-2.000"},
        {"quickTurnDeadZone", "0.998", false, "up", "1.000"},
        {"quickTurnDeadZone", "0.5", true, "7", "1.000"},
        {"quickTurnSpeed", "1.75", true, "abc", "0.000"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.box) + " " + c.start + " " + c.input);
        JoystickSettings settings = withController("P1L");
        settings.mode = "mouse_move";
        // The chained assignment gives every field behind the boxes listed in the cases the same
        // starting text, so each row needs to set only one value.
        settings.deadZone = settings.exponent = settings.motionMultiplier = settings.horizSensitivity =
            settings.vertSensitivity = settings.quickTurnStart = settings.quickTurnMult = c.start;
        open(settings);
        RuledNumberBox* box = std::string(c.box) == "deadZone" ? control<RuledNumberBox>("deadZone") : panelBox(c.box);
        if (c.typing) {
            typeAndLeave(box, QString::fromLatin1(c.input));
        } else {
            step(box, std::string(c.input) == "up");
        }
        EXPECT_EQ(text(box), c.shown);
    }
}

// Arrow steps count without any typing: speed goes from 6 to 6.005 and the quick-turn dead zone
// from 0 to 0.005. Enter in a number box accepts the whole dialog with the typed 0.250, and the
// untouched exponent keeps its default text "1.75".
TEST_F(JoystickDialogTest, OkTakesEveryBoxAsItStandsAlsoArrowStepsAndEnter) {
    JoystickSettings settings = withController("P1L");
    settings.mode = "mouse_move";
    open(settings);
    step(panelBox("speed"), true);
    step(panelBox("quickTurnDeadZone"), true);
    click(qttest::child<QCheckBox>(panel(), "allowConditions"));
    // A value typed and confirmed with Enter closes the dialog with it.
    typeInto(control<RuledNumberBox>("deadZone"), "0.25");
    QTest::keyClick(control<RuledNumberBox>("deadZone"), Qt::Key_Return);
    EXPECT_EQ(dialog_->result(), QDialog::Accepted);
    EXPECT_EQ(dialog_->m_settings.deadZone, "0.250");
    EXPECT_EQ(dialog_->m_settings.motionMultiplier, "6.005");
    EXPECT_EQ(dialog_->m_settings.quickTurnStart, "0.005");
    EXPECT_EQ(dialog_->m_settings.allowTestConditions, "true");
    EXPECT_EQ(dialog_->m_settings.exponent, "1.75");

    // The keypad Enter accepts as well, and the typed -3 is clamped to 0.000 before it is taken.
    open(settings);
    typeInto(panelBox("exponent"), "-3");
    QTest::keyClick(panelBox("exponent"), Qt::Key_Enter);
    EXPECT_EQ(dialog_->result(), QDialog::Accepted);
    EXPECT_EQ(dialog_->m_settings.exponent, "0.000");
}

// Cancel rejects the dialog, and m_settings keeps exactly what was passed in, even though the name
// box was changed.
TEST_F(JoystickDialogTest, CancelHandsNothingBack) {
    const JoystickSettings settings = withController("P2L");
    open(settings);
    control<QLineEdit>("name")->setText("changed");
    click(control<QPushButton>("cancel"));
    EXPECT_EQ(dialog_->result(), QDialog::Rejected);
    EXPECT_EQ(dialog_->m_settings, settings);
}

}  // namespace
