// The binding dialog on its own: F1 opens the binding topic at the anchor of
// the control with the focus; Cancel leaves its texts as they were.
#include <gtest/gtest.h>

#include "editor/dialogs/CGUIBinding.h"
#include "tests/editor_dialogs/FakeEditorContext.h"
#include "tests/qt_support/ModalDialogs.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace dialogtest {
namespace {

using velkaro::editor::CGUIBinding;

TEST(BindingDialog, F1OpensTheAnchorOfTheFocusedControl) {
    FakeEditorContext context;
    // The dialog is built on the services only and shown without exec, so F1 is tried without a
    // modal loop.
    CGUIBinding dialog(context.services(), nullptr);
    dialog.show();
    const std::pair<const char*, const char*> cases[] = {
        {"toggle", "ZVK_File_Binding.htm#Toggle"},
        {"hidden", "ZVK_File_Binding.htm#Hidden"},
        {"startDisabled", "ZVK_File_Binding.htm#StartDisabled"},
        {"nameBox", "ZVK_File_Binding.htm#Name"},
        {"ok", "ZVK_File_Binding.htm"},
    };
    for (const auto& [control, topic] : cases) {
        QWidget* focus = qttest::child<QWidget>(&dialog, control);
        focus->setFocus();
        QTest::keyClick(focus, Qt::Key_F1);
        EXPECT_EQ(context.services().helpRequests().last().toStdString(), topic) << control;
    }
    // F1 on any of the controls leaves the dialog open.
    EXPECT_TRUE(dialog.isVisible());
}

TEST(BindingDialog, CancelKeepsTheTextsAsTheyWere) {
    FakeEditorContext context;
    CGUIBinding dialog(context.services(), nullptr);
    // The texts are set directly on the dialog before exec.
    dialog.m_name = QStringLiteral("Jump");
    dialog.m_toggle = QStringLiteral("true");
    qttest::onNextModal([](QWidget* shown) {
        auto* name = qttest::child<QLineEdit>(shown, "nameBox");
        name->selectAll();
        QTest::keyClicks(name, "Other");
        // Renames the text and clicks the toggle box before cancelling.
        QTest::mouseClick(qttest::child<QCheckBox>(shown, "toggle"), Qt::LeftButton);
        QTest::mouseClick(qttest::child<QPushButton>(shown, "cancel"), Qt::LeftButton);
    });
    // Cancel rejects the dialog, and the getters still give the texts set before exec. The hidden
    // text, never set, reads "false".
    EXPECT_EQ(dialog.exec(), QDialog::Rejected);
    EXPECT_EQ(dialog.GetName(), "Jump");
    EXPECT_EQ(dialog.GetToggle(), "true");
    EXPECT_EQ(dialog.GetHidden(), "false");
}

}  // namespace
}  // namespace dialogtest
