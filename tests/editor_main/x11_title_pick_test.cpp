// The name dialog's window-title pick on a real X server: the dialog reads
// the title of the window in front through our X11 window system.
#include <gtest/gtest.h>

#include "editor/main/CNameDlg.h"
#include "editor/main/CZVKEditBrowseCtrl.h"
#include "editor/main/QtEditorServices.h"
#include "gui/FakeHelpService.h"
#include "platform/os/X11WindowSystem.h"

#include <QLineEdit>
#include <QTest>
#include <QToolButton>

// Xlib's macros (None, ...) clash with Qt's names: included last.
#include "tests/os/x11_test_client.h"

namespace {

using velkaro::editor::CNameDlg;
using velkaro::editor::QtEditorServices;

TEST(X11TitlePick, TitleOfTheNextWindowInFrontFillsTheBox) {
    X11TestClient client;
    ASSERT_TRUE(client.ok()) << "no X display";
    client.setActiveWindow(None);
    client.sync();
    auto windowSystem = velkaro::os::X11WindowSystem::open();
    ASSERT_TRUE(windowSystem);
    FakeHelpService help;
    QtEditorServices services(help, windowSystem.get());

    CNameDlg dialog(services, nullptr);
    dialog.m_pickWindowTitle = true;
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    auto* box = dialog.nameBox();
    ASSERT_TRUE(box->browseButton()->isVisible());

    // Without a window manager the test plays its part: the dialog is in
    // front when the pick starts, then another program's window.
    client.setActiveWindow(static_cast<Window>(dialog.winId()));
    client.sync();
    QTest::mouseClick(box->browseButton(), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return box->lastSeenTitle() == "Name"; }));
    EXPECT_TRUE(box->picking());

    const Window game = client.createWindow(0, 0, 320, 200);
    client.setUtf8Title(game, "Überwelt – Level 1");
    client.setActiveWindow(game);
    client.sync();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !box->picking(); }));
    EXPECT_EQ(box->edit()->text(), QString::fromUtf8("Überwelt – Level 1"));
    client.setActiveWindow(None);
    client.sync();
}

}  // namespace
