// The New Action and New Condition pickers: their names, order, first
// choice and descriptions, a caller's short list, the chosen name after OK,
// and F1 by the chosen type; every type makes its model class.
#include <gtest/gtest.h>

#include "editor/dialogs/ActionTypes.h"
#include "editor/dialogs/CNewActionDlg.h"
#include "editor/dialogs/CNewConditionDlg.h"
#include "editor/dialogs/ConditionTypes.h"
#include "editor/model/CZVKAction.h"
#include "editor/model/CZVKCondition.h"
#include "editor/model/GridActions.h"
#include "tests/editor_dialogs/FakeEditorContext.h"
#include "tests/qt_support/ModalDialogs.h"

#include <QComboBox>
#include <QPlainTextEdit>
#include <QTest>

namespace dialogtest {
namespace {

using namespace velkaro::editor;

QStringList names(const QComboBox* box) {
    QStringList shown;
    for (int i = 0; i < box->count(); ++i) shown << box->itemText(i);
    return shown;
}

QString description(const QDialog& dialog) {
    return qttest::child<QPlainTextEdit>(const_cast<QDialog*>(&dialog), "description")->toPlainText();
}

class PickerTest : public testing::Test {
protected:
    FakeEditorContext context_;
};

// Expects 32 action types in case-insensitive sorted order, with "Key" at index 16 and chosen on
// opening, so the description shown at first is Key's.
TEST_F(PickerTest, NewActionShowsEveryTypeSortedWithKeyChosen) {
    CNewActionDlg picker(context_.services(), nullptr);
    picker.show();
    const QStringList shown = names(picker.typeBox());
    // ASSERT rather than EXPECT, because the order and index checks below only mean something on
    // the full list.
    ASSERT_EQ(shown.size(), 32);
    QStringList sorted = shown;
    // Comparing the shown list with its own sorted copy proves the order without spelling out all
    // 32 names.
    sorted.sort(Qt::CaseInsensitive);
    EXPECT_EQ(shown, sorted);
    EXPECT_EQ(shown.indexOf("Key"), 16);
    EXPECT_EQ(picker.typeBox()->currentText(), "Key");
    EXPECT_EQ(picker.GetTypeName(), "Key");
    EXPECT_TRUE(description(picker).startsWith("A Key action will press a windows virtual key"));
    EXPECT_TRUE(description(picker).endsWith("\n\nPress F1 for more informtation."));
}

// Visits every action type through the combo and reads the description that follows each choice.
TEST_F(PickerTest, EveryDescriptionEndsWithItsClosingLine) {
    CNewActionDlg actions(context_.services(), nullptr);
    actions.show();
    for (int i = 0; i < actions.typeBox()->count(); ++i) {
        actions.typeBox()->setCurrentIndex(i);
        // Key's closing line is expected with a spelling one letter apart from the other actions'
        // closing line, so both texts are kept exactly as the dialog shows them.
        const bool key = actions.typeBox()->currentText() == "Key";
        EXPECT_TRUE(description(actions).endsWith(key ? "\n\nPress F1 for more informtation."
                                                      : "\n\nPress F1 for more information."))
            << actions.typeBox()->currentText().toStdString();
        // The closing line with its two newlines is 32 characters, so a size above 40 means each
        // type has at least nine characters of its own text before it.
        EXPECT_GT(description(actions).size(), 40);
    }
    CNewConditionDlg conditions(context_.services(), nullptr);
    conditions.show();
    // The condition picker opens on "Button Press" at index 1, not on its first item.
    EXPECT_EQ(conditions.typeBox()->currentText(), "Button Press");
    EXPECT_EQ(conditions.typeBox()->currentIndex(), 1);
    ASSERT_EQ(conditions.typeBox()->count(), 11);
    // Every condition description ends with the same closing line as Key's.
    for (int i = 0; i < conditions.typeBox()->count(); ++i) {
        conditions.typeBox()->setCurrentIndex(i);
        EXPECT_TRUE(description(conditions).endsWith("\n\nPress F1 for more informtation."));
    }
}

// A caller fills m_typeList before show(); the picker sorts it, and the chosen name is the first
// after sorting ("Key"), not the first given ("Type String").
TEST_F(PickerTest, ACallersListIsShownSortedWithItsFirstNameChosen) {
    CNewActionDlg picker(context_.services(), nullptr);
    picker.m_typeList = {"Type String", "Mouse Wheel", "Key", "Mouse Button"};
    picker.show();
    EXPECT_EQ(names(picker.typeBox()), (QStringList{"Key", "Mouse Button", "Mouse Wheel", "Type String"}));
    EXPECT_EQ(picker.GetTypeName(), "Key");
}

TEST_F(PickerTest, OkReturnsTheShownNameAndF1OpensItsTopic) {
    // Each display name is paired with its help topic, because the topic is not always made from
    // the name: "Center Mouse" opens ZVK_File_Actions_Mouse_SetOrigin.htm.
    const struct {
        const char* type;
        const char* topic;
    } cases[] = {
        {"Spin View", "ZVK_File_Actions_SpinView.htm"},
        {"Syncronize Relative Cursor", "ZVK_File_Actions_SyncronizeRelativeCursor.htm"},
        {"Center Mouse", "ZVK_File_Actions_Mouse_SetOrigin.htm"},
        {"Freelook Blend", "ZVK_File_Actions_ForceFreelookBlend.htm"},
        {"Key Grid", "ZVK_File_Actions_KeyGrid.htm"},
    };
    for (const auto& c : cases) {
        // A fresh picker for each case, so the chosen name and help request come from that case
        // alone.
        CNewActionDlg picker(context_.services(), nullptr);
        // Registered before exec(), because exec() blocks until the dialog closes; the callback
        // drives the shown modal dialog by keyboard.
        qttest::onNextModal([&](QWidget* dialog) {
            auto* box = qttest::child<QComboBox>(dialog, "typeBox");
            box->setFocus();
            // findText matches the whole text exactly, and EXPECT_GE reports a name the picker
            // does not list.
            const int wanted = box->findText(c.type);
            EXPECT_GE(wanted, 0);
            while (box->currentIndex() < wanted) QTest::keyClick(box, Qt::Key_Down);
            while (box->currentIndex() > wanted) QTest::keyClick(box, Qt::Key_Up);
            // F1 goes to the combo after the arrow keys have moved it, so the help request is for
            // the chosen type, and Return then accepts.
            QTest::keyClick(box, Qt::Key_F1);
            QTest::keyClick(box, Qt::Key_Return);
        });
        ASSERT_EQ(picker.exec(), QDialog::Accepted);
        EXPECT_EQ(picker.GetTypeName(), c.type);
        // last() is the request made by this case's F1, since the services keep earlier cases'
        // requests.
        EXPECT_EQ(context_.services().helpRequests().last().toStdString(), c.topic);
    }

    // Without moving, F1 asks for the first choice's topic, and Escape still rejects after help
    // was opened.
    CNewConditionDlg conditions(context_.services(), nullptr);
    qttest::onNextModal([](QWidget* dialog) {
        QTest::keyClick(qttest::child<QComboBox>(dialog, "typeBox"), Qt::Key_F1);
        QTest::keyClick(dialog, Qt::Key_Escape);
    });
    EXPECT_EQ(conditions.exec(), QDialog::Rejected);
    EXPECT_EQ(context_.services().helpRequests().last().toStdString(), "ZVK_File_Conditions_Button_Press.htm");
}

// Each table entry must create an object of its own model class and be found again by its display
// name and by the object.
TEST(TypeTables, EveryTypeMakesItsModelClassAndIsFoundAgain) {
    for (const ActionType& type : actionTypes()) {
        const std::unique_ptr<CZVKAction> made = type.create();
        ASSERT_NE(made, nullptr) << type.displayName;
        // typeid on the dereferenced object gives its dynamic type, which is compared with the
        // type_info the entry points to.
        EXPECT_EQ(typeid(*made), *type.modelClass) << type.displayName;
        EXPECT_EQ(findActionType(type.displayName), &type);
        // "Key Grid" creates a model that is looked up under "Action Grid", so reverse lookup by
        // object expects that name for it alone.
        const std::string expected = std::string(type.displayName) == "Key Grid" ? "Action Grid" : type.displayName;
        EXPECT_EQ(actionTypeOf(*made)->displayName, expected);
    }
    for (const ConditionType& type : conditionTypes()) {
        const std::unique_ptr<CZVKCondition> made = type.create();
        EXPECT_EQ(typeid(*made), *type.modelClass) << type.displayName;
        EXPECT_EQ(conditionTypeOf(*made), &type);
    }
    // Lookup by name is case-sensitive: "key" and "Button press" find nothing.
    EXPECT_EQ(findActionType("key"), nullptr);
    EXPECT_EQ(findConditionType("Button press"), nullptr);
}

}  // namespace
}  // namespace dialogtest
