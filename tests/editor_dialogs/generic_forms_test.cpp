// Kinds without a dialog of their own are edited in the generic forms: one
// box per own text, the controller as two lists, the shared settings panel;
// OK writes every text back, Cancel nothing; a registered dialog takes the
// place of the form.
#include <gtest/gtest.h>

#include "editor/dialogs/ActionSettings.h"
#include "editor/dialogs/CUIAction.h"
#include "editor/dialogs/DialogFactory.h"
#include "editor/model/Conditions.h"
#include "editor/model/GridActions.h"
#include "editor/model/TextActions.h"
#include "tests/editor_dialogs/BaseDialogDriving.h"
#include "tests/editor_dialogs/FakeEditorContext.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

namespace dialogtest {
namespace {

using namespace velkaro::editor;

// A form box for one of the model's own texts is named "text_" followed by that text's key, so
// "chat_key" becomes "text_chat_key".
QLineEdit* textBox(QWidget* dialog, const char* name) {
    return qttest::child<QLineEdit>(dialog, (std::string("text_") + name).c_str());
}

// Focusing the box and selecting all of it first means the typed keys replace the old text instead
// of being appended, as when a user retypes a box.
void retype(QLineEdit* box, const QString& text) {
    box->setFocus();
    box->selectAll();
    QTest::keyClicks(box, text);
}

class GenericFormTest : public testing::Test {
protected:
    // Has the factory open a dialog for the model and runs the driver on it while it is modal,
    // returning what the factory returns: true after OK and false after Cancel in these tests.
    // Whether Model derives from CZVKAction chooses editAction or editCondition at compile time.
    template <class Model>
    bool edit(Model& model, std::function<void(QWidget*)> driver, bool isNew = false) {
        return driveModal(std::move(driver), [&] {
            if constexpr (std::is_base_of_v<CZVKAction, Model>) {
                return factory_.editAction(context_, nullptr, model, isNew);
            } else {
                return factory_.editCondition(context_, nullptr, model, isNew);
            }
        });
    }

    FakeEditorContext context_;
    DialogFactory factory_;  // nothing registered: every kind gets the form
};

// The chat key and delay are set on the model beforehand, which shows that both the action's own
// texts and the shared settings are read into the form; own texts are reached through their
// "text_" boxes, shared ones such as "autoOff" by their field names.
TEST_F(GenericFormTest, AnActionsOwnTextsAndSharedSettingsAreEdited) {
    TypeStringAction typing;
    typing.setChatKey("t");
    typing.setDelayOn("20");
    ASSERT_TRUE(edit(typing, [](QWidget* dialog) {
        EXPECT_EQ(dialog->windowTitle(), "Type String Action");
        EXPECT_EQ(textBox(dialog, "chat_key")->text(), "t");
        EXPECT_EQ(field(dialog, "delayOn")->text(), "20");
        retype(textBox(dialog, "string"), "gg <wp>");
        retype(textBox(dialog, "interval"), "35");
        typeAndLeave(dialog, "autoOff", "500");
        click(dialog, "ok");
    }));
    // The chat key and delay, which the driver never touched, come back unchanged after OK, next
    // to the retyped texts.
    EXPECT_EQ(typing.getString(), "gg <wp>");
    EXPECT_EQ(typing.getInterval(), "35");
    EXPECT_EQ(typing.getChatKey(), "t");
    EXPECT_EQ(typing.getAutoOff(), "500");
    EXPECT_EQ(typing.getDelayOn(), "20");

    // Cancel returns false, and the string keeps the value written by the previous OK.
    ASSERT_FALSE(edit(typing, [](QWidget* dialog) {
        retype(textBox(dialog, "string"), "changed");
        click(dialog, "cancel");
    }));
    EXPECT_EQ(typing.getString(), "gg <wp>");
}

// PrintMousePosAction has no texts of its own, so the form shows only a note, and Enter accepts
// it.
TEST_F(GenericFormTest, KindsWithoutTextsAndGridsSayWhatTheyKeep) {
    PrintMousePosAction print;
    ASSERT_TRUE(edit(print, [](QWidget* dialog) {
        EXPECT_EQ(qttest::child<QLabel>(dialog, "formNote")->text(), "This action has no settings of its own.");
        QTest::keyClick(dialog, Qt::Key_Return);  // no own texts: Enter is OK
    }));

    ActionGridAction grid;
    // The cell actions get no boxes; the note reports their count (2 here), and both are still in
    // the list after OK, next to the new grid size.
    grid.setActionList({new KeyPressAction(), new KeyPressAction()});
    ASSERT_TRUE(edit(grid, [](QWidget* dialog) {
        EXPECT_TRUE(qttest::child<QLabel>(dialog, "formNote")->text().endsWith("Its 2 cell actions are kept as they are."));
        retype(textBox(dialog, "num_cols"), "2");
        retype(textBox(dialog, "num_rows"), "1");
        click(dialog, "ok");
    }));
    EXPECT_EQ(grid.getNumCols(), "2");
    EXPECT_EQ(grid.getNumRows(), "1");
    EXPECT_EQ(grid.getActionList().size(), 2u);
}

// "P2R" is split into Player 2 and Right; choosing hand index 0 gives "P2L" on OK, and filter
// index 2 is written as "on_rise".
TEST_F(GenericFormTest, AConditionsControllerWhichAndOwnTextsAreEdited) {
    PointGestureCondition point;
    point.setController("P2R");
    point.setWhich("bumper");
    ASSERT_TRUE(edit(point, [](QWidget* dialog) {
        EXPECT_EQ(dialog->windowTitle(), "Point Gesture Condition");
        EXPECT_EQ(qttest::child<QComboBox>(dialog, "player")->currentText(), "Player 2");
        EXPECT_EQ(qttest::child<QComboBox>(dialog, "hand")->currentText(), "Right");
        EXPECT_EQ(qttest::child<QLineEdit>(dialog, "text_which")->text(), "bumper");
        qttest::child<QComboBox>(dialog, "hand")->setCurrentIndex(0);
        retype(textBox(dialog, "direction"), "left");
        retype(textBox(dialog, "button_controller"), "P2L");
        qttest::child<QComboBox>(dialog, "filter")->setCurrentIndex(2);
        click(dialog, "ok");
    }));
    EXPECT_EQ(point.getController(), "P2L");
    EXPECT_EQ(point.getDirection(), "left");
    EXPECT_EQ(point.getButtonController(), "P2L");
    EXPECT_EQ(point.getWhich(), "bumper");
    EXPECT_EQ(point.getFilter(), "on_rise");

    ButtonCondition button;  // a controller text of no known form shows Player 1, Left
    button.setController("p1r");
    // Upper-case "TRUE" does not check the box, so OK writes it back as "false"; the unknown
    // controller "p1r" comes back as "P1L".
    button.setExclusiveHold("TRUE");
    ASSERT_TRUE(edit(button, [](QWidget* dialog) {
        EXPECT_EQ(qttest::child<QComboBox>(dialog, "player")->currentText(), "Player 1");
        EXPECT_EQ(qttest::child<QComboBox>(dialog, "hand")->currentText(), "Left");
        EXPECT_FALSE(box(dialog, "exclusiveHold")->isChecked());
        click(dialog, "ok");
    }));
    EXPECT_EQ(button.getController(), "P1L");
    EXPECT_EQ(button.getExclusiveHold(), "false");

    MouseEnabledCondition mouse;
    // MouseEnabledCondition has no controller lists; F1 pressed while OK has focus asks for this
    // kind's own help page, not for the general conditions page given to CUICondition.
    ASSERT_TRUE(edit(mouse, [this](QWidget* dialog) {
        EXPECT_EQ(dialog->findChild<QComboBox*>("player"), nullptr);
        qttest::child<QWidget>(dialog, "ok")->setFocus();
        QTest::keyClick(dialog, Qt::Key_F1);
        EXPECT_EQ(context_.services().helpRequests().last().toStdString(), "ZVK_File_Conditions_MouseEnabled.htm");
        click(dialog, "ok");
    }));
}

// A registered dialog, to see that it takes the form's place.
class PrintDialog : public CUIAction {
public:
    // readFrom and writeTo do nothing here, so the disableTime of 250 that reaches the model in
    // the test below comes from the shared settings, not from this class.
    PrintDialog(EditorContext& context, QWidget* parent)
        : CUIAction(context, parent, QStringLiteral("Print Mouse Position Action"),
                    QStringLiteral("ZVK_File_Actions_PrintMousePos.htm")) {}
    void readFrom(const PrintMousePosAction&) {}
    void writeTo(PrintMousePosAction&) const {}
};

TEST_F(GenericFormTest, ARegisteredDialogTakesTheFormsPlace) {
    PrintMousePosAction print;
    // hasDialogFor turns true only once the dialog class has been registered for the kind.
    EXPECT_FALSE(factory_.hasDialogFor(print));
    factory_.addActionDialog<PrintMousePosAction, PrintDialog>();
    EXPECT_TRUE(factory_.hasDialogFor(print));
    ASSERT_TRUE(edit(print, [](QWidget* dialog) {
        // The dynamic_cast confirms that the registered class is the one shown, not the generic
        // form.
        EXPECT_NE(dynamic_cast<PrintDialog*>(dialog), nullptr);
        typeAndLeave(dialog, "disableTime", "250");
        click(dialog, "ok");
    }));
    EXPECT_EQ(print.getDisableTime(), "250");
}

}  // namespace
}  // namespace dialogtest
