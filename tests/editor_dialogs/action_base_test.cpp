// The action dialog base through the dialog factory: the "Advanced Settings"
// panel shows an action's nine shared texts and stores them on OK, its
// Repeat box follows the repeat times (typed or stepped), texts from a file
// stay as they were until their box is left, Enter and Escape on the panel
// end nothing, F1 answers by control, and Cancel changes nothing.
#include <gtest/gtest.h>

#include "editor/dialogs/ActionSettings.h"
#include "editor/dialogs/CUIAction.h"
#include "editor/dialogs/DialogFactory.h"
#include "editor/model/TextActions.h"
#include "gui/ControlIdentity.h"
#include "gui/NumberTextField.h"
#include "tests/editor_dialogs/BaseDialogDriving.h"
#include "tests/editor_dialogs/FakeEditorContext.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace dialogtest {
namespace {

using namespace velkaro::editor;

// A dialog of one own text, as the action dialogs are written.
class WheelDialog : public CUIAction {
public:
    WheelDialog(EditorContext& context, QWidget* parent)
        : CUIAction(context, parent, QStringLiteral("Wheel"), QStringLiteral("ZVK_File_Actions_MouseWheel.htm")) {
        // The line edit is named "direction", the name the tests use to look it up, and given 1500
        // as its control number. It lives in ownArea, outside the shared panel.
        m_box = identify(new QLineEdit(ownArea()), "direction", 1500);
        (new QHBoxLayout(ownArea()))->addWidget(m_box);
    }
    // Holds the dialog's own value between readFrom, OnInitDialog and OnOK. The default "up" is
    // what a new action's dialog shows.
    std::string direction = "up";
    void readFrom(const MouseWheelAction& action) { direction = action.getDirection(); }
    void writeTo(MouseWheelAction& action) const { action.setDirection(direction); }

protected:
    void OnInitDialog() override {
        CUIAction::OnInitDialog();
        // The base sets up its panel first; then the own box shows direction.
        m_box->setText(QString::fromStdString(direction));
    }
    void OnOK() override {
        // Copies the box back before the base's OK handling, so direction already holds the typed
        // text when OK is processed.
        direction = m_box->text().toStdString();
        CUIAction::OnOK();
    }

private:
    QLineEdit* m_box;
};

class ActionBaseTest : public testing::Test {
protected:
    // Registers WheelDialog for MouseWheelAction, so that editAction on action_ opens it.
    ActionBaseTest() { factory_.addActionDialog<MouseWheelAction, WheelDialog>(); }

    // Edits the action through the factory; the driver works the dialog.
    bool edit(std::function<void(QWidget*)> driver, bool isNew = false) {
        // The return value tells whether the dialog ended with OK; isNew goes to the factory
        // unchanged.
        return driveModal(std::move(driver), [&] { return factory_.editAction(context_, nullptr, action_, isNew); });
    }
    // Reads the shared texts back from the action after the dialog has closed.
    ActionSettings stored() const { return ActionSettings::of(action_); }

    FakeEditorContext context_;
    DialogFactory factory_;
    MouseWheelAction action_;
};

// A repeating action with no times shows 50 in both time boxes; its Repeat box is ticked but
// disabled, and OK stores 50 for both.
TEST_F(ActionBaseTest, ARepeatingActionWithoutTimesShowsAndStores50) {
    action_.setRepeat("true");
    ASSERT_TRUE(edit([](QWidget* dialog) {
        EXPECT_EQ(field(dialog, "repeatOn")->text(), "50");
        EXPECT_EQ(field(dialog, "repeatOff")->text(), "50");
        EXPECT_TRUE(box(dialog, "repeat")->isChecked());
        EXPECT_FALSE(box(dialog, "repeat")->isEnabled());
        click(dialog, "ok");
    }));
    EXPECT_EQ(stored().repeat, "true");
    EXPECT_EQ(stored().repeatOnDuration, "50");
    EXPECT_EQ(stored().repeatOffDuration, "50");

    // A second pass: repeat "false" with both times 0 shows 0, leaves Repeat unticked and stays
    // "false".
    action_.setRepeat("false");
    action_.setRepeatOnDuration("0");
    action_.setRepeatOffDuration("0");
    ASSERT_TRUE(edit([](QWidget* dialog) {
        EXPECT_EQ(field(dialog, "repeatOn")->text(), "0");
        EXPECT_FALSE(box(dialog, "repeat")->isChecked());
        click(dialog, "ok");
    }));
    EXPECT_EQ(stored().repeat, "false");
}

// Typing 30 ticks Repeat and typing 0 unticks it. Up from 0 gives 1 and ticks it; two Downs stop
// at 0 and untick it; two Ups leave 2. The result is repeatOn 0, repeatOff 2 and repeat "true".
TEST_F(ActionBaseTest, TheRepeatBoxFollowsTypedAndSteppedTimes) {
    ASSERT_TRUE(edit([](QWidget* dialog) {
        typeAndLeave(dialog, "repeatOn", "30");
        EXPECT_TRUE(box(dialog, "repeat")->isChecked());
        typeAndLeave(dialog, "repeatOn", "0");
        EXPECT_FALSE(box(dialog, "repeat")->isChecked());

        NumberTextField* off = field(dialog, "repeatOff");
        off->setFocus();
        QTest::keyClick(off, Qt::Key_Up);  // the arrows, without leaving the box
        EXPECT_EQ(off->text(), "1");
        EXPECT_TRUE(box(dialog, "repeat")->isChecked());
        QTest::keyClick(off, Qt::Key_Down);
        QTest::keyClick(off, Qt::Key_Down);  // never below 0
        EXPECT_EQ(off->text(), "0");
        EXPECT_FALSE(box(dialog, "repeat")->isChecked());
        QTest::keyClick(off, Qt::Key_Up);
        QTest::keyClick(off, Qt::Key_Up);
        click(dialog, "ok");
    }));
    EXPECT_EQ(stored().repeat, "true");
    EXPECT_EQ(stored().repeatOnDuration, "0");
    EXPECT_EQ(stored().repeatOffDuration, "2");
}

TEST_F(ActionBaseTest, FlagsAreExactAndFileTextsStayUntilTheirBoxIsLeft) {
    // "TRUE" and "1" are not exactly "true", so both boxes show unticked and OK stores "false".
    action_.setOnOnly("TRUE");
    action_.setOffOnly("1");
    action_.setDelayOn("abc");
    action_.setDelayOff("xyz");
    ASSERT_TRUE(edit([](QWidget* dialog) {
        EXPECT_FALSE(box(dialog, "onOnly")->isChecked());
        EXPECT_FALSE(box(dialog, "offOnly")->isChecked());
        // "abc" is never focused and left, so it is shown and stored as it was; delayOff is left
        // once and becomes "0".
        EXPECT_EQ(field(dialog, "delayOn")->text(), "abc");
        field(dialog, "delayOff")->setFocus();
        leave(dialog);
        EXPECT_EQ(field(dialog, "delayOff")->text(), "0");
        click(dialog, "ok");
    }));
    EXPECT_EQ(stored().onOnly, "false");
    EXPECT_EQ(stored().offOnly, "false");
    EXPECT_EQ(stored().delayOn, "abc");
    EXPECT_EQ(stored().delayOff, "0");
}

TEST_F(ActionBaseTest, TimeBoxesTakeDigitsOnlyAndEveryTextIsStored) {
    ASSERT_TRUE(edit([](QWidget* dialog) {
        // Only the digits of "a5b0" are kept, so delayOn is stored as "50". A non-zero repeatOn of
        // 40 makes repeat "true".
        typeAndLeave(dialog, "delayOn", "a5b0");
        typeAndLeave(dialog, "delayOff", "70");
        typeAndLeave(dialog, "disableTime", "900");
        typeAndLeave(dialog, "autoOff", "1500");
        typeAndLeave(dialog, "repeatOn", "40");
        QTest::mouseClick(box(dialog, "onOnly"), Qt::LeftButton);
        QTest::mouseClick(box(dialog, "offOnly"), Qt::LeftButton);
        auto* own = qttest::child<QLineEdit>(dialog, "direction");
        own->selectAll();
        QTest::keyClicks(own, "down");
        click(dialog, "ok");
    }));
    ActionSettings expected;
    expected.onOnly = "true";
    expected.offOnly = "true";
    expected.delayOn = "50";
    expected.delayOff = "70";
    expected.disableTime = "900";
    expected.autoOff = "1500";
    expected.repeatOnDuration = "40";
    expected.repeat = "true";
    EXPECT_EQ(stored(), expected);
    EXPECT_EQ(action_.getDirection(), "down");
}

// Return, Enter and Escape on three panel controls keep the dialog open. Escape in the own box
// rejects it, so the typed "zz" and the autoOff value 77 are dropped: direction stays "up" and the
// settings stay at their defaults.
TEST_F(ActionBaseTest, EnterAndEscapeOnThePanelEndNothing) {
    action_.setDirection("up");
    ASSERT_FALSE(edit([](QWidget* dialog) {
        for (const char* control : {"delayOn", "repeatOff", "onOnly"}) {
            QWidget* focus = qttest::child<QWidget>(dialog, control);
            focus->setFocus();
            for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape}) {
                QTest::keyClick(focus, key);
                EXPECT_TRUE(dialog->isVisible()) << control;
            }
        }
        auto* own = qttest::child<QLineEdit>(dialog, "direction");
        own->setFocus();
        QTest::keyClick(own, Qt::Key_Return);  // a dialog with own settings: Enter ends nothing
        EXPECT_TRUE(dialog->isVisible());
        QTest::keyClicks(own, "zz");
        typeAndLeave(dialog, "autoOff", "77");
        own->setFocus();
        QTest::keyClick(own, Qt::Key_Escape);  // outside the panel Escape cancels
        EXPECT_FALSE(dialog->isVisible());
    }));
    EXPECT_EQ(action_.getDirection(), "up");
    EXPECT_EQ(stored(), ActionSettings());
}

// F1 on a panel control opens the common topic at that control's anchor. On the own box or on OK,
// it opens the dialog's own topic.
TEST_F(ActionBaseTest, F1AnswersForThePanelFirstThenForTheDialog) {
    ASSERT_FALSE(edit([this](QWidget* dialog) {
        const std::pair<const char*, const char*> cases[] = {
            {"repeatOn", "ZVK_File_Actions_Common.htm#RepeatOn"},
            {"disableTime", "ZVK_File_Actions_Common.htm#DisableTime"},
            {"offOnly", "ZVK_File_Actions_Common.htm#OffOnly"},
            {"direction", "ZVK_File_Actions_MouseWheel.htm"},
            {"ok", "ZVK_File_Actions_MouseWheel.htm"},
        };
        for (const auto& [control, topic] : cases) {
            QWidget* focus = qttest::child<QWidget>(dialog, control);
            focus->setFocus();
            QTest::keyClick(focus, Qt::Key_F1);
            // The last help request is the one made by this F1 key.
            EXPECT_EQ(context_.services().helpRequests().last().toStdString(), topic) << control;
        }
        click(dialog, "cancel");
    }));
}

// With isNew set, the action's values are ignored. The dialog shows "up" and 0, and OK stores
// those defaults over "down" and 300.
TEST_F(ActionBaseTest, ANewActionsDialogOpensWithItsOwnDefaults) {
    action_.setDirection("down");
    action_.setDelayOn("300");
    ASSERT_TRUE(edit(
        [](QWidget* dialog) {
            EXPECT_EQ(qttest::child<QLineEdit>(dialog, "direction")->text(), "up");
            EXPECT_EQ(field(dialog, "delayOn")->text(), "0");
            click(dialog, "ok");
        },
        true));
    EXPECT_EQ(action_.getDirection(), "up");
    EXPECT_EQ(stored(), ActionSettings());
}

}  // namespace
}  // namespace dialogtest
