// The Bindings page on a real X server under a window manager, driven by the
// server's own pointer (XTest), where a press that opens a modal dialog has
// its release go to the window that was pressed: the page's commands work at
// once after such a dialog is cancelled, and dragging a binding across other
// rows never selects them.
#include "tests/editor_bindings/BindingsPageFixture.h"

#include <QApplication>
#include <QDialog>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>

#include <functional>

// Xlib's macros (None, ...) clash with Qt's names: included last.
#include <X11/extensions/XTest.h>

#include "tests/os/x11_test_client.h"

namespace editortest {
namespace {

using Rows = std::vector<std::string>;

class RealPointerTest : public BindingsPageTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(x_.ok()) << "no X display";
        BindingsPageTest::SetUp();
    }

    void moveTo(const QWidget* widget, QPoint point) {
        const QPoint global = widget->mapToGlobal(point);
        XTestFakeMotionEvent(x_.display(), -1, global.x(), global.y(), 0);
        x_.sync();
    }
    void button(bool down) {
        XTestFakeButtonEvent(x_.display(), 1, down ? True : False, 0);
        x_.sync();
    }
    void click(const QWidget* widget, QPoint point) {
        moveTo(widget, point);
        button(true);
        button(false);
    }
    void click(const QWidget* widget) { click(widget, widget->rect().center()); }
    static QPoint rowCenter(QTreeWidget* list, int row) {
        return list->visualItemRect(list->topLevelItem(row)).center();
    }
    // The bindings row highlighted as the drop target; -1 for none.
    int dropRow() const {
        for (int i = 0; i < bindingsList()->topLevelItemCount(); ++i) {
            if (bindingsList()->topLevelItem(i)->background(0) != QBrush()) return i;
        }
        return -1;
    }
    // Clicks the conditions' "+"; true when the New Condition picker opened
    // (it is cancelled at once).
    bool newConditionOpensThePicker() {
        bool opened = false;
        qttest::onNextModal([&opened](QWidget* picker) {
            opened = picker->objectName() == QStringLiteral("NewConditionDialog");
            static_cast<QDialog*>(picker)->reject();
        });
        click(control<QToolButton>("newCondition"));
        const bool seen = QTest::qWaitFor([&] { return opened; }, 3000);
        if (!seen) qttest::dropPendingModalActions();
        return seen;
    }
    // Runs the action on the next modal dialog, then waits until that
    // dialog has closed.
    void whenADialogOpens(const std::function<void(QWidget*)>& action, const std::function<void()>& opening) {
        bool done = false;
        qttest::onNextModal([&](QWidget* dialog) {
            action(dialog);
            done = true;
        });
        opening();
        ASSERT_TRUE(QTest::qWaitFor([&] { return done && !QApplication::activeModalWidget(); }, 3000));
    }

    X11TestClient x_;
};

TEST_F(RealPointerTest, TheConditionsPlusWorksAtOnceAfterCancelInAConditionDialog) {
    click(bindingsList()->viewport(), rowCenter(bindingsList(), 0));
    ASSERT_TRUE(QTest::qWaitFor([&] { return highlighted(bindingsList()) == 0; }));
    const auto cancel = [this](QWidget* dialog) { click(qttest::child<QPushButton>(dialog, "cancel")); };

    // A double click opens the condition's dialog while the button is still
    // down; Cancel.
    whenADialogOpens(cancel, [&] {
        const QPoint condition = rowCenter(conditionsList(), 1);
        click(conditionsList()->viewport(), condition);
        click(conditionsList()->viewport(), condition);
    });
    EXPECT_TRUE(newConditionOpensThePicker());

    // "+", a type, OK, then Cancel in the condition's dialog.
    qttest::onNextModal([this](QWidget* picker) { click(qttest::child<QPushButton>(picker, "ok")); });
    whenADialogOpens(cancel, [&] { click(control<QToolButton>("newCondition")); });
    EXPECT_TRUE(newConditionOpensThePicker());
    EXPECT_EQ(conditionKinds(*page().bindings()[0]), (Rows{"button", "joystick", "trigger"}));
}

TEST_F(RealPointerTest, ABindingDraggedAcrossOtherRowsStaysTheSelectedOne) {
    click(bindingsList()->viewport(), rowCenter(bindingsList(), 0));
    ASSERT_TRUE(QTest::qWaitFor([&] { return highlighted(bindingsList()) == 0; }));
    const Rows jumpConditions = cells(conditionsList());

    // Pressed near the lower edge of Jump's row, then down two pixels at a
    // time across Crouch to Reload.
    const QRect jumpRow = bindingsList()->visualItemRect(bindingsList()->topLevelItem(0));
    QPoint pointer(jumpRow.center().x(), jumpRow.bottom() - 1);
    moveTo(bindingsList()->viewport(), pointer);
    button(true);
    while (pointer.y() < rowCenter(bindingsList(), 2).y()) {
        pointer.ry() += 2;
        moveTo(bindingsList()->viewport(), pointer);
    }
    // Over Reload, the drag highlights it as the drop target; Jump is still
    // the selected binding and its conditions are shown.
    ASSERT_TRUE(QTest::qWaitFor([&] { return dropRow() == 2; }, 3000));
    EXPECT_TRUE(page().isDragging());
    EXPECT_EQ(marked(bindingsList()), 0);
    EXPECT_EQ(highlighted(bindingsList()), 0);
    EXPECT_EQ(cells(conditionsList()), jumpConditions);
    button(false);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !page().isDragging(); }, 3000));
    EXPECT_EQ(shownBindings(), (Rows{"Crouch", "Reload", "Jump"}));
    EXPECT_EQ(highlighted(bindingsList()), 2);
    EXPECT_EQ(cells(conditionsList()), jumpConditions);
}

}  // namespace
}  // namespace editortest
