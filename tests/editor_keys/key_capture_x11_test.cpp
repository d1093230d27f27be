// Key capture on a real X server: the key dialog names the key of the
// keyboard the X server reports (right shift, not just shift), also a key
// the desktop takes for a shortcut of its own, and a key typed while another
// program's window has the keyboard is never captured.
#include <gtest/gtest.h>

#include "editor/dialogs/keys/CGUIConditionKeypress.h"
#include "editor/dialogs/keys/KeySelector.h"
#include "platform/os/X11MouseAndKeyboard.h"
#include "runtime/keys/KeyNameTables.h"
#include "runtime/output/IOHandlerTavrinUtilsImpl.h"
#include "tests/editor_dialogs/FakeEditorContext.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QProcess>
#include <QTest>

#include <string>
#include <vector>

// Xlib's macros (None, ...) clash with Qt's names: included last.
#include <X11/XKBlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include "tests/os/x11_test_client.h"

namespace {

using tavrinUtils::mouseAndKeyboard;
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

// Plays a desktop's program that takes keys for shortcuts of its own, as a
// screenshot tool takes Print: a grab of the keys on the root window.
void takeKeys(X11TestClient& desktop, bool take) {
    if (take) {
        XGrabKey(desktop.display(), AnyKey, AnyModifier, desktop.root(), True, GrabModeAsync, GrabModeAsync);
    } else {
        XUngrabKey(desktop.display(), AnyKey, AnyModifier, desktop.root());
    }
    desktop.sync();
}

// The server's keysym for the keycode on the first level of the layout in use.
KeySym firstKeysym(X11TestClient& client, unsigned keycode) {
    int perKeycode = 0;
    KeySym* keysyms = XGetKeyboardMapping(client.display(), static_cast<KeyCode>(keycode), 1, &perKeycode);
    const KeySym first = keysyms && perKeycode > 0 ? keysyms[0] : NoSymbol;
    XFree(keysyms);
    return first;
}

// A key dialog awaiting a key, in front.
void showInFront(CGUIConditionKeypress& dialog) {
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    dialog.activateWindow();
    ASSERT_TRUE(QTest::qWaitFor([&] { return dialog.isActiveWindow(); }));
}

void clickRecord(CGUIConditionKeypress& dialog) {
    QTest::mouseClick(dialog.selector()->recordBox(), Qt::LeftButton, {}, QPoint(8, 8));
    ASSERT_TRUE(dialog.selector()->capturing());
}

TEST(X11KeyCapture, TheKeyOfTheKeyboardIsCapturedOnlyWhileTheDialogHasTheKeyboard) {
    X11TestClient client;
    ASSERT_TRUE(client.ok()) << "no X display";
    dialogtest::FakeEditorContext context;
    CGUIConditionKeypress dialog(context, nullptr);  // a new key: awaiting one
    showInFront(dialog);
    QLineEdit* box = dialog.selector()->keyBox();

    typeKey(client, kRightShift);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !dialog.selector()->capturing(); }));
    EXPECT_EQ(box->text(), "right_shift");

    // Awaiting a key again, while another program's window has the keyboard:
    // neither a key typed there nor one the desktop takes is captured.
    clickRecord(dialog);
    const Window other = client.createWindow(0, 0, 200, 100);
    XSetInputFocus(client.display(), other, RevertToParent, CurrentTime);
    client.setActiveWindow(other);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !dialog.isActiveWindow(); }));
    typeKey(client, kKeyK);
    XEvent received;
    ASSERT_TRUE(client.waitForEvent([](const XEvent& e) { return e.type == KeyRelease; }, received));
    X11TestClient desktop;
    takeKeys(desktop, true);
    typeKey(client, kKeyK);
    ASSERT_TRUE(desktop.waitForEvent([](const XEvent& e) { return e.type == KeyRelease; }, received));
    takeKeys(desktop, false);

    // Back in front, the next key is captured: had a K been captured, J
    // would have been typed after it.
    dialog.activateWindow();
    ASSERT_TRUE(QTest::qWaitFor([&] { return dialog.isActiveWindow(); }));
    typeKey(client, kKeyJ);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !dialog.selector()->capturing(); }));
    EXPECT_EQ(box->text(), "j");
    dialog.reject();
}

// Every key of the key-name tables, pressed as Velkaro presses the key of
// its name, is recorded by that name: on the us and the de layout, with Num
// Lock off and on, whether the key reaches the dialog or the desktop takes it
// for a shortcut of its own. Each key is held until it is recorded, as a
// hand holds it far longer than the dialog takes.
TEST(X11KeyCapture, EveryKeyVelkaroPressesIsRecordedByItsName) {
    X11TestClient desktop;
    ASSERT_TRUE(desktop.ok()) << "no X display";
    const std::unique_ptr<velkaro::os::X11MouseAndKeyboard> output = velkaro::os::X11MouseAndKeyboard::open();
    ASSERT_TRUE(output);
    mouseAndKeyboard::setBackend(output.get());
    const struct BackendScope {
        ~BackendScope() { mouseAndKeyboard::setBackend(nullptr); }
    } backendScope;
    IOHandlerTavrinUtilsImpl velkaro;
    dialogtest::FakeEditorContext context;
    CGUIConditionKeypress dialog(context, nullptr);
    showInFront(dialog);
    const unsigned numLock = XkbKeysymToModifiers(desktop.display(), XK_Num_Lock);
    ASSERT_NE(numLock, 0u);

    std::vector<std::string> names;
    for (int code = 1; code < 256; ++code) {
        const std::string_view name = velkaro::keys::keyNameFromVirtualKeyCode(static_cast<std::uint8_t>(code));
        if (!name.empty()) names.emplace_back(name);
    }
    // Keys recorded under another name; a key not recorded at all ends the
    // test at once.
    std::vector<std::string> wrong;
    for (const char* layout : {"us", "de"}) {
        ASSERT_EQ(QProcess::execute(QStringLiteral("setxkbmap"), {QStringLiteral("-layout"), QLatin1String(layout)}), 0);
        // The key right of 0 types ß on the de layout.
        ASSERT_EQ(firstKeysym(desktop, 20), std::string(layout) == "de" ? XK_ssharp : XK_minus);
        for (const bool numLockOn : {false, true}) {
            for (const bool taken : {false, true}) {
                XkbLockModifiers(desktop.display(), XkbUseCoreKbd, numLock | LockMask, numLockOn ? numLock : 0);
                takeKeys(desktop, taken);
                const std::string pass =
                    std::string(layout) + (numLockOn ? ", num lock" : "") + (taken ? ", taken by the desktop" : "");
                for (const std::string& name : names) {
                    if (!dialog.selector()->capturing()) clickRecord(dialog);
                    ASSERT_TRUE(QTest::qWaitFor([&] { return dialog.isActiveWindow(); })) << pass << ": " << name;
                    velkaro.sendKeyState(name.c_str(), 1, 0);
                    mouseAndKeyboard::flush();
                    const bool recorded = QTest::qWaitFor([&] { return !dialog.selector()->capturing(); });
                    velkaro.sendKeyState(name.c_str(), 0, 1);
                    mouseAndKeyboard::flush();
                    ASSERT_TRUE(recorded) << pass << ": " << name << " was not recorded";
                    const std::string shown = dialog.selector()->keyBox()->text().toStdString();
                    if (shown != name) wrong.push_back(pass + ": " + name + " recorded as " + shown);
                }
            }
        }
    }
    takeKeys(desktop, false);
    XkbLockModifiers(desktop.display(), XkbUseCoreKbd, numLock | LockMask, 0);
    QProcess::execute(QStringLiteral("setxkbmap"), {QStringLiteral("-layout"), QStringLiteral("us")});
    std::string lines;
    for (const std::string& line : wrong) lines += line + "\n";
    EXPECT_TRUE(wrong.empty()) << lines;
    dialog.reject();
}

}  // namespace
