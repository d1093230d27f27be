// The name dialog's browse button: a file's full path, or the title of the
// next window the user brings to the front.
#include <gtest/gtest.h>

#include "editor/main/CNameDlg.h"
#include "editor/main/CZVKEditBrowseCtrl.h"
#include "editor/main/FakeEditorServices.h"
#include "editor/main/QtEditorServices.h"
#include "gui/FakeHelpService.h"
#include "tests/qt_support/ModalDialogs.h"
#include "tests/support/TempFolder.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QFileDialog>
#include <QLineEdit>
#include <QListView>
#include <QTest>
#include <QToolButton>

namespace {

using velkaro::editor::CNameDlg;
using velkaro::editor::CZVKEditBrowseCtrl;
using velkaro::editor::FakeEditorServices;
using velkaro::editor::QtEditorServices;

// Every test gets a fresh FakeEditorServices. Scripted answers such as chooseOpenFile and
// setForegroundTitle must be given before the click that asks for them.
class NameDialogTest : public testing::Test {
protected:
    // Waits until the dialog is exposed, so the visibility checks and simulated clicks that follow
    // reach a mapped window. A failed ASSERT here ends only this helper, not the calling test.
    void show(CNameDlg& dialog) {
        dialog.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    }
    QLineEdit* edit(CNameDlg& dialog) { return dialog.nameBox()->edit(); }
    QToolButton* browse(CNameDlg& dialog) { return dialog.nameBox()->browseButton(); }

    // Shared by every dialog built in one test, so a later dialog sees the answers scripted for an
    // earlier one.
    FakeEditorServices services_;
};

// The first dialog is left at its defaults and the second sets its fields before show(). With the
// defaults, the name is all selected, neither the enabled box nor the browse button shows, and OK
// leaves m_enabled empty. With m_showEnabled set, m_enabled "true" checks the box, and unchecking
// it makes OK store "false" while keeping the given name.
TEST_F(NameDialogTest, StartsWithTheNameSelectedAndTheEnabledBoxOnlyWhenAsked) {
    CNameDlg plain(services_, nullptr);
    show(plain);
    EXPECT_EQ(plain.windowTitle(), "Name");
    EXPECT_EQ(edit(plain)->text(), "Group 1");
    EXPECT_EQ(edit(plain)->selectedText(), "Group 1");
    EXPECT_FALSE(plain.enabledBox()->isVisible());
    EXPECT_FALSE(browse(plain)->isVisible());
    // OnOK is called directly; it copies the widgets' state into the public fields without a click
    // on an OK button.
    plain.OnOK();
    EXPECT_EQ(plain.m_enabled, "");

    CNameDlg group(services_, nullptr);
    // These fields are set before show(), and the checks after it expect them to be in effect.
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

// A file extension makes the browse button appear. The filter sent to the services is built from
// the extension, "exe" giving "*.exe (*.exe);;All Files (*)", and m_filterDescription does not
// appear in it.
TEST_F(NameDialogTest, FileBrowsePutsTheChosenPathInTheBox) {
    CNameDlg dialog(services_, nullptr);
    dialog.m_filterDescription = "Executable Files";
    dialog.m_fileExtension = "exe";
    show(dialog);
    ASSERT_TRUE(browse(dialog)->isVisible());
    // The fake hands this path back as the user's choice for the next open-file request.
    services_.chooseOpenFile("/home/user/.wine/drive_c/Games/run.exe");
    QTest::mouseClick(browse(dialog), Qt::LeftButton);
    EXPECT_EQ(edit(dialog)->text(), "/home/user/.wine/drive_c/Games/run.exe");
    ASSERT_EQ(services_.fileDialogs().size(), 1u);
    EXPECT_EQ(services_.fileDialogs()[0].request.filter, "*.exe (*.exe);;All Files (*)");

    // A null QString is the fake's way of saying the dialog was cancelled.
    services_.chooseOpenFile(QString());  // cancelled: the box keeps its text
    QTest::mouseClick(browse(dialog), Qt::LeftButton);
    EXPECT_EQ(edit(dialog)->text(), "/home/user/.wine/drive_c/Games/run.exe");
}

// The real file dialog of the executable's browse button: Windows programs
// (run through Wine or Proton) first, and every file on a second choice, so
// that a native program, which has no extension, can be picked.
TEST_F(NameDialogTest, ExecutableBrowseListsProgramsWithoutAnExtensionToo) {
    // Two files in a private folder: one with the extension the first filter shows, and one
    // without any extension.
    const velkarotest::TempFolder programs("velkaro-programs");
    programs.write("run.exe", "MZ");
    programs.write("native_game", "#!/bin/sh\n");
    const QString folder = QString::fromStdString(programs.path());
    FakeHelpService help;
    // Real services with a null window system, so the browse button opens an actual QFileDialog.
    QtEditorServices realServices(help, nullptr);
    CNameDlg dialog(realServices, nullptr);
    dialog.m_filterDescription = "Executable Files";
    dialog.m_fileExtension = "exe";
    show(dialog);

    // These results are filled in inside the callback and checked after the click returns, since
    // an ASSERT in the lambda ends only the lambda.
    QStringList filters;
    QStringList listedFirst;
    QStringList listedWithAllFiles;
    // The callback runs on the next modal widget, which is the file dialog opened by the click
    // below; it drives that dialog as a user would.
    qttest::onNextModal([&](QWidget* widget) {
        auto* fileDialog = qobject_cast<QFileDialog*>(widget);
        ASSERT_NE(fileDialog, nullptr);
        filters = fileDialog->nameFilters();
        auto* types = fileDialog->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
        auto* list = fileDialog->findChild<QListView*>(QStringLiteral("listView"));
        auto* buttons = fileDialog->findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
        // The dialog's child widgets are found by object name, and the callback stops if any of
        // them is missing.
        ASSERT_TRUE(types && list && buttons);
        // Where the user went with the dialog.
        fileDialog->setDirectory(folder);
        // Returns the list row showing the given name, or an invalid index while the name is not
        // listed yet.
        const auto rowOf = [list](const QString& name) {
            for (int row = 0; row < list->model()->rowCount(list->rootIndex()); ++row) {
                const QModelIndex index = list->model()->index(row, 0, list->rootIndex());
                if (index.data().toString() == name) return index;
            }
            return QModelIndex();
        };
        // The names are sorted so the comparison does not depend on the order in which the model
        // lists files.
        const auto listed = [list] {
            QStringList names;
            for (int row = 0; row < list->model()->rowCount(list->rootIndex()); ++row)
                names << list->model()->index(row, 0, list->rootIndex()).data().toString();
            names.sort();
            return names;
        };
        // The file model fills in the background, so the test waits for run.exe to appear before
        // it reads the list.
        EXPECT_TRUE(QTest::qWaitFor([&] { return rowOf(QStringLiteral("run.exe")).isValid(); }));
        listedFirst = listed();
        // The second choice of the file types, chosen with the keyboard.
        types->setFocus();
        // Down on the focused combo box moves to the second filter, "All Files (*)", which also
        // lists native_game.
        QTest::keyClick(types, Qt::Key_Down);
        EXPECT_TRUE(QTest::qWaitFor([&] { return rowOf(QStringLiteral("native_game")).isValid(); }));
        listedWithAllFiles = listed();
        const QModelIndex game = rowOf(QStringLiteral("native_game"));
        // Clicks the file's row to select it, then presses Open, which should accept the dialog
        // with that file.
        if (game.isValid()) {
            list->scrollTo(game);
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(game).center());
            QTest::mouseClick(buttons->button(QDialogButtonBox::Open), Qt::LeftButton);
        }
        // A dialog still open here would block the test, so it is rejected after the failure is
        // recorded.
        if (fileDialog->isVisible()) {
            ADD_FAILURE() << "the file dialog stayed open";
            fileDialog->reject();
        }
    });
    QTest::mouseClick(browse(dialog), Qt::LeftButton);
    // A nonzero count means a queued callback was never used, that is, no file dialog came up.
    EXPECT_EQ(qttest::dropPendingModalActions(), 0);

    EXPECT_EQ(filters, (QStringList{"*.exe (*.exe)", "All Files (*)"}));
    EXPECT_EQ(listedFirst, QStringList{"run.exe"});
    EXPECT_EQ(listedWithAllFiles, (QStringList{"native_game", "run.exe"}));
    // The box receives the full path: the folder, then "/", then the chosen file's name.
    EXPECT_EQ(edit(dialog)->text(), folder + QStringLiteral("/native_game"));
}

// The foreground title starts as "Name", the dialog's own title. Starting a pick empties the box,
// shows the pick hint as its placeholder and disables typing.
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
    // No tick is called here, so the dialog's own timer has to see the new title; qWaitFor keeps
    // the event loop running until it does.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !dialog.nameBox()->picking(); }));
    EXPECT_EQ(edit(dialog)->text(), QStringLiteral("Doom Eternal \u2014 Vulkan"));
    EXPECT_TRUE(edit(dialog)->isEnabled());

    // Later windows do not change a pick.
    services_.setForegroundTitle(QStringLiteral("Terminal"));
    // The pick has ended, so a tick with another window in front leaves the text alone.
    dialog.nameBox()->OnTimer();
    EXPECT_EQ(edit(dialog)->text(), QStringLiteral("Doom Eternal \u2014 Vulkan"));
}

// During a pick, the hint is only a placeholder, so OK stores an empty name.
TEST_F(NameDialogTest, OkDuringAPickStoresNothingRatherThanTheHint) {
    services_.setForegroundTitle(QStringLiteral("Name"));
    CNameDlg dialog(services_, nullptr);
    dialog.m_pickWindowTitle = true;
    show(dialog);
    QTest::mouseClick(browse(dialog), Qt::LeftButton);
    dialog.OnOK();
    EXPECT_EQ(dialog.m_name, "");
}

// When the services report that titles cannot be read, the pick button stays hidden even with
// m_pickWindowTitle set.
TEST_F(NameDialogTest, PickButtonIsHiddenWhereNoTitleCanBeRead) {
    services_.setForegroundTitleReadable(false);
    CNameDlg dialog(services_, nullptr);
    dialog.m_pickWindowTitle = true;
    show(dialog);
    EXPECT_FALSE(browse(dialog)->isVisible());
}

}  // namespace
