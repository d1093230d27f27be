// The name dialog's browse button: a file's full path, or the title of the
// next window the user brings to the front.
#include <gtest/gtest.h>

#include "editor/main/CNameDlg.h"
#include "editor/main/CZVKEditBrowseCtrl.h"
#include "editor/main/FakeEditorServices.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>

namespace {

using velkaro::editor::CNameDlg;
using velkaro::editor::CZVKEditBrowseCtrl;
using velkaro::editor::FakeEditorServices;

class NameDialogTest : public testing::Test {
protected:
    void show(CNameDlg& dialog) {
        dialog.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    }
    QLineEdit* edit(CNameDlg& dialog) { return dialog.nameBox()->edit(); }
    QToolButton* browse(CNameDlg& dialog) { return dialog.nameBox()->browseButton(); }

    FakeEditorServices services_;
};

TEST_F(NameDialogTest, StartsWithTheNameSelectedAndTheEnabledBoxOnlyWhenAsked) {
    CNameDlg plain(services_, nullptr);
    show(plain);
    EXPECT_EQ(plain.windowTitle(), "Name");
    EXPECT_EQ(edit(plain)->text(), "Group 1");
    EXPECT_EQ(edit(plain)->selectedText(), "Group 1");
    EXPECT_FALSE(plain.enabledBox()->isVisible());
    EXPECT_FALSE(browse(plain)->isVisible());
    plain.OnOK();
    EXPECT_EQ(plain.m_enabled, "");

    CNameDlg group(services_, nullptr);
    group.m_showEnabled = true;
    group.m_enabled = "true";
    group.m_name = "combat";
    show(group);
    EXPECT_TRUE(group.enabledBox()->isVisible());
    EXPECT_TRUE(group.enabledBox()->isChecked());
    group.enabledBox()->setChecked(false);
    group.OnOK();
    EXPECT_EQ(group.m_enabled, "false");
    EXPECT_EQ(group.m_name, "combat");
}

TEST_F(NameDialogTest, FileBrowsePutsTheChosenPathInTheBox) {
    CNameDlg dialog(services_, nullptr);
    dialog.m_filterDescription = "Executable Files";
    dialog.m_fileExtension = "exe";
    show(dialog);
    ASSERT_TRUE(browse(dialog)->isVisible());
    services_.chooseOpenFile("/home/user/.wine/drive_c/Games/run.exe");
    QTest::mouseClick(browse(dialog), Qt::LeftButton);
    EXPECT_EQ(edit(dialog)->text(), "/home/user/.wine/drive_c/Games/run.exe");
    ASSERT_EQ(services_.fileDialogs().size(), 1u);
    EXPECT_EQ(services_.fileDialogs()[0].request.filter, "*.exe (*.exe)");

    services_.chooseOpenFile(QString());  // cancelled: the box keeps its text
    QTest::mouseClick(browse(dialog), Qt::LeftButton);
    EXPECT_EQ(edit(dialog)->text(), "/home/user/.wine/drive_c/Games/run.exe");
}

TEST_F(NameDialogTest, TitlePickTakesTheNextWindowBroughtToTheFront) {
    services_.setForegroundTitle(QStringLiteral("Name"));
    CNameDlg dialog(services_, nullptr);
    dialog.m_pickWindowTitle = true;
    show(dialog);
    ASSERT_TRUE(browse(dialog)->isVisible());
    QTest::mouseClick(browse(dialog), Qt::LeftButton);
    EXPECT_TRUE(edit(dialog)->text().isEmpty());
    EXPECT_EQ(edit(dialog)->placeholderText(), CZVKEditBrowseCtrl::pickHint());
    EXPECT_FALSE(edit(dialog)->isEnabled());

    // Ticks with the dialog itself, or no titled window, in front pick nothing.
    dialog.nameBox()->OnTimer();
    services_.setForegroundTitle(QString());
    dialog.nameBox()->OnTimer();
    services_.setForegroundTitle(std::nullopt);
    dialog.nameBox()->OnTimer();
    EXPECT_TRUE(dialog.nameBox()->picking());

    services_.setForegroundTitle(QStringLiteral("Doom Eternal \u2014 Vulkan"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !dialog.nameBox()->picking(); }));
    EXPECT_EQ(edit(dialog)->text(), QStringLiteral("Doom Eternal \u2014 Vulkan"));
    EXPECT_TRUE(edit(dialog)->isEnabled());

    // Later windows do not change a pick.
    services_.setForegroundTitle(QStringLiteral("Terminal"));
    dialog.nameBox()->OnTimer();
    EXPECT_EQ(edit(dialog)->text(), QStringLiteral("Doom Eternal \u2014 Vulkan"));
}

TEST_F(NameDialogTest, OkDuringAPickStoresNothingRatherThanTheHint) {
    services_.setForegroundTitle(QStringLiteral("Name"));
    CNameDlg dialog(services_, nullptr);
    dialog.m_pickWindowTitle = true;
    show(dialog);
    QTest::mouseClick(browse(dialog), Qt::LeftButton);
    dialog.OnOK();
    EXPECT_EQ(dialog.m_name, "");
}

TEST_F(NameDialogTest, PickButtonIsHiddenWhereNoTitleCanBeRead) {
    services_.setForegroundTitleReadable(false);
    CNameDlg dialog(services_, nullptr);
    dialog.m_pickWindowTitle = true;
    show(dialog);
    EXPECT_FALSE(browse(dialog)->isVisible());
}

}  // namespace
