// Games and binding groups: new, delete and duplicate games; new, rename,
// merge, delete and move binding groups, with every question and refusal.
#include "tests/editor_main/EditorWindowFixture.h"

#include "editor/main/CGUIDeleteBindingGroupDlg.h"
#include "editor/main/CNameDlg.h"
#include "editor/main/CZVKEditBrowseCtrl.h"
#include "editor/model/EditorGame.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <QTreeWidget>

#include <algorithm>

namespace editortest {
namespace {

using velkaro::editor::CGUIDeleteBindingGroupDlg;
using velkaro::editor::CNameDlg;

// Answers the next name dialog: the text typed over the selected name, the
// Enabled box set, OK.
void answerNameDialog(const QString& name, bool enabled, QString* shownName = nullptr, bool* shownEnabled = nullptr) {
    // The handler is registered before the caller's click opens the dialog, so this helper must be
    // called before that click.
    qttest::onNextModal([=](QWidget* widget) {
        auto* dialog = qobject_cast<CNameDlg*>(widget);
        ASSERT_NE(dialog, nullptr);
        QLineEdit* edit = dialog->nameBox()->edit();
        // A name counts as shown only when the whole text is selected as the dialog opens. A
        // dialog that opens with its name unselected reports an empty string.
        if (shownName) *shownName = edit->hasSelectedText() && edit->selectedText() == edit->text() ? edit->text() : QString();
        // A hidden Enabled box reports false even if it is checked, so a dialog that leaves the
        // box out is told apart from one that shows it unchecked.
        if (shownEnabled) *shownEnabled = dialog->enabledBox()->isVisible() && dialog->enabledBox()->isChecked();
        // Selecting all and pressing Delete empties the box first, so the typed name replaces the
        // proposed one instead of being appended to it.
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Delete);
        QTest::keyClicks(edit, name);
        // The box is toggled with Space only when its state differs; an unconditional toggle would
        // invert a box that already matches.
        if (dialog->enabledBox()->isChecked() != enabled) {
            dialog->enabledBox()->setFocus();
            QTest::keyClick(dialog->enabledBox(), Qt::Key_Space);
        }
        EditorWindowTest::clickDialogButton(dialog, "ok");
    });
}

// Choice 0 deletes the group together with its bindings. Choice 1 moves the bindings into the
// group whose name is typed into the target box.
void answerDeleteGroupDialog(int choice, const QString& target, bool* startedWithMove = nullptr) {
    qttest::onNextModal([=](QWidget* widget) {
        auto* dialog = qobject_cast<CGUIDeleteBindingGroupDlg*>(widget);
        ASSERT_NE(dialog, nullptr);
        if (startedWithMove) {
            *startedWithMove = dialog->choiceList()->currentIndex() == 1 && dialog->targetBox()->isEnabled();
        }
        dialog->choiceList()->setCurrentIndex(choice);
        // The target box must be usable exactly when Move is chosen.
        EXPECT_EQ(dialog->targetBox()->isEnabled(), choice == 1);
        if (choice == 1) QTest::keyClicks(dialog->targetBox(), target);
        EditorWindowTest::clickDialogButton(dialog, "ok");
    });
}

// Collects the names of one group's bindings, in the order getBindingsInGroup gives them.
std::vector<std::string> bindingNames(EditorGame& game, const std::string& group) {
    std::vector<std::string> names;
    for (const auto* binding : game.getBindingsInGroup(group)) names.push_back(binding->getName());
    return names;
}

TEST_F(EditorWindowTest, NewGameTwiceGivesTwoNewGamesWithOnlyTheDefaultGroup) {
    clickButton("newGame");
    clickButton("newGame");
    // A row joins the name and mode columns with "|". A new game has an empty mode, and the
    // default group, whose name is empty, shows as "|".
    EXPECT_EQ(rows(gamesList()), (std::vector<std::string>{"**NEWGAME**|", "**NEWGAME**|"}));
    EXPECT_EQ(highlightedRow(gamesList()), 1);
    EXPECT_EQ(window().currentGame(), window().games()[1]);
    // groupNames writes each group as name "=" enabled text, so a game with only the default group
    // yields the single entry "=".
    for (EditorGame* game : window().games()) EXPECT_EQ(groupNames(*game), std::vector<std::string>{"="});
    EXPECT_EQ(rows(groupList()), std::vector<std::string>{"|"});
    EXPECT_TRUE(gamesList()->hasFocus());
}

TEST_F(EditorWindowTest, DeleteGameAsksAndTheNextOrLastGameBecomesCurrent) {
    open(kTwoGames);
    clickButton("newGame");  // Alpha, Beta, **NEWGAME**
    const std::string question = "Warning: Are you sure you want to delete this game?";

    // The first question is declined, so all three games remain.
    services_.answer(false);
    clickButton("deleteGame");
    EXPECT_EQ(window().games().size(), 3u);

    services_.answer(true);  // the last row: the new last game becomes current
    clickButton("deleteGame");
    EXPECT_EQ(rows(gamesList()), (std::vector<std::string>{"Alpha|freelook", "Beta|"}));
    EXPECT_EQ(window().currentGame()->getFullName(), "Beta");
    EXPECT_EQ(highlightedRow(gamesList()), 1);

    // Deleting row 0 leaves the game below it to move up into row 0 and become current.
    clickRow(gamesList(), 0);
    services_.answer(true);  // the first row: the next game takes its place
    clickButton("deleteGame");
    EXPECT_EQ(window().currentGame()->getFullName(), "Beta");
    EXPECT_EQ(highlightedRow(gamesList()), 0);

    // The path is read before the last game goes, to show that deleting every game leaves the file
    // path unchanged.
    const QString path = window().filePath();
    services_.answer(true);  // the only game: no game left, the file path kept
    clickButton("deleteGame");
    EXPECT_TRUE(window().games().empty());
    EXPECT_EQ(window().currentGame(), nullptr);
    EXPECT_FALSE(gamesList()->isEnabled());
    EXPECT_EQ(window().gameInfoPage(), nullptr);
    EXPECT_EQ(window().filePath(), path);
    // All four deletes ask the same question, the declined one included.
    EXPECT_EQ(takeMessages(), (std::vector<std::string>(4, question)));
}

TEST_F(EditorWindowTest, DuplicateGameCopiesEverythingAndTheCopyIsIndependent) {
    open(kTwoGames);
    trigger("editDuplicateGame");
    ASSERT_EQ(window().games().size(), 3u);
    // The duplicate is appended after the existing games, so the copy of Alpha, at index 0, lands
    // at index 2 and becomes current.
    EditorGame& original = *window().games()[0];
    EditorGame& copy = *window().games()[2];
    EXPECT_EQ(window().currentGame(), &copy);
    EXPECT_EQ(highlightedRow(gamesList()), 2);
    EXPECT_EQ(copy.getFullName(), "Alpha");
    // The groups with their enabled texts exactly, the default group's too.
    EXPECT_EQ(groupNames(copy), groupNames(original));
    EXPECT_EQ(groupNames(copy).front(), "=");
    EXPECT_EQ(bindingNames(copy, "combat"), std::vector<std::string>{"Fire"});

    // Changes to the copy's groups and author leave the original's untouched, so the two games
    // share no group or author data.
    copy.deleteBindingGroup("combat");
    copy.setAuthor("Someone else");
    EXPECT_EQ(bindingNames(original, "combat"), std::vector<std::string>{"Fire"});
    EXPECT_EQ(original.getAuthor(), "First author");
}

TEST_F(EditorWindowTest, NewBindingGroupNamesACurrentGroupAndRefusesAnEmptyName) {
    open(kTwoGames);
    QString shownName;
    bool shownEnabled = true;
    answerNameDialog("alpha", true, &shownName, &shownEnabled);
    clickButton("newBindingGroup");
    // The dialog proposes "Group 1" with the whole text selected and the Enabled box unchecked.
    EXPECT_EQ(shownName, "Group 1");
    EXPECT_FALSE(shownEnabled);
    // After the default row, groups are sorted by name, so "alpha" takes row 1 and becomes the
    // current group.
    EXPECT_EQ(rows(groupList()), (std::vector<std::string>{"|", "alpha|true", "combat|true", "menu|false"}));
    EXPECT_EQ(window().currentGroup(), "alpha");
    EXPECT_EQ(highlightedRow(groupList()), 1);

    // An existing name takes the new enabled state; no second row.
    answerNameDialog("combat", false);
    clickButton("newBindingGroup");
    EXPECT_EQ(rows(groupList()), (std::vector<std::string>{"|", "alpha|true", "combat|false", "menu|false"}));
    // Reusing the name keeps the group's bindings in place.
    EXPECT_EQ(bindingNames(*window().currentGame(), "combat"), std::vector<std::string>{"Fire"});

    answerNameDialog("", true);
    clickButton("newBindingGroup");
    // An empty name is refused with an error, and no row is added.
    EXPECT_EQ(takeMessages(), std::vector<std::string>{"Error: You must name the binding group"});
    EXPECT_EQ(groupList()->topLevelItemCount(), 4);
}

TEST_F(EditorWindowTest, DoubleClickRenamesAGroupButNeverTheDefault) {
    open(kTwoGames);
    // No dialog handler is registered here, so this also shows that double-clicking the default
    // row opens no dialog.
    doubleClickRow(groupList(), 0);  // the default group: no dialog
    QString shownName;
    bool shownEnabled = false;
    answerNameDialog("fight", true, &shownName, &shownEnabled);
    doubleClickRow(groupList(), 1);
    EXPECT_EQ(shownName, "combat");
    EXPECT_TRUE(shownEnabled);
    EditorGame& game = *window().currentGame();
    // The rename keeps the group's position among the sorted names and carries its binding "Fire"
    // over to the new name.
    EXPECT_EQ(groupNames(game), (std::vector<std::string>{"=", "fight=true", "menu=false"}));
    EXPECT_EQ(bindingNames(game, "fight"), std::vector<std::string>{"Fire"});
    EXPECT_EQ(window().currentGroup(), "fight");

    // The same name only sets the enabled state.
    answerNameDialog("menu", true);
    doubleClickRow(groupList(), 2);
    EXPECT_EQ(groupNames(game), (std::vector<std::string>{"=", "fight=true", "menu=true"}));
    // Keeping the same name asks no merge question, because no other group holds that name.
    EXPECT_TRUE(takeMessages().empty());
}

TEST_F(EditorWindowTest, RenamingOntoAnExistingGroupAsksBeforeMerging) {
    open(kTwoGames);
    EditorGame& game = *window().currentGame();
    answerNameDialog("menu", true);
    // Declining the merge question leaves both groups and their enabled states as they were.
    services_.answer(false);
    doubleClickRow(groupList(), 1);
    EXPECT_EQ(groupNames(game), (std::vector<std::string>{"=", "combat=true", "menu=false"}));

    answerNameDialog("menu", true);
    services_.answer(true);
    doubleClickRow(groupList(), 1);
    // After the merge, only "menu" remains, and it takes the enabled state from the dialog. The
    // names are sorted because the test does not fix the order of the merged bindings.
    EXPECT_EQ(groupNames(game), (std::vector<std::string>{"=", "menu=true"}));
    std::vector<std::string> merged = bindingNames(game, "menu");
    std::sort(merged.begin(), merged.end());
    EXPECT_EQ(merged, (std::vector<std::string>{"Back", "Fire"}));
    EXPECT_EQ(takeMessages(), (std::vector<std::string>(2, "Warning: Are you sure you want to merge bindings?")));
}

TEST_F(EditorWindowTest, DeleteBindingGroupDeletesOrMovesAndNeverDeletesTheDefault) {
    open(kTwoGames);
    EditorGame& game = *window().currentGame();

    bool startedWithMove = false;
    // On the default group the dialog still opens with Move selected. Choosing Delete there ends
    // in a refusal, not a deletion.
    answerDeleteGroupDialog(0, {}, &startedWithMove);  // default group, "Delete Binding Group"
    clickButton("deleteBindingGroup");
    EXPECT_TRUE(startedWithMove);
    EXPECT_EQ(takeMessages(), std::vector<std::string>{"Error: You cannot delete the default binding group"});

    clickRow(groupList(), 1);
    // Row 1 is "combat". Its binding moves into "menu", which now holds two bindings, and the
    // current group follows them there.
    answerDeleteGroupDialog(1, "menu");  // move combat into menu
    clickButton("deleteBindingGroup");
    EXPECT_EQ(groupNames(game), (std::vector<std::string>{"=", "menu=true"}));
    EXPECT_EQ(bindingNames(game, "menu").size(), 2u);
    EXPECT_EQ(window().currentGroup(), "menu");

    clickRow(groupList(), 1);
    // Deleting "menu" removes both of its bindings. The game is left with one binding, and the
    // default group becomes current.
    answerDeleteGroupDialog(0, {});  // delete menu with its bindings
    clickButton("deleteBindingGroup");
    EXPECT_EQ(groupNames(game), std::vector<std::string>{"="});
    EXPECT_EQ(game.getBindings().size(), 1u);
    EXPECT_EQ(window().currentGroup(), "");
    EXPECT_EQ(highlightedRow(groupList()), 0);

    // Cancelling the dialog changes nothing and shows no error, unlike choosing Delete on the
    // default group.
    qttest::onNextModal([](QWidget* dialog) { static_cast<QDialog*>(dialog)->reject(); });
    clickButton("deleteBindingGroup");
    EXPECT_EQ(groupNames(game), std::vector<std::string>{"="});
    EXPECT_TRUE(takeMessages().empty());
}

}  // namespace
}  // namespace editortest
