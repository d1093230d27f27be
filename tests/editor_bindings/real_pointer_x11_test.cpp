// The Bindings page on a real X server under a window manager, driven by the
// server's own pointer (XTest): dragging a binding across other rows never
// selects them.
#include "tests/editor_bindings/BindingsPageFixture.h"

#include <QTest>
#include <QTreeWidget>

// Xlib's macros (None, ...) clash with Qt's names: included last.
#include "tests/support/DesktopWatch.h"

namespace editortest {
namespace {

using Rows = std::vector<std::string>;

class RealPointerTest : public BindingsPageTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(desktop_.ok()) << "no X display";
        BindingsPageTest::SetUp();
    }
    // Clicked once the window manager has settled the focus on it. The
    // window's own request may come to nothing (a window manager that has
    // just started can leave a window it has not yet taken in unmanaged
    // until its next event): asked for again as a task bar asks.
    bool waitUntilActive(QWidget* shown) override {
        return desktop_.bringToFront(shown->winId(), std::chrono::seconds(30)) &&
               QTest::qWaitForWindowActive(shown);
    }

    void moveTo(const QWidget* widget, QPoint point) {
        const QPoint global = widget->mapToGlobal(point);
        desktop_.movePointerTo(global.x(), global.y());
    }
    void button(bool down) { desktop_.pressButton(Button1, down); }
    void click(const QWidget* widget, QPoint point) {
        moveTo(widget, point);
        button(true);
        button(false);
    }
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

    DesktopWatch desktop_;
};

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
