// Dragging rows of the Bindings page with real pointer events (through the
// window, as the desktop delivers them): reordering within a list, moving or
// copying (Ctrl) conditions and actions onto bindings and bindings onto
// games and binding groups of the main window; the highlight, the cursor
// and the picture while dragging; drops that change nothing.
#define QTEST_QPA_MOUSE_HANDLING
#include <QTest>

#include "tests/editor_bindings/BindingsPageFixture.h"

#include "editor/model/EditorGame.h"
#include "editor/pages/RowDragImage.h"

#include <QApplication>
#include <QGuiApplication>
#include <QToolButton>
#include <QTreeWidget>

namespace editortest {
namespace {

using Rows = std::vector<std::string>;

// The helpers drive drags with mouse events sent to the lists' viewports. Each drop helper moves
// over the target before releasing, as a real pointer would.
class DragTest : public BindingsPageTest {
protected:
    static QPoint rowCenter(QTreeWidget* list, int row) {
        return list->visualItemRect(list->topLevelItem(row)).center();
    }
    // Presses on a row and moves far enough for a drag to begin.
    void press(QTreeWidget* list, int row, Qt::KeyboardModifiers modifiers = {}) {
        const QPoint point = rowCenter(list, row);
        QTest::mousePress(list->viewport(), Qt::LeftButton, modifiers, point);
        // The move goes two pixels past the platform's start distance, so the page sees a drag
        // rather than a click.
        QTest::mouseMove(list->viewport(), point + QPoint(QApplication::startDragDistance() + 2, 0));
        ASSERT_TRUE(page().isDragging());
    }
    // Moves over a row of a list (a point below the rows for row -1).
    void moveOver(QTreeWidget* list, int row, Qt::KeyboardModifiers modifiers = {}) {
        // The move carries the modifiers, because the page rereads Ctrl on each move until the
        // release.
        QTest::mouseEvent(QTest::MouseMove, list->viewport(), Qt::NoButton, modifiers, pointIn(list, row));
    }
    // Every finished drag must leave no drag state, no override cursor and no drag image, whether
    // the drop was taken or not.
    void release(QTreeWidget* list, int row, Qt::KeyboardModifiers modifiers = {}) {
        moveOver(list, row, modifiers);
        QTest::mouseRelease(list->viewport(), Qt::LeftButton, modifiers, pointIn(list, row));
        EXPECT_FALSE(page().isDragging());
        EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
        EXPECT_EQ(dragImage(), nullptr);
    }
    void drag(QTreeWidget* from, int row, QTreeWidget* to, int toRow, Qt::KeyboardModifiers modifiers = {}) {
        press(from, row, modifiers);
        release(to, toRow, modifiers);
    }
    static QPoint pointIn(QTreeWidget* list, int row) {
        // For row -1 the point is 4 pixels above the viewport's bottom, below the last row when
        // the rows don't fill the list.
        return row >= 0 ? rowCenter(list, row) : QPoint(10, list->viewport()->height() - 4);
    }
    static Qt::CursorShape cursor() {
        const QCursor* shown = QGuiApplication::overrideCursor();
        // With no override cursor this returns Qt::BlankCursor. The Arrow and Forbidden checks
        // then fail instead of dereferencing null.
        return shown ? shown->shape() : Qt::BlankCursor;
    }
    // The rows highlighted as drop targets.
    static std::vector<int> highlightedForDrop(const QTreeWidget* list) {
        std::vector<int> rows;
        for (int i = 0; i < list->topLevelItemCount(); ++i) {
            // A drop target is marked by a non-default background brush in column 0, apart from
            // selection, so this checks only that brush.
            if (list->topLevelItem(i)->background(0) != QBrush()) rows.push_back(i);
        }
        return rows;
    }
    static RowDragImage* dragImage() {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            // The drag image is a top-level RowDragImage widget, so it is found by scanning all
            // top-level widgets.
            if (auto* image = qobject_cast<RowDragImage*>(widget)) return image;
        }
        return nullptr;
    }
    const EditorBinding& binding(int row) const { return *page().bindings()[static_cast<size_t>(row)]; }
};

TEST_F(DragTest, ConditionsReorderWithinTheirBinding) {
    const struct {
        int from, to;
        Qt::KeyboardModifiers modifiers;
        Rows kinds;
        int marked;
    } cases[] = {
        {0, 2, {}, {"joystick", "trigger", "button"}, 2},
        {0, 2, Qt::ControlModifier, {"button", "joystick", "trigger", "button"}, 2},
        {2, 0, {}, {"trigger", "button", "joystick"}, 0},
        {2, 0, Qt::ControlModifier, {"trigger", "button", "joystick", "trigger"}, 0},
        {1, 1, {}, {"button", "joystick", "trigger"}, 1},  // onto itself
        {1, 1, Qt::ControlModifier, {"button", "joystick", "trigger"}, 1},
    };
    for (const auto& c : cases) {
        // Each case is labelled in failures by its source row, target row and modifier bits.
        SCOPED_TRACE(testing::Message() << c.from << " onto " << c.to << " " << c.modifiers.toInt());
        // Each case starts again from the opened game, so the expected kinds always describe the
        // same three conditions.
        openArena();
        // Moving row 0 onto row 2 gives joystick, trigger, button, so a downward move lands after
        // the target. Copying row 2 onto row 0 gives trigger, button, joystick, trigger: the copy
        // takes row 0.
        clickRow(bindingsList(), 0);
        drag(conditionsList(), c.from, conditionsList(), c.to, c.modifiers);
        EXPECT_EQ(conditionKinds(binding(0)), c.kinds);
        EXPECT_EQ(highlighted(bindingsList()), 0);
        EXPECT_EQ(marked(conditionsList()), c.marked);
    }
}

TEST_F(DragTest, ActionsReorderAndAConditionOrActionMovesOntoABinding) {
    clickRow(bindingsList(), 0);
    // Jump's first action, dropped on its second, ends after it: space now follows the wheel.
    drag(actionsList(), 0, actionsList(), 1);
    EXPECT_EQ(actionKinds(binding(0)), (Rows{"mouse_wheel:up", "key:space", "key:w"}));

    drag(conditionsList(), 1, bindingsList(), 2);  // the joystick onto Reload
    EXPECT_EQ(conditionKinds(binding(0)), (Rows{"button", "trigger"}));
    EXPECT_EQ(conditionKinds(binding(2)), (Rows{"button", "joystick"}));
    // Dropping onto a binding selects that binding, so the conditions list now shows Reload's two
    // conditions.
    EXPECT_EQ(highlighted(bindingsList()), 2);
    EXPECT_EQ(cells(conditionsList()), (Rows{"Button 3|P1R||Press", "Joystick|P1L|up|On Press"}));

    drag(actionsList(), 0, bindingsList(), 1, Qt::ControlModifier);  // a copy of Reload's key onto Crouch
    EXPECT_EQ(actionKinds(binding(2)), (Rows{"key:r"}));
    EXPECT_EQ(actionKinds(binding(1)), (Rows{"key:c", "key:r"}));
    EXPECT_EQ(highlighted(bindingsList()), 1);

    drag(conditionsList(), 0, bindingsList(), 1);  // onto its own binding: to the end
    EXPECT_EQ(conditionKinds(binding(1)), (Rows{"button"}));
    clickRow(bindingsList(), 0);
    drag(conditionsList(), 0, bindingsList(), 0);
    // The button, dropped on its own binding, moves to the end behind the trigger. With Ctrl
    // below, a copy of the trigger is appended instead.
    EXPECT_EQ(conditionKinds(binding(0)), (Rows{"trigger", "button"}));
    drag(conditionsList(), 0, bindingsList(), 0, Qt::ControlModifier);
    EXPECT_EQ(conditionKinds(binding(0)), (Rows{"trigger", "button", "trigger"}));
}

TEST_F(DragTest, BindingsReorderInTheGameAndStayWhenDroppedOnThemselves) {
    for (const Qt::KeyboardModifiers modifiers : {Qt::KeyboardModifiers(), Qt::KeyboardModifiers(Qt::ControlModifier)}) {
        // A binding dropped on itself stays where it is, and with Ctrl it is not copied either.
        drag(bindingsList(), 1, bindingsList(), 1, modifiers);
        EXPECT_EQ(gameBindings(), (Rows{"Jump@", "Fire@combat", "Crouch@", "Reload@"}));
    }
    // Fire belongs to "combat" and is not shown. Dropping Jump on Reload's shown row still puts
    // Jump after Reload in the game's full list.
    drag(bindingsList(), 0, bindingsList(), 2);
    EXPECT_EQ(gameBindings(), (Rows{"Fire@combat", "Crouch@", "Reload@", "Jump@"}));
    EXPECT_EQ(shownBindings(), (Rows{"Crouch", "Reload", "Jump"}));
    EXPECT_EQ(highlighted(bindingsList()), 2);

    // The Ctrl copy of Jump takes row 0. It is a separate object with the same conditions, as the
    // next checks show.
    drag(bindingsList(), 2, bindingsList(), 0, Qt::ControlModifier);
    EXPECT_EQ(shownBindings(), (Rows{"Jump", "Crouch", "Reload", "Jump"}));
    EXPECT_NE(page().bindings()[0], page().bindings()[3]);
    EXPECT_EQ(conditionKinds(binding(0)), conditionKinds(binding(3)));
}

TEST_F(DragTest, ABindingMovesOrCopiesToAnotherGame) {
    // Copying to game 1 makes it current and shows only Reload there, while game 0 keeps all four
    // bindings.
    drag(bindingsList(), 2, gamesList(), 1, Qt::ControlModifier);
    EditorGame& plaza = *window().games()[1];
    EXPECT_EQ(window().currentGame(), &plaza);
    EXPECT_EQ(shownBindings(), (Rows{"Reload"}));
    EXPECT_EQ(window().games()[0]->getBindings().size(), 4u);

    clickRow(gamesList(), 0);
    // Moving Jump appends it to the target game with its conditions and takes it out of game 0,
    // which drops from four bindings to three.
    drag(bindingsList(), 0, gamesList(), 1);
    EXPECT_EQ(shownBindings(), (Rows{"Reload", "Jump"}));
    EXPECT_EQ(conditionKinds(*plaza.getBindings()[1]), (Rows{"button", "joystick", "trigger"}));
    EXPECT_EQ(window().games()[0]->getBindings().size(), 3u);

    drag(bindingsList(), 0, gamesList(), -1);  // below the games: nothing
    EXPECT_EQ(shownBindings(), (Rows{"Reload", "Jump"}));
    EXPECT_EQ(window().currentGame(), &plaza);
}

TEST_F(DragTest, ABindingMovesOrCopiesIntoABindingGroupWhichBecomesCurrent) {
    drag(bindingsList(), 1, groupList(), 1, Qt::ControlModifier);  // Crouch into "combat"
    EXPECT_EQ(window().currentGroup(), "combat");
    EXPECT_EQ(shownBindings(), (Rows{"Fire", "Crouch"}));
    // The copy is appended to the end of the game's list, assigned to "combat", and the original
    // stays ungrouped.
    EXPECT_EQ(gameBindings(), (Rows{"Jump@", "Fire@combat", "Crouch@", "Reload@", "Crouch@combat"}));

    drag(bindingsList(), 0, groupList(), 2);  // Fire into "empty"
    EXPECT_EQ(window().currentGroup(), "empty");
    EXPECT_EQ(shownBindings(), (Rows{"Fire"}));
    // The moved Fire leaves its place in "combat" and is appended at the end, now in "empty".
    EXPECT_EQ(gameBindings(), (Rows{"Jump@", "Crouch@", "Reload@", "Crouch@combat", "Fire@empty"}));
}

TEST_F(DragTest, ThePointerShowsWhereADropIsTakenAndCtrlFollowsUntilTheRelease) {
    clickRow(bindingsList(), 0);
    press(conditionsList(), 0);
    ASSERT_NE(dragImage(), nullptr);
    // The image exists from the start of the drag and shows no copy marker without Ctrl.
    EXPECT_FALSE(dragImage()->showsCopyMarker());

    moveOver(actionsList(), 1);
    // A condition cannot be dropped on an action row, so the cursor forbids it and no row is
    // marked.
    EXPECT_EQ(cursor(), Qt::ForbiddenCursor);
    EXPECT_TRUE(highlightedForDrop(actionsList()).empty());
    moveOver(bindingsList(), 1, Qt::ControlModifier);
    EXPECT_EQ(cursor(), Qt::ArrowCursor);
    EXPECT_EQ(highlightedForDrop(bindingsList()), std::vector<int>{1});
    EXPECT_TRUE(page().dragCopies());
    EXPECT_TRUE(dragImage()->showsCopyMarker());
    // The move without Ctrl turns copying off again, and the image's marker follows.
    moveOver(bindingsList(), 2);
    EXPECT_EQ(highlightedForDrop(bindingsList()), std::vector<int>{2});
    EXPECT_FALSE(dragImage()->showsCopyMarker());
    moveOver(gamesList(), 0);  // not a target for a condition
    EXPECT_EQ(cursor(), Qt::ForbiddenCursor);
    EXPECT_TRUE(highlightedForDrop(bindingsList()).empty());

    release(actionsList(), 0);  // not taken: nothing changes
    EXPECT_EQ(conditionKinds(binding(0)), (Rows{"button", "joystick", "trigger"}));
    EXPECT_EQ(actionKinds(binding(0)).size(), 3u);
    EXPECT_TRUE(highlightedForDrop(actionsList()).empty());
}

TEST_F(DragTest, TheDraggedBindingStaysSelectedWhileThePointerCrossesOtherRows) {
    clickRow(bindingsList(), 0);
    const std::vector<std::string> jumpConditions = cells(conditionsList());
    ASSERT_EQ(jumpConditions.size(), 3u);
    // Pressed near the row's lower edge and moved down a few pixels at a
    // time with the button held: the pointer enters Crouch's row before the
    // drag begins, then crosses Crouch and Reload while dragging.
    const QRect jumpRow = bindingsList()->visualItemRect(bindingsList()->topLevelItem(0));
    // The press is one pixel above the row's lower edge, so the 2-pixel steps cross into Crouch
    // before the start distance is reached.
    QPoint pointer(jumpRow.center().x(), jumpRow.bottom() - 1);
    QTest::mousePress(bindingsList()->viewport(), Qt::LeftButton, {}, pointer);
    const int end = rowCenter(bindingsList(), 2).y();
    // Each step down to row 2's centre checks that Jump stays selected and its conditions stay
    // shown while other rows pass under the pointer.
    while (pointer.y() < end) {
        pointer.ry() += 2;
        QTest::mouseMove(bindingsList()->viewport(), pointer);
        SCOPED_TRACE(testing::Message() << "at y " << pointer.y());
        EXPECT_EQ(marked(bindingsList()), 0);
        EXPECT_EQ(highlighted(bindingsList()), 0);
        EXPECT_EQ(cells(conditionsList()), jumpConditions);
    }
    EXPECT_TRUE(page().isDragging());
    QTest::mouseRelease(bindingsList()->viewport(), Qt::LeftButton, {}, pointer);
    EXPECT_FALSE(page().isDragging());
    // Releasing on Reload's row moves Jump after it, and Jump stays highlighted at its new row 2.
    EXPECT_EQ(shownBindings(), (Rows{"Crouch", "Reload", "Jump"}));
    EXPECT_EQ(highlighted(bindingsList()), 2);
    EXPECT_EQ(cells(conditionsList()), jumpConditions);
}

TEST_F(DragTest, ADragWhoseReleaseWasLostEndsAtTheNextClickWhichStillWorks) {
    clickRow(bindingsList(), 1);
    press(conditionsList(), 0);
    // The release went elsewhere; the user's next click is on "+".
    bool pickerOpened = false;
    qttest::onNextModal([&pickerOpened](QWidget* picker) {
        pickerOpened = true;
        EditorWindowTest::clickDialogButton(picker, "cancel");
    });
    // The press that opens the picker also ends the stale drag. The click still reaches the
    // button, and nothing is dropped.
    QTest::mouseClick(control<QToolButton>("newCondition"), Qt::LeftButton);
    EXPECT_TRUE(pickerOpened);
    EXPECT_FALSE(page().isDragging());
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(dragImage(), nullptr);
    EXPECT_EQ(conditionKinds(binding(1)), (Rows{"button"}));
}

TEST_F(DragTest, ReleasingOutsideTheWindowChangesNothing) {
    clickRow(bindingsList(), 0);
    press(bindingsList(), 0);
    // (-40, -40) lies outside the window, so the release there has no target and the bindings keep
    // their order.
    QTest::mouseEvent(QTest::MouseMove, &window(), Qt::NoButton, {}, QPoint(-40, -40));
    QTest::mouseRelease(&window(), Qt::LeftButton, {}, QPoint(-40, -40));
    EXPECT_FALSE(page().isDragging());
    EXPECT_EQ(gameBindings(), (Rows{"Jump@", "Fire@combat", "Crouch@", "Reload@"}));
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

}  // namespace
}  // namespace editortest
