// Key capture on a real X server: the key dialog names the key of the
// keyboard the X server reports (right shift, not just shift), and a key
// typed while another program's window has the keyboard is never captured.
#include <gtest/gtest.h>

#include "editor/dialogs/keys/CGUIConditionKeypress.h"
#include "editor/dialogs/keys/KeySelector.h"
#include "tests/editor_dialogs/FakeEditorContext.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QTest>

// Xlib's macros (None, ...) clash with Qt's names: included last.
#include <X11/extensions/XTest.h>

#include "tests/os/x11_test_client.h"

namespace {

using velkaro::editor::CGUIConditionKeypress;

// X keycodes of the keys (Linux key code + 8).
constexpr unsigned kRightShift = 62;
constexpr unsigned kKeyK = 45;
constexpr unsigned kKeyJ = 44;

void typeKey(X11TestClient& client, unsigned keycode) {
    XTestFakeKeyEvent(client.display(), keycode, True, 0);
    XTestFakeKeyEvent(client.display(), keycode, False, 0);
    client.sync();
}

TEST(X11KeyCapture, TheKeyOfTheKeyboardIsCapturedOnlyWhileTheDialogHasTheKeyboard) {
    X11TestClient client;
    ASSERT_TRUE(client.ok()) << "no X display";
    dialogtest::FakeEditorContext context;
    CGUIConditionKeypress dialog(context, nullptr);  // a new key: awaiting one
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    dialog.activateWindow();
    ASSERT_TRUE(QTest::qWaitFor([&] { return dialog.isActiveWindow(); }));
    QLineEdit* box = dialog.selector()->keyBox();

    typeKey(client, kRightShift);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !dialog.selector()->capturing(); }));
    EXPECT_EQ(box->text(), "right_shift");

    // Awaiting a key again, while another program's window has the keyboard.
    QTest::mouseClick(dialog.selector()->recordBox(), Qt::LeftButton, {}, QPoint(8, 8));
    ASSERT_TRUE(dialog.selector()->capturing());
    const Window other = client.createWindow(0, 0, 200, 100);
    XSetInputFocus(client.display(), other, RevertToParent, CurrentTime);
    client.setActiveWindow(other);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !dialog.isActiveWindow(); }));
    typeKey(client, kKeyK);
    XEvent received;
    ASSERT_TRUE(client.waitForEvent([](const XEvent& e) { return e.type == KeyRelease; }, received));
    EXPECT_TRUE(dialog.selector()->capturing());

    // Back in front, the next key is captured: had K been captured, J would
    // have been typed after it.
    dialog.activateWindow();
    ASSERT_TRUE(QTest::qWaitFor([&] { return dialog.isActiveWindow(); }));
    typeKey(client, kKeyJ);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !dialog.selector()->capturing(); }));
    EXPECT_EQ(box->text(), "j");
    dialog.reject();
}

}  // namespace
