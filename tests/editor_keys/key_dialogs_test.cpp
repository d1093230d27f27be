// The key action's and the key-press condition's dialogs, both through the
// editor's dialog factory: a new key opens awaiting a key, the next key
// pressed in the dialog becomes the key and neither its press, its repeats
// nor its release reach a control; Record starts and stops the wait; OK
// accepts only names the key tables know, typed or captured; keys that go to
// another window are never captured.
#include <gtest/gtest.h>

#include "editor/dialogs/DialogFactory.h"
#include "editor/dialogs/keys/CGUIConditionKeypress.h"
#include "editor/model/Conditions.h"
#include "editor/model/TextActions.h"
#include "tests/editor_dialogs/BaseDialogDriving.h"
#include "tests/editor_dialogs/FakeEditorContext.h"

#include <QCheckBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

namespace keytest {
namespace {

using namespace velkaro::editor;
using dialogtest::FakeEditorContext;

QLineEdit* keyBox(QWidget* dialog) { return qttest::child<QLineEdit>(dialog, "keyBox"); }
QCheckBox* record(QWidget* dialog) { return qttest::child<QCheckBox>(dialog, "record"); }

void press(QWidget* dialog, Qt::Key key) { QTest::keyClick(dialog->focusWidget(), key); }

// OK, which a refused key leaves open: then Cancel, so that no test waits on
// an open dialog.
void accept(QWidget* dialog) {
    dialogtest::click(dialog, "ok");
    if (!dialog->isVisible()) return;
    ADD_FAILURE() << "OK refused " << qttest::child<QLineEdit>(dialog, "keyBox")->text().toStdString();
    dialogtest::click(dialog, "cancel");
}

// What the dialog shows: the key box's text, whether it can be typed into,
// whether Record is checked.
struct Shown {
    std::string key;
    bool editable;
    bool recording;
    bool operator==(const Shown&) const = default;
};
std::ostream& operator<<(std::ostream& out, const Shown& shown) {
    return out << '"' << shown.key << '"' << (shown.editable ? " editable" : " disabled")
               << (shown.recording ? " recording" : "");
}
Shown shownIn(QWidget* dialog) {
    return {keyBox(dialog)->text().toStdString(), keyBox(dialog)->isEnabled(), record(dialog)->isChecked()};
}

const Shown kAwaiting{"PRESS A KEY", false, true};

class KeyDialogTest : public testing::TestWithParam<int> {
protected:
    // Opens the parameter's kind of dialog (the action's or the
    // condition's) on the key, or on a new one, and runs the driver on it.
    bool edit(const std::string* key, std::function<void(QWidget*)> driver) {
        qttest::onNextModal([driver = std::move(driver)](QWidget* dialog) {
            dialogtest::waitActive(dialog);
            driver(dialog);
        });
        bool ok;
        if (GetParam() == 0) {
            KeyPressAction action;
            if (key) action.setWhich(*key);
            ok = DialogFactory::standard().editAction(context_, nullptr, action, key == nullptr);
            stored_ = action.getWhich();
        } else {
            KeypressCondition condition;
            if (key) condition.setKey(*key);
            ok = DialogFactory::standard().editCondition(context_, nullptr, condition, key == nullptr);
            stored_ = condition.getKey();
        }
        EXPECT_EQ(qttest::dropPendingModalActions(), 0);
        return ok;
    }
    bool editNew(std::function<void(QWidget*)> driver) { return edit(nullptr, std::move(driver)); }
    bool editStored(const std::string& key, std::function<void(QWidget*)> driver) {
        return edit(&key, std::move(driver));
    }

    FakeEditorContext context_;
    std::string stored_;
};

TEST_P(KeyDialogTest, ANewKeyAwaitsAKeyAndTheKeyPressedIsStored) {
    ASSERT_TRUE(editNew([](QWidget* dialog) {
        EXPECT_EQ(dialog->windowTitle(), "Select Key");
        EXPECT_EQ(qttest::child<QPushButton>(dialog, "ok")->text(), "OK");
        EXPECT_EQ(shownIn(dialog), kAwaiting);
        press(dialog, Qt::Key_G);
        EXPECT_EQ(shownIn(dialog), (Shown{"g", true, false}));
        accept(dialog);
    }));
    EXPECT_EQ(stored_, "g");
}

TEST_P(KeyDialogTest, KeysThatWouldActOnTheDialogAreCapturedInstead) {
    const std::pair<Qt::Key, const char*> cases[] = {
        {Qt::Key_Escape, "esc"}, {Qt::Key_Space, "space"}, {Qt::Key_Return, "enter"},
        {Qt::Key_Tab, "tab"},    {Qt::Key_F1, "F1"},       {Qt::Key_Up, "up"},
    };
    for (const auto& [key, name] : cases) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(editNew([&, key = key, name = name](QWidget* dialog) {
            QWidget* focus = dialog->focusWidget();
            QTest::keyPress(focus, key);
            QTest::keyRelease(dialog->focusWidget(), key);
            EXPECT_TRUE(dialog->isVisible());
            EXPECT_EQ(shownIn(dialog), (Shown{name, true, false}));
            accept(dialog);
        }));
        EXPECT_EQ(stored_, name);
        EXPECT_TRUE(context_.services().helpRequests().isEmpty());
    }
}

TEST_P(KeyDialogTest, RecordStartsAndStopsTheWait) {
    ASSERT_TRUE(editStored("space", [](QWidget* dialog) {
        EXPECT_EQ(shownIn(dialog), (Shown{"space", true, false}));
        press(dialog, Qt::Key_X);  // not awaited: typed over the shown key
        EXPECT_EQ(shownIn(dialog), (Shown{"x", true, false}));
        dialogtest::click(record(dialog));
        EXPECT_EQ(shownIn(dialog), kAwaiting);
        dialogtest::click(record(dialog));  // back to what the box held
        EXPECT_EQ(shownIn(dialog), (Shown{"x", true, false}));
        accept(dialog);
    }));
    EXPECT_EQ(stored_, "x");

    // Switched off before any key: the default key.
    ASSERT_TRUE(editNew([](QWidget* dialog) {
        dialogtest::click(record(dialog));
        EXPECT_EQ(shownIn(dialog), (Shown{"a", true, false}));
        accept(dialog);
    }));
    EXPECT_EQ(stored_, "a");
}

TEST_P(KeyDialogTest, OkRefusesNamesTheKeyTablesLack) {
    const auto typeKey = [](QWidget* dialog, const QString& text) {
        keyBox(dialog)->setFocus();
        keyBox(dialog)->selectAll();
        QTest::keyClicks(keyBox(dialog), text);
    };
    ASSERT_TRUE(editStored("F2", [&](QWidget* dialog) {
        for (const char* refused : {"f1", "", "PRESS A KEY", "Space"}) {
            typeKey(dialog, QString::fromLatin1(refused));
            if (*refused == '\0') keyBox(dialog)->clear();
            dialogtest::click(dialog, "ok");
            EXPECT_TRUE(dialog->isVisible()) << refused;
        }
        // A key the tables do not name leaves the box empty.
        dialogtest::click(record(dialog));
        press(dialog, Qt::Key_Menu);
        EXPECT_EQ(shownIn(dialog), (Shown{"", true, false}));
        dialogtest::click(dialog, "ok");
        EXPECT_TRUE(dialog->isVisible());
        typeKey(dialog, QStringLiteral("F1"));
        accept(dialog);
    }));
    EXPECT_EQ(stored_, "F1");
    using Message = FakeEditorServices::Message;
    const Message refusal{false, "ERROR! Invalid Key", "Please enter a valid key", MessageIcon::None};
    EXPECT_EQ(context_.services().messages(), std::vector<Message>(5, refusal));

    // Cancel after a refusal stores nothing.
    EXPECT_FALSE(editStored("F2", [&](QWidget* dialog) {
        typeKey(dialog, QStringLiteral("nope"));
        dialogtest::click(dialog, "ok");
        dialogtest::click(dialog, "cancel");
    }));
    EXPECT_EQ(stored_, "F2");
}

TEST_P(KeyDialogTest, KeysGoingToAnotherWindowAreNotCaptured) {
    QWidget other;
    other.setObjectName(QStringLiteral("otherWindow"));
    ASSERT_TRUE(editNew([&](QWidget* dialog) {
        QTest::keyClick(&other, Qt::Key_H);
        EXPECT_EQ(shownIn(dialog), kAwaiting);
        press(dialog, Qt::Key_J);
        accept(dialog);
    }));
    EXPECT_EQ(stored_, "j");
}

INSTANTIATE_TEST_SUITE_P(BothKeyDialogs, KeyDialogTest, testing::Values(0, 1),
                         [](const testing::TestParamInfo<int>& info) {
                             return std::string(info.param == 0 ? "KeyAction" : "KeyPressCondition");
                         });

// Counts the key events that get through to a control.
class KeyEventCounter : public QObject {
public:
    int presses = 0;
    int releases = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::KeyPress) ++presses;
        if (event->type() == QEvent::KeyRelease) ++releases;
        return false;
    }
};

TEST(KeyCapture, TheCapturedKeysPressRepeatsAndReleaseReachNoControl) {
    FakeEditorContext context;
    CGUIConditionKeypress dialog(context, nullptr);
    KeyEventCounter counter;
    // Installed before the dialog opens, so it sees only what the capture
    // lets through.
    for (QWidget* control : dialog.findChildren<QWidget*>()) control->installEventFilter(&counter);
    dialogtest::showActive(&dialog);
    QWidget* focus = dialog.focusWidget();
    ASSERT_NE(focus, nullptr);

    // Right shift, as the X11 desktop delivers it (keycode 62).
    QKeyEvent pressed(QEvent::KeyPress, Qt::Key_Shift, Qt::ShiftModifier, 62, 0xffe2, 0);
    QApplication::sendEvent(focus, &pressed);
    QKeyEvent repeated(QEvent::KeyPress, Qt::Key_Shift, Qt::ShiftModifier, 62, 0xffe2, 0, QString(), true);
    QApplication::sendEvent(dialog.focusWidget(), &repeated);
    QKeyEvent released(QEvent::KeyRelease, Qt::Key_Shift, Qt::NoModifier, 62, 0xffe2, 0);
    QApplication::sendEvent(dialog.focusWidget(), &released);
    EXPECT_EQ(keyBox(&dialog)->text(), "right_shift");
    EXPECT_EQ(counter.presses, 0);
    EXPECT_EQ(counter.releases, 0);

    // The next key is the user's again.
    QTest::keyClick(dialog.focusWidget(), Qt::Key_K);
    EXPECT_EQ(counter.presses, 1);
    EXPECT_EQ(counter.releases, 1);
    EXPECT_EQ(keyBox(&dialog)->text(), "right_shiftk");
    dialog.reject();
}

TEST(KeyCapture, F1HelpsWhileNoKeyIsAwaited) {
    FakeEditorContext context;
    const std::pair<const char*, const char*> cases[] = {
        {"keyBox", "ZVK_File_Actions_Key.htm"},
        {"record", "ZVK_File_Actions_Key.htm"},
        {"delayOn", "ZVK_File_Actions_Common.htm#DelayOn"},
    };
    for (const auto& [control, topic] : cases) {
        KeyPressAction action;
        qttest::onNextModal([control = control](QWidget* dialog) {
            dialogtest::waitActive(dialog);
            qttest::child<QWidget>(dialog, control)->setFocus();
            press(dialog, Qt::Key_F1);
            dialogtest::click(dialog, "cancel");
        });
        action.setWhich("a");
        EXPECT_FALSE(DialogFactory::standard().editAction(context, nullptr, action, false));
        ASSERT_FALSE(context.services().helpRequests().isEmpty());
        EXPECT_EQ(context.services().helpRequests().last().toStdString(), topic) << control;
    }
}

}  // namespace
}  // namespace keytest
