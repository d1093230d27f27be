/*
 * Drives dialogs and pages with real QTest input (focus changes, key clicks, and mouse clicks at
 * computed points), so the widgets' own event handling runs as it does for a user. driveModal
 * registers a modal-dialog hook before calling the code that opens the dialog. The hook waits
 * until the dialog is active and then runs the driver. Number boxes are found by panel and name,
 * and are typed into by selecting all and then sending keys.
 */
#include "tests/editor_dialogs/DialogDriving.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QTreeWidget>
#include <QTest>

namespace dialogtest {

void waitActive(QWidget* dialog) {
    // The platform may report the window active before the application
    // makes it its active window; focus moves only after that.
    dialog->activateWindow();
    // qWaitFor keeps processing events until the window is active or its timeout passes; a timeout
    // only records a failure, and the caller goes on.
    EXPECT_TRUE(QTest::qWaitFor([dialog] { return dialog->isActiveWindow(); }));
}

bool driveModal(std::function<void(QWidget*)> driver, const std::function<bool()>& opens) {
    // The hook must be registered before opens() runs, because a modal exec blocks until the
    // dialog closes.
    qttest::onNextModal([driver = std::move(driver)](QWidget* dialog) {
        waitActive(dialog);
        driver(dialog);
    });
    const bool ok = opens();
    // A hook still pending after opens() returns means no modal dialog took it; the test then
    // fails.
    EXPECT_EQ(qttest::dropPendingModalActions(), 0) << "no dialog opened";
    return ok;
}

void showActive(QWidget* window) {
    window->show();
    waitActive(window);
}

RuledNumberBox* numberBox(QWidget* root, const char* container, const char* name) {
    auto* owner = qttest::child<QWidget>(root, container);
    return owner ? qttest::child<RuledNumberBox>(owner, name) : nullptr;
}

void typeInto(RuledNumberBox* box, const QString& text) {
    ASSERT_NE(box, nullptr);
    box->setFocus(Qt::MouseFocusReason);
    // Keys go to the box, as the keyboard's do: it hands them to its editor.
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    // Ctrl+A has selected the whole text, so typed keys replace it; an empty text needs Delete to
    // clear the selection.
    if (text.isEmpty()) {
        QTest::keyClick(box, Qt::Key_Delete);
    } else {
        QTest::keyClicks(box, text);
    }
}

void typeAndLeave(RuledNumberBox* box, const QString& text) {
    typeInto(box, text);
    // Taking the focus away is what makes the box handle being left, just as Tab does.
    box->clearFocus();
}

void step(RuledNumberBox* box, bool up) {
    ASSERT_NE(box, nullptr);
    QTest::keyClick(box, up ? Qt::Key_Up : Qt::Key_Down);
}

void click(QAbstractButton* button) {
    ASSERT_NE(button, nullptr);
    // A check box answers on its box and caption only: click the box.
    if (auto* box = qobject_cast<QCheckBox*>(button)) {
        // Aims 8 pixels in from the side where the indicator sits. In right-to-left layout with a
        // width of 120, for example, x is 112; the click is vertically centred.
        const int x = box->layoutDirection() == Qt::RightToLeft ? box->width() - 8 : 8;
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(x, box->height() / 2));
        return;
    }
    QTest::mouseClick(button, Qt::LeftButton);
}

void choose(QComboBox* list, int item) {
    ASSERT_NE(list, nullptr);
    list->setFocus();
    while (list->currentIndex() < item) QTest::keyClick(list, Qt::Key_Down);
    while (list->currentIndex() > item) QTest::keyClick(list, Qt::Key_Up);
}

namespace {

QPoint itemPoint(QListWidget* list, int row) {
    if (row < 0) {
        // With a negative row, the point is 2 pixels inside the viewport's bottom-right corner;
        // the check confirms no item covers it, so the click lands on empty space.
        const QPoint corner(list->viewport()->width() - 2, list->viewport()->height() - 2);
        EXPECT_FALSE(list->indexAt(corner).isValid()) << "no room beside the items";
        return corner;
    }
    // Scrolls first, so that the item's visual rectangle is inside the viewport before its centre
    // is taken.
    list->scrollToItem(list->item(row));
    return list->visualItemRect(list->item(row)).center();
}

}  // namespace

void clickItem(QListWidget* list, int row) {
    ASSERT_NE(list, nullptr);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, itemPoint(list, row));
}

void doubleClickItem(QListWidget* list, int row) {
    ASSERT_NE(list, nullptr);
    const QPoint at = itemPoint(list, row);
    // A single click comes before the double click, as with a real mouse, so the item is selected
    // when the double click arrives.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
}

void doubleClickItemRow(QTreeWidget* list, int row) {
    ASSERT_NE(list, nullptr);
    ASSERT_NE(list->topLevelItem(row), nullptr);
    const QPoint at = list->visualItemRect(list->topLevelItem(row)).center();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
}

// A null box gives "<no box>" rather than a crash, so a failed lookup shows up in the failing
// comparison.
std::string text(const RuledNumberBox* box) { return box ? box->numberText() : std::string("<no box>"); }

}  // namespace dialogtest
