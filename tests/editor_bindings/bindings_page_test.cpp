// The Bindings page driven as a user drives it: what its lists show, which
// buttons it enables, and every binding, condition and action command with
// its question, its effect on the game and the rows it marks afterwards.
#include "tests/editor_bindings/BindingsPageFixture.h"

#include "editor/model/EditorGame.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>

namespace editortest {
namespace {

using Rows = std::vector<std::string>;

// At first Jump is current but not selected, and Jump's button condition, which has no filter,
// reads Press.
TEST_F(BindingsPageTest, ShowsTheGroupsBindingsAndTheMarkedBindingsConditionsAndActions) {
    EXPECT_EQ(cells(bindingsList()), (Rows{"Jump|true", "Crouch|false", "Reload|true"}));
    EXPECT_EQ(marked(bindingsList()), 0);
    EXPECT_EQ(highlighted(bindingsList()), -1);
    EXPECT_EQ(cells(conditionsList()), (Rows{"Button 1|P1R||Press", "Joystick|P1L|up|On Press", "Trigger|P1R||On Release"}));
    EXPECT_EQ(cells(actionsList()), (Rows{"Key|space", "MouseWheel|up", "Key|w"}));

    // Crouch starts disabled, so its row reads false, and its one condition and one action replace
    // Jump's.
    clickRow(bindingsList(), 1);
    EXPECT_EQ(highlighted(bindingsList()), 1);
    EXPECT_EQ(cells(conditionsList()), (Rows{"Button 2|P1L||Press"}));
    EXPECT_EQ(cells(actionsList()), (Rows{"Key|c"}));

    showGroup("combat");
    EXPECT_EQ(cells(bindingsList()), (Rows{"Fire|true"}));
    EXPECT_EQ(cells(actionsList()), (Rows{"Mouse Button|left"}));
}

// Jump has three conditions and three actions, so all twelve buttons are enabled.
TEST_F(BindingsPageTest, ButtonsFollowTheRowCounts) {
    const Rows all{"actionDown", "actionUp", "bindingDown", "bindingUp", "deleteAction", "deleteBinding",
                   "deleteCondition", "newAction", "newBinding", "newCondition", "conditionDown", "conditionUp"};
    Rows sorted = all;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(enabledButtons(), sorted);

    // With a single condition and a single action, their move buttons turn off, while the three
    // bindings keep binding moves on.
    clickRow(bindingsList(), 1);  // one condition, one action
    EXPECT_EQ(enabledButtons(), (Rows{"bindingDown", "bindingUp", "deleteAction", "deleteBinding", "deleteCondition",
                                      "newAction", "newBinding", "newCondition"}));

    showGroup("combat");  // one binding
    EXPECT_EQ(enabledButtons(), (Rows{"deleteAction", "deleteBinding", "deleteCondition", "newAction", "newBinding",
                                      "newCondition"}));

    // An empty group leaves only newBinding enabled and disables both lists.
    showGroup("empty");
    EXPECT_TRUE(cells(bindingsList()).empty());
    EXPECT_TRUE(cells(conditionsList()).empty());
    EXPECT_EQ(enabledButtons(), (Rows{"newBinding"}));
    EXPECT_FALSE(conditionsList()->isEnabled());
    EXPECT_FALSE(actionsList()->isEnabled());
}

// The name box starts with "New Binding" fully selected, so typing replaces it. OK appends the
// binding to the current group, selects it and returns focus to the list.
TEST_F(BindingsPageTest, NewBindingTakesTheDialogsTextsAndTheCurrentGroup) {
    showGroup("combat");
    qttest::onNextModal([](QWidget* dialog) {
        auto* name = qttest::child<QLineEdit>(dialog, "nameBox");
        EXPECT_EQ(name->text(), "New Binding");
        EXPECT_EQ(name->selectedText(), "New Binding");
        for (const char* box : {"startDisabled", "toggle", "hidden"}) {
            EXPECT_FALSE(qttest::child<QCheckBox>(dialog, box)->isChecked()) << box;
        }
        typeInto(dialog, "nameBox", "Grenade");
        QTest::mouseClick(qttest::child<QCheckBox>(dialog, "startDisabled"), Qt::LeftButton);
        QTest::mouseClick(qttest::child<QCheckBox>(dialog, "toggle"), Qt::LeftButton);
        EditorWindowTest::clickDialogButton(dialog, "ok");
    });
    clickButton("newBinding");

    EXPECT_EQ(cells(bindingsList()), (Rows{"Fire|true", "Grenade|false"}));
    EXPECT_EQ(highlighted(bindingsList()), 1);
    EXPECT_TRUE(focused(bindingsList()));
    const EditorBinding* made = page().bindings().back();
    EXPECT_EQ(made->getGroup(), "combat");
    EXPECT_TRUE(made->getToggle());
    EXPECT_TRUE(made->getStartDisabled());
    // The hidden flag is stored as text.
    EXPECT_EQ(made->getHidden(), "false");

    // Cancel adds nothing.
    qttest::onNextModal([](QWidget* dialog) { EditorWindowTest::clickDialogButton(dialog, "cancel"); });
    clickButton("newBinding");
    EXPECT_EQ(shownBindings(), (Rows{"Fire", "Grenade"}));
}

// The hidden box is checked only for the exact text "true", so "True" shows unchecked, and OK
// writes "false" back. Afterwards the last row is highlighted, not the edited one.
TEST_F(BindingsPageTest, EditingABindingWritesItsTextsBackAndMarksTheLastRow) {
    EditorBinding* crouch = page().bindings()[1];
    crouch->setHidden("True");
    qttest::onNextModal([](QWidget* dialog) {
        EXPECT_EQ(qttest::child<QLineEdit>(dialog, "nameBox")->text(), "Crouch");
        EXPECT_TRUE(qttest::child<QCheckBox>(dialog, "startDisabled")->isChecked());
        EXPECT_FALSE(qttest::child<QCheckBox>(dialog, "hidden")->isChecked());  // "True" is not "true"
        typeInto(dialog, "nameBox", "Duck");
        EditorWindowTest::clickDialogButton(dialog, "ok");
    });
    doubleClickRow(bindingsList(), 1);

    EXPECT_EQ(cells(bindingsList()), (Rows{"Jump|true", "Duck|false", "Reload|true"}));
    EXPECT_EQ(crouch->getHidden(), "false");
    EXPECT_EQ(crouch->getGroup(), "");
    EXPECT_EQ(highlighted(bindingsList()), 2);

    // A double click below the rows opens nothing.
    QTest::mouseDClick(bindingsList()->viewport(), Qt::LeftButton, {},
                       QPoint(10, bindingsList()->viewport()->height() - 3));
}

// An empty name survives OK, and a name that is not UTF-8 keeps its bytes when its box is left
// untouched.
TEST_F(BindingsPageTest, ABindingWithAnEmptyNameKeepsItAndUnchangedNamesKeepTheirBytes) {
    EditorBinding* jump = page().bindings()[0];
    jump->setName("");
    EditorBinding* reload = page().bindings()[2];
    reload->setName("Re\xffload");  // not UTF-8
    qttest::onNextModal([](QWidget* dialog) {
        EXPECT_TRUE(qttest::child<QLineEdit>(dialog, "nameBox")->text().isEmpty());
        EditorWindowTest::clickDialogButton(dialog, "ok");
    });
    doubleClickRow(bindingsList(), 0);
    qttest::onNextModal([](QWidget* dialog) { EditorWindowTest::clickDialogButton(dialog, "ok"); });
    doubleClickRow(bindingsList(), 2);
    EXPECT_EQ(jump->getName(), "");
    EXPECT_EQ(reload->getName(), "Re\xffload");
}

// services_.answer sets the reply to the next question. A "no" removes nothing, and a "yes"
// removes Reload. The selection then falls to row 1, since row 2 no longer exists, and that row's
// actions are shown.
TEST_F(BindingsPageTest, DeletingABindingAsksAndMarksTheRowAtItsPlace) {
    clickRow(bindingsList(), 2);
    services_.answer(false);
    clickButton("deleteBinding");
    EXPECT_EQ(takeMessages(), (Rows{"Warning: Are you sure you want to delete this binding?"}));
    EXPECT_EQ(shownBindings(), (Rows{"Jump", "Crouch", "Reload"}));

    services_.answer(true);
    clickButton("deleteBinding");
    EXPECT_EQ(shownBindings(), (Rows{"Jump", "Crouch"}));
    EXPECT_EQ(highlighted(bindingsList()), 1);
    EXPECT_EQ(cells(actionsList()), (Rows{"Key|c"}));
    // The game's list still holds Fire of "combat" between Jump and Crouch.
    EXPECT_EQ(gameBindings(), (Rows{"Jump@", "Fire@combat", "Crouch@"}));

    // Deleting the only binding of "combat" leaves no row selected and only newBinding enabled.
    showGroup("combat");
    services_.answer(true);
    clickButton("deleteBinding");
    EXPECT_TRUE(shownBindings().empty());
    EXPECT_EQ(highlighted(bindingsList()), -1);
    EXPECT_EQ(enabledButtons(), (Rows{"newBinding"}));
    takeMessages();
}

TEST_F(BindingsPageTest, BindingsMoveInTheGamesListWhateverTheirNeighboursGroup) {
    clickRow(bindingsList(), 1);  // Crouch, after Fire of "combat" in the game
    // Moves follow the game's list, so Crouch swaps with Fire and the page's row order stays the
    // same.
    clickButton("bindingUp");
    EXPECT_EQ(gameBindings(), (Rows{"Jump@", "Crouch@", "Fire@combat", "Reload@"}));
    EXPECT_EQ(shownBindings(), (Rows{"Jump", "Crouch", "Reload"}));
    EXPECT_EQ(highlighted(bindingsList()), 0);  // the mark moved although the row did not
    EXPECT_TRUE(focused(bindingsList()));

    // Crouch now swaps with Jump, so the page rows change order.
    clickRow(bindingsList(), 1);
    clickButton("bindingUp");
    EXPECT_EQ(shownBindings(), (Rows{"Crouch", "Jump", "Reload"}));
    EXPECT_EQ(highlighted(bindingsList()), 0);
    clickButton("bindingUp");  // first of the game: nothing moves, the mark stays
    EXPECT_EQ(shownBindings(), (Rows{"Crouch", "Jump", "Reload"}));
    EXPECT_EQ(highlighted(bindingsList()), 0);

    // The first move puts Crouch back after Jump, and the second takes it past Fire, restoring the
    // file's order.
    clickButton("bindingDown");
    clickButton("bindingDown");
    EXPECT_EQ(shownBindings(), (Rows{"Jump", "Crouch", "Reload"}));
    EXPECT_EQ(gameBindings(), (Rows{"Jump@", "Fire@combat", "Crouch@", "Reload@"}));
    EXPECT_EQ(highlighted(bindingsList()), 2);  // moved past Fire: the row stays, the mark moves
}

TEST_F(BindingsPageTest, MovingTheFirstRowUpPastAnotherGroupsBindingMarksNoRow) {
    clickRow(bindingsList(), 0);
    // Jump swaps with Fire, so its row stays first on the page but row 1 is highlighted.
    clickButton("bindingDown");  // Jump goes past Fire of "combat"
    EXPECT_EQ(gameBindings(), (Rows{"Fire@combat", "Jump@", "Crouch@", "Reload@"}));
    EXPECT_EQ(highlighted(bindingsList()), 1);

    clickRow(bindingsList(), 0);
    // Jump moves back before Fire, and no row is left current, so the conditions list is empty.
    clickButton("bindingUp");
    EXPECT_EQ(gameBindings(), (Rows{"Jump@", "Fire@combat", "Crouch@", "Reload@"}));
    EXPECT_EQ(shownBindings(), (Rows{"Jump", "Crouch", "Reload"}));
    EXPECT_EQ(marked(bindingsList()), -1);
    EXPECT_TRUE(cells(conditionsList()).empty());
}

// The refused question leaves all three conditions. The accepted one removes the trigger, and
// every question, the refused one included, is recorded.
TEST_F(BindingsPageTest, ConditionsAndActionsAreDeletedAfterTheQuestion) {
    const EditorBinding& jump = *page().bindings()[0];
    clickRow(bindingsList(), 0);
    clickRow(conditionsList(), 2);
    services_.answer(false);
    clickButton("deleteCondition");
    EXPECT_EQ(conditionKinds(jump).size(), 3u);
    services_.answer(true);
    clickButton("deleteCondition");
    EXPECT_EQ(conditionKinds(jump), (Rows{"button", "joystick"}));
    EXPECT_EQ(highlighted(bindingsList()), 0);
    EXPECT_EQ(highlighted(conditionsList()), 1);  // the last row, the old one is past the end
    EXPECT_TRUE(focused(conditionsList()));

    clickRow(actionsList(), 0);
    services_.answer(true);
    // Removing the first action selects the new first row.
    clickButton("deleteAction");
    EXPECT_EQ(actionKinds(jump), (Rows{"mouse_wheel:up", "key:w"}));
    EXPECT_EQ(highlighted(actionsList()), 0);
    EXPECT_EQ(takeMessages(), (Rows{"Warning: Are you sure you want to delete this condition?",
                                    "Warning: Are you sure you want to delete this condition?",
                                    "Warning: Are you sure you want to delete this action?"}));
}

// Traced: button,joystick,trigger moved down twice gives joystick,trigger,button, a third move
// changes nothing, and one move up gives joystick,button,trigger.
TEST_F(BindingsPageTest, ConditionsAndActionsMoveWithinTheirBinding) {
    const EditorBinding& jump = *page().bindings()[0];
    clickRow(bindingsList(), 0);
    clickRow(conditionsList(), 0);
    clickButton("conditionDown");
    EXPECT_EQ(conditionKinds(jump), (Rows{"joystick", "button", "trigger"}));
    EXPECT_EQ(highlighted(conditionsList()), 1);
    EXPECT_TRUE(focused(conditionsList()));
    clickButton("conditionDown");
    clickButton("conditionDown");  // last: nothing moves
    EXPECT_EQ(conditionKinds(jump), (Rows{"joystick", "trigger", "button"}));
    EXPECT_EQ(highlighted(conditionsList()), 2);
    clickButton("conditionUp");
    EXPECT_EQ(conditionKinds(jump), (Rows{"joystick", "button", "trigger"}));

    clickRow(actionsList(), 2);
    // Actions space,wheel,w become space,w,wheel, then w,space,wheel, and a move down restores
    // space,w,wheel.
    clickButton("actionUp");
    EXPECT_EQ(actionKinds(jump), (Rows{"key:space", "key:w", "mouse_wheel:up"}));
    EXPECT_EQ(highlighted(actionsList()), 1);
    EXPECT_TRUE(focused(actionsList()));
    clickButton("actionUp");
    clickButton("actionUp");  // first: nothing moves
    EXPECT_EQ(actionKinds(jump), (Rows{"key:w", "key:space", "mouse_wheel:up"}));
    EXPECT_EQ(highlighted(actionsList()), 0);
    clickButton("actionDown");
    EXPECT_EQ(actionKinds(jump), (Rows{"key:space", "key:w", "mouse_wheel:up"}));
    // Moving conditions and actions leaves the binding's selection where it was.
    EXPECT_EQ(highlighted(bindingsList()), 0);
}

TEST_F(BindingsPageTest, GrowingThePageMovesAndGrowsTheControlsByTheirRules) {
    const GrowthRule rules[] = {
        {"bindingsCaption", 0, 0, 0, 0}, {"newBinding", 1, 0, 0, 0},      {"deleteBinding", 1, 0, 0, 0},
        {"bindingsList", 0, 0, 1, 2},    {"conditionsCaption", 1, 0, 0, 0}, {"newCondition", 2, 0, 0, 0},
        {"conditionDown", 2, 0, 0, 0},   {"conditionsList", 1, 0, 1, 1},  {"actionsCaption", 1, 1, 0, 0},
        {"newAction", 2, 1, 0, 0},       {"deleteAction", 2, 1, 0, 0},    {"actionsList", 1, 1, 1, 1},
    };
    // Each rule names a control by object name for expectGrowthByRules to check.
    expectGrowthByRules(&page(), rules);
}

// Escape in a list on the page must neither hide the page nor close the main window.
TEST_F(BindingsPageTest, EscapeOnThePageClosesNothing) {
    bindingsList()->setFocus();
    QTest::keyClick(bindingsList(), Qt::Key_Escape);
    EXPECT_TRUE(window().isVisible());
    EXPECT_TRUE(page().isVisible());
}

}  // namespace
}  // namespace editortest
