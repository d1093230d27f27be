// The boxes that take whole numbers only (the time boxes of the Advanced
// Settings panel, Spin View's Duration, the grid editors' Rows and Columns)
// refuse every other character as it is typed, and keep only the digits of
// a paste: keys go to the box the user clicked, as the keyboard sends them,
// and what is left is what OK stores.
#include "tests/editor_actions/ActionDriving.h"

#include "editor/dialogs/ActionSettings.h"
#include "editor/dialogs/RuledNumberBox.h"
#include "tests/editor_dialogs/BaseDialogDriving.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QMenu>
#include <QTest>

namespace actiontest {
namespace {

using namespace velkaro::editor;

// The stored text of a shared setting or of the action's own text.
std::string storedText(const CZVKAction& action, const std::string& key) {
    const ActionSettings shared = ActionSettings::of(action);
    const std::pair<const char*, std::string> sharedTexts[] = {
        {"delay_on", shared.delayOn},     {"delay_off", shared.delayOff},
        {"disable_time", shared.disableTime}, {"auto_off", shared.autoOff},
        {"repeat_on_duration", shared.repeatOnDuration}, {"repeat_off_duration", shared.repeatOffDuration},
    };
    for (const auto& [name, text] : sharedTexts) {
        if (key == name) return text;
    }
    for (const auto& [name, text] : action.getKindTexts()) {
        if (name == key) return text;
    }
    return "<no " + key + ">";
}

enum class DigitsEntry { Typed, Pasted };

struct DigitsCase {
    const char* action;  // the picker's name
    const char* box;
    const char* typed;   // typed key by key, or pasted with Ctrl+V
    const char* shown;   // while the box still has the focus, and after OK
    const char* key;     // the text OK stores
    DigitsEntry entry = DigitsEntry::Typed;
};

const DigitsCase kCases[] = {
    {"Spin View", "delayOn", "1x5", "15", "delay_on"},
    {"Spin View", "delayOff", "2 0", "20", "delay_off"},
    {"Spin View", "disableTime", "-300", "300", "disable_time"},
    {"Spin View", "autoOff", "4.5", "45", "auto_off"},
    {"Spin View", "repeatOn", "7e2", "72", "repeat_on_duration"},
    {"Spin View", "repeatOff", "+9,0", "90", "repeat_off_duration"},
    {"Spin View", "spinDuration", "1x5", "15", "duration"},
    {"Click Grid", "rows", "3x", "3", "num_rows"},
    {"Click Grid", "columns", "x4", "4", "num_cols"},
    {"Action Grid", "rows", "3x", "3", "num_rows"},
    {"Action Grid", "columns", "4y", "4", "num_cols"},
    {"Spin View", "delayOn", "12ab", "12", "delay_on", DigitsEntry::Pasted},
    {"Spin View", "disableTime", "-3.5e2 ms", "352", "disable_time", DigitsEntry::Pasted},
    {"Spin View", "repeatOff", "\t9\n0 ", "90", "repeat_off_duration", DigitsEntry::Pasted},
    {"Spin View", "spinDuration", "1x5", "15", "duration", DigitsEntry::Pasted},
    {"Click Grid", "rows", "3x", "3", "num_rows", DigitsEntry::Pasted},
    {"Action Grid", "columns", "x4", "4", "num_cols", DigitsEntry::Pasted},
};

TEST(DigitsOnlyBoxes, RefuseOtherCharactersAsTheyAreTyped) {
    for (const DigitsCase& c : kCases) {
        SCOPED_TRACE(std::string(c.action) + " " + c.box + (c.entry == DigitsEntry::Pasted ? " pasted" : " typed") + " \"" +
                     c.typed + "\"");
        dialogtest::FakeEditorContext context;
        std::unique_ptr<CZVKAction> action = makeAction(c.action);
        ASSERT_NE(action, nullptr);
        const bool ok = edit(context, *action, true, [&](QWidget* dialog) {
            auto* box = qttest::child<RuledNumberBox>(dialog, c.box);
            ASSERT_NE(box, nullptr);
            box->setFocus(Qt::MouseFocusReason);
            QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
            if (c.entry == DigitsEntry::Pasted) {
                QApplication::clipboard()->setText(QString::fromLatin1(c.typed));
                QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
            } else {
                QTest::keyClicks(box, QString::fromLatin1(c.typed));
            }
            EXPECT_EQ(box->text().toStdString(), c.shown) << "refused as typed";
            dialogtest::leave(dialog);
            EXPECT_EQ(box->text().toStdString(), c.shown) << "after leaving the box";
            dialogtest::click(dialog, "ok");
        });
        EXPECT_TRUE(ok);
        EXPECT_EQ(storedText(*action, c.key), c.shown);
    }
}

// However it comes (Ctrl+V, Shift+Insert, the box's context menu), a paste
// puts its digits where the cursor stands, and what stood around it stays.
TEST(DigitsOnlyBoxes, APasteKeepsItsDigitsWhereverItGoesIn) {
    dialogtest::FakeEditorContext context;
    std::unique_ptr<CZVKAction> action = makeAction("Spin View");
    ASSERT_TRUE(edit(context, *action, true, [](QWidget* dialog) {
        auto* box = qttest::child<RuledNumberBox>(dialog, "delayOn");
        ASSERT_NE(box, nullptr);
        box->setFocus(Qt::MouseFocusReason);
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(box, "19");
        QTest::keyClick(box, Qt::Key_Left);
        QApplication::clipboard()->setText("a2b");
        QTest::keyClick(box, Qt::Key_Insert, Qt::ShiftModifier);
        EXPECT_EQ(box->text().toStdString(), "129");
        EXPECT_EQ(box->lineEdit()->cursorPosition(), 2);
        // Undo brings no refused character back.
        QTest::keyClick(box, Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(box->text().toStdString(), "129");

        QTest::keyClick(box, Qt::Key_End);
        QApplication::clipboard()->setText("x7 ");
        bool pasted = false;
        onNextPopup([&pasted](QMenu* menu) {
            for (QAction* entry : menu->actions()) {
                if (!entry->text().remove(QLatin1Char('&')).startsWith(QLatin1String("Paste"))) continue;
                pasted = true;
                menu->setActiveAction(entry);
                QTest::keyClick(menu, Qt::Key_Return);
                return;
            }
            menu->close();
        });
        const QPoint at = box->rect().center();
        QContextMenuEvent request(QContextMenuEvent::Mouse, at, box->mapToGlobal(at));
        QApplication::sendEvent(box, &request);
        EXPECT_FALSE(dropPendingPopup());
        EXPECT_TRUE(pasted);
        EXPECT_EQ(box->text().toStdString(), "1297");
        dialogtest::leave(dialog);
        EXPECT_EQ(box->text().toStdString(), "1297");
        dialogtest::click(dialog, "ok");
    }));
    EXPECT_EQ(action->getDelayOn(), "1297");
}

// Shortcuts, editing keys and the arrows still work in these boxes.
TEST(DigitsOnlyBoxes, EditingKeysAndArrowsStillWork) {
    dialogtest::FakeEditorContext context;
    std::unique_ptr<CZVKAction> action = makeAction("Spin View");
    ASSERT_TRUE(edit(context, *action, true, [](QWidget* dialog) {
        auto* box = qttest::child<RuledNumberBox>(dialog, "delayOn");
        ASSERT_NE(box, nullptr);
        box->setFocus(Qt::MouseFocusReason);
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(box, "123");
        QTest::keyClick(box, Qt::Key_Backspace);
        QTest::keyClick(box, Qt::Key_Home);
        QTest::keyClick(box, Qt::Key_Delete);
        EXPECT_EQ(box->text().toStdString(), "2");
        QTest::keyClick(box, Qt::Key_Up);
        EXPECT_EQ(box->text().toStdString(), "3");
        dialogtest::click(dialog, "ok");
    }));
    EXPECT_EQ(action->getDelayOn(), "3");
}

}  // namespace
}  // namespace actiontest
