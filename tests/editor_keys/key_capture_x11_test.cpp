// Key capture on a real X server: the key dialog names the key of the
// keyboard the X server reports (right shift, not just shift), also a key
// the desktop takes for a shortcut of its own; a key typed while another
// program's window has the keyboard is never captured, nor is a key that was
// already down when the dialog began to wait, until it is pressed again.
#include <gtest/gtest.h>

#include "editor/dialogs/CNewConditionDlg.h"
#include "editor/dialogs/DialogFactory.h"
#include "editor/dialogs/keys/CGUIConditionKeypress.h"
#include "editor/dialogs/keys/KeySelector.h"
#include "editor/model/Conditions.h"
#include "platform/os/X11MouseAndKeyboard.h"
#include "runtime/keys/KeyNameTables.h"
#include "runtime/output/IOHandlerTavrinUtilsImpl.h"
#include "tests/editor_dialogs/FakeEditorContext.h"
#include "tests/qt_support/ModalDialogs.h"

#include <QCheckBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTest>

#include <optional>
#include <set>
#include <string>
#include <vector>

// Qt's key event types, named before Xlib's macros of the same names.
constexpr QEvent::Type kQtKeyPress = QEvent::KeyPress;
constexpr QEvent::Type kQtKeyRelease = QEvent::KeyRelease;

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
constexpr unsigned kEscape = 9;
constexpr unsigned kEnter = 36;
constexpr unsigned kPrint = 107;
constexpr unsigned kF12 = 96;

// A key held down from its making until release() or its end.
class HeldKey {
public:
    HeldKey(X11TestClient& client, unsigned keycode) : client_(client), keycode_(keycode) { send(True); }
    ~HeldKey() { release(); }
    void release() {
        if (down_) send(False);
        down_ = false;
    }

private:
    void send(Bool press) {
        XTestFakeKeyEvent(client_.display(), keycode_, press, 0);
        client_.sync();
    }
    X11TestClient& client_;
    unsigned keycode_;
    bool down_ = true;
};

void typeKey(X11TestClient& client, unsigned keycode) {
    XTestFakeKeyEvent(client.display(), keycode, True, 0);
    XTestFakeKeyEvent(client.display(), keycode, False, 0);
    client.sync();
}

// The server repeats a held key after 40 ms, every 20 ms, while it lives.
class FastKeyRepeat {
public:
    explicit FastKeyRepeat(X11TestClient& client) : display_(client.display()) {
        XkbGetAutoRepeatRate(display_, XkbUseCoreKbd, &delay_, &interval_);
        XkbSetAutoRepeatRate(display_, XkbUseCoreKbd, 40, 20);
        XAutoRepeatOn(display_);
        XSync(display_, False);
    }
    ~FastKeyRepeat() {
        XkbSetAutoRepeatRate(display_, XkbUseCoreKbd, delay_, interval_);
        XSync(display_, False);
    }

private:
    Display* display_;
    unsigned delay_ = 0;
    unsigned interval_ = 0;
};

// The presses (repeats included) and the releases (the key let go, not a
// repeat's) of one key that Qt delivers to the program, each counted once.
class KeyEventsSeen : public QObject {
public:
    explicit KeyEventsSeen(unsigned keycode) : keycode_(keycode) { qApp->installEventFilter(this); }
    ~KeyEventsSeen() override { qApp->removeEventFilter(this); }
    std::size_t presses() const { return presses_.size(); }
    std::size_t releases() const { return releases_.size(); }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        const QEvent::Type type = event->type();
        if (type != kQtKeyPress && type != kQtKeyRelease) return false;
        const auto& key = *static_cast<QKeyEvent*>(event);
        if (key.nativeScanCode() != keycode_ || (type == kQtKeyRelease && key.isAutoRepeat())) return false;
        // One event reaches the focus widget and its parents: counted by its
        // time, which each repeat has its own.
        (type == kQtKeyPress ? presses_ : releases_).insert(key.timestamp());
        return false;
    }

private:
    unsigned keycode_;
    std::set<quint64> presses_;
    std::set<quint64> releases_;
};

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

// Qt tells a repeat of a held key from a new press by the release the
// server sends just before it; when Qt reads that release before the press
// has come (a busy machine), it calls the repeat a new press, as sent here.
void sendRepeatTakenForAPress(QWidget* focus, int qtKey, unsigned keycode, unsigned keysym) {
    QKeyEvent repeat(kQtKeyPress, qtKey, Qt::NoModifier, keycode, keysym, 0);
    QApplication::sendEvent(focus, &repeat);
}

// A key held down when the dialog begins to wait is not captured, however
// long its repeats come; let go (here while another window has the
// keyboard) and pressed again, it is.
TEST(X11KeyCapture, AKeyDownBeforeTheWaitIsCapturedOnlyOncePressedAgain) {
    X11TestClient client;
    ASSERT_TRUE(client.ok()) << "no X display";
    const FastKeyRepeat repeat(client);
    const KeyEventsSeen f12(kF12);
    HeldKey held(client, kF12);
    dialogtest::FakeEditorContext context;
    CGUIConditionKeypress dialog(context, nullptr);  // a new key: awaiting one
    showInFront(dialog);

    ASSERT_TRUE(QTest::qWaitFor([&] { return f12.presses() >= 3; })) << "the held key did not repeat";
    sendRepeatTakenForAPress(dialog.focusWidget(), Qt::Key_F12, kF12, XK_F12);
    EXPECT_EQ(dialog.selector()->keyBox()->text().toStdString(), velkaro::editor::KeySelector::kAwaitingText);
    const Window other = client.createWindow(0, 0, 200, 100);
    XSetInputFocus(client.display(), other, RevertToParent, CurrentTime);
    client.setActiveWindow(other);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !dialog.isActiveWindow(); }));
    held.release();
    XEvent received;
    ASSERT_TRUE(client.waitForEvent([](const XEvent& e) { return e.type == KeyRelease; }, received));
    dialog.activateWindow();
    ASSERT_TRUE(QTest::qWaitFor([&] { return dialog.isActiveWindow(); }));
    EXPECT_TRUE(dialog.selector()->capturing());

    typeKey(client, kF12);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !dialog.selector()->capturing(); }));
    EXPECT_EQ(dialog.selector()->keyBox()->text(), "F12");
    dialog.reject();
}

// As a user makes a key-press condition with the keyboard: Enter confirms
// the New Condition picker and the key dialog opens while Enter is still
// down. Neither that Enter nor its repeats are captured (nor press OK); the
// next Enter is.
TEST(X11KeyCapture, TheEnterThatConfirmedThePickerIsNotCaptured) {
    X11TestClient client;
    ASSERT_TRUE(client.ok()) << "no X display";
    const FastKeyRepeat repeat(client);
    const KeyEventsSeen enter(kEnter);
    std::optional<HeldKey> held;
    dialogtest::FakeEditorContext context;
    velkaro::editor::CNewConditionDlg picker(context.services(), nullptr);
    qttest::onNextModal([&](QWidget* shown) {
        if (QTest::qWaitFor([&] { return shown->isActiveWindow(); })) held.emplace(client, kEnter);
        if (!QTest::qWaitFor([&] { return !shown->isVisible(); })) static_cast<QDialog*>(shown)->reject();
    });
    ASSERT_EQ(picker.exec(), QDialog::Accepted);

    const QString awaiting = QString::fromLatin1(velkaro::editor::KeySelector::kAwaitingText);
    const auto drive = [&](QWidget* shown) {
        QLineEdit* box = qttest::child<QLineEdit>(shown, "keyBox");
        ASSERT_TRUE(QTest::qWaitFor([&] { return shown->isActiveWindow(); }));
        const std::size_t before = enter.presses();
        ASSERT_TRUE(QTest::qWaitFor([&] { return enter.presses() >= before + 3; })) << "the held key did not repeat";
        sendRepeatTakenForAPress(shown->focusWidget(), Qt::Key_Return, kEnter, XK_Return);
        held->release();
        ASSERT_TRUE(QTest::qWaitFor([&] { return enter.releases() >= 1; }));
        EXPECT_EQ(box->text(), awaiting);
        typeKey(client, kEnter);
        ASSERT_TRUE(QTest::qWaitFor([&] { return box->text() != awaiting; }));
        EXPECT_TRUE(shown->isVisible());
        qttest::child<QPushButton>(shown, "ok")->click();
    };
    velkaro::editor::KeypressCondition condition;
    qttest::onNextModal([&](QWidget* shown) {
        drive(shown);
        if (shown->isVisible()) static_cast<QDialog*>(shown)->reject();
    });
    EXPECT_TRUE(velkaro::editor::DialogFactory::standard().editCondition(context, nullptr, condition, true));
    EXPECT_EQ(qttest::dropPendingModalActions(), 0);
    EXPECT_EQ(condition.getKey(), "enter");
}

// Esc is down when the dialog begins to wait; then the desktop takes Print
// for a screenshot. Of the two keys down at that moment, Print is captured.
TEST(X11KeyCapture, TheKeyTheDesktopTakesIsCapturedNotOneDownBeforeTheWait) {
    X11TestClient client;
    ASSERT_TRUE(client.ok()) << "no X display";
    const HeldKey escape(client, kEscape);
    dialogtest::FakeEditorContext context;
    CGUIConditionKeypress dialog(context, nullptr);
    showInFront(dialog);

    X11TestClient desktop;
    XGrabKey(desktop.display(), kPrint, AnyModifier, desktop.root(), True, GrabModeAsync, GrabModeAsync);
    desktop.sync();
    {
        const HeldKey print(client, kPrint);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !dialog.selector()->capturing(); }));
    }
    XUngrabKey(desktop.display(), kPrint, AnyModifier, desktop.root());
    desktop.sync();
    EXPECT_EQ(dialog.selector()->keyBox()->text(), "printscreen");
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
