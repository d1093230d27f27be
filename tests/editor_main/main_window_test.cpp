// The main window: its controls and menus, the two lists and what RefreshAll
// keeps of them, the layout rules and the tabs.
#include "tests/editor_main/EditorWindowFixture.h"

#include "editor/main/CGameTabCtrl.h"
#include "editor/model/EditorGame.h"
#include "editor/pages/CGameInfoDlg.h"

#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QTabBar>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>

namespace editortest {
namespace {

using velkaro::editor::CGameInfoDlg;
using velkaro::editor::EditorTab;

TEST_F(EditorWindowTest, StartsWithoutGamesAndOnlyNewGameUsable) {
    // The title carries the trademark sign as a UTF-8 character.
    EXPECT_EQ(window().windowTitle(), QString::fromUtf8("Velkaro\u2122 Editor ALPHA"));
    EXPECT_TRUE(control<QToolButton>("newGame")->isEnabled());
    // Without a game, the delete buttons and the new-group button are disabled.
    for (const char* name : {"deleteGame", "newBindingGroup", "deleteBindingGroup"}) {
        EXPECT_FALSE(control<QToolButton>(name)->isEnabled()) << name;
    }
    EXPECT_FALSE(gamesList()->isEnabled());
    EXPECT_FALSE(groupList()->isEnabled());
    EXPECT_EQ(window().currentGame(), nullptr);

    auto* tabs = window().tabControl();
    ASSERT_EQ(tabs->count(), 4);
    const char* captions[] = {"Game Info", "Mouse Pointer", "Joystick", "Bindings"};
    for (int tab = 0; tab < 4; ++tab) EXPECT_EQ(tabs->tabBar()->tabText(tab), captions[tab]);
    // The four tab captions exist from the start, but the pages do not exist until a game is open.
    EXPECT_FALSE(tabs->hasPages());
}

TEST_F(EditorWindowTest, ControlsHaveTheirTooltipsAndPicturesOnly) {
    const struct {
        const char* button;
        const char* toolTip;
    } buttons[] = {
        {"newGame", "Create a new game configuration"},
        {"deleteGame", "Delete the selected game."},
        {"newBindingGroup", "Create a new binding group."},
        {"deleteBindingGroup", "Delete the selected binding group."},
    };
    for (const auto& b : buttons) {
        auto* button = control<QToolButton>(b.button);
        EXPECT_EQ(button->toolTip(), b.toolTip);
        // Each tooltip stays up for 5000 ms, and each button shows only its icon, with no text.
        EXPECT_EQ(button->toolTipDuration(), 5000);
        EXPECT_TRUE(button->text().isEmpty());
        EXPECT_FALSE(button->icon().isNull());
    }
    // Every visible, named widget whose parent is named "client" must carry a controlId property.
    // Unnamed or hidden widgets are skipped.
    for (QWidget* child : window().findChildren<QWidget*>()) {
        if (!child->isVisible() || child->objectName().isEmpty() || !child->parentWidget()) continue;
        if (child->parentWidget()->objectName() == QStringLiteral("client")) {
            EXPECT_TRUE(child->property("controlId").isValid()) << child->objectName().toStdString();
        }
    }
}

TEST_F(EditorWindowTest, MenusCarryTheCommandsAndTheirShortcuts) {
    const struct {
        const char* action;
        const char* caption;
        const char* keys;
    } commands[] = {
        {"fileNew", "New", "Ctrl+N"},       {"fileOpen", "Open", "Ctrl+O"},
        {"fileSave", "Save", "Ctrl+S"},     {"fileSaveAs", "Save As", "Ctrl+Shift+S"},
        {"fileQuit", "Quit", "Ctrl+Q"},     {"editDuplicateGame", "Duplicate Game", ""},
        {"helpAbout", "About", ""},         {"helpContents", "Velkaro Help", ""},
    };
    for (const auto& c : commands) {
        auto* action = window().findChild<QAction*>(QString::fromLatin1(c.action));
        ASSERT_NE(action, nullptr) << c.action;
        EXPECT_EQ(action->text(), c.caption);
        EXPECT_EQ(action->shortcut().toString(), c.keys) << c.action;
        // Every command's shortcut works anywhere in the window, not only in the widget that has
        // focus.
        EXPECT_EQ(action->shortcutContext(), Qt::WindowShortcut);
    }
    QStringList menus;
    for (QAction* menu : window().menuBar()->actions()) menus << menu->text();
    EXPECT_EQ(menus, (QStringList{"File", "Edit", "Help"}));
}

TEST_F(EditorWindowTest, ListsShowGamesWithModeOnlyForFpsAndGroupsWithEnabledText) {
    open(kTwoGames);
    // Beta's row has an empty mode column. The default group is listed first and shows empty text
    // in both columns.
    EXPECT_EQ(rows(gamesList()), (std::vector<std::string>{"Alpha|freelook", "Beta|"}));
    EXPECT_EQ(rows(groupList()), (std::vector<std::string>{"|", "combat|true", "menu|false"}));
    // Opening a file makes the first game current and highlights the first row of each list.
    EXPECT_EQ(window().currentGame(), window().games()[0]);
    EXPECT_EQ(highlightedRow(gamesList()), 0);
    EXPECT_EQ(highlightedRow(groupList()), 0);
    EXPECT_TRUE(window().tabControl()->hasPages());
    for (const char* name : {"deleteGame", "newBindingGroup", "deleteBindingGroup"}) {
        EXPECT_TRUE(control<QToolButton>(name)->isEnabled()) << name;
    }
}

TEST_F(EditorWindowTest, ClickingAGameRowMakesItCurrentAndAClickOnTheCurrentRowChangesNothing) {
    open(kTwoGames);
    auto* info = window().gameInfoPage();
    // Making Beta current reloads the Game Info page with Beta's name and refills the group list
    // with Beta's groups, here only the default one.
    clickRow(gamesList(), 1);
    EXPECT_EQ(window().currentGame(), window().games()[1]);
    EXPECT_EQ(qttest::child<QLineEdit>(info, "fullName")->text(), "Beta");
    EXPECT_EQ(rows(groupList()), (std::vector<std::string>{"|"}));

    // A second click on the current row leaves the current game as it is.
    clickRow(gamesList(), 1);
    EXPECT_EQ(window().currentGame(), window().games()[1]);
    clickRow(gamesList(), 0);
    EXPECT_EQ(window().currentGame(), window().games()[0]);
    EXPECT_EQ(qttest::child<QLineEdit>(info, "fullName")->text(), "Alpha");
}

TEST_F(EditorWindowTest, KeyboardInTheGamesListMovesTheCurrentGameWithTheHighlight) {
    open(kTwoGames);
    gamesList()->setFocus();
    // Moving the highlight with the keyboard also moves the current game.
    QTest::keyClick(gamesList(), Qt::Key_Down);
    EXPECT_EQ(window().currentGame(), window().games()[1]);
    EXPECT_EQ(highlightedRow(gamesList()), 1);
}

TEST_F(EditorWindowTest, CurrentGroupIsKeptByNameAndItsRowHighlighted) {
    open(kTwoGames);
    clickRow(groupList(), 2);
    EXPECT_EQ(window().currentGroup(), "menu");

    // A group that sorts before the current one moves its row down.
    window().currentGame()->addBindingGroup("beta", "true");
    window().RefreshAll();
    EXPECT_EQ(window().currentGroup(), "menu");
    EXPECT_EQ(highlightedRow(groupList()), 3);

    // A group that disappears gives way to the default group.
    window().currentGame()->deleteBindingGroup("menu");
    window().RefreshAll();
    EXPECT_EQ(window().currentGroup(), "");
    EXPECT_EQ(highlightedRow(groupList()), 0);
}

TEST_F(EditorWindowTest, SwitchingGamesKeepsAGroupOfTheSameNameElseTheDefault) {
    open(kTwoGames);
    clickRow(groupList(), 1);
    // The copy of Alpha also has "combat", so the current group carries over to it. Beta has no
    // such group, so switching to Beta falls back to the default.
    window().OnEditDuplicateGame();
    EXPECT_EQ(window().currentGroup(), "combat");
    EXPECT_EQ(highlightedRow(groupList()), 1);
    clickRow(gamesList(), 1);
    EXPECT_EQ(window().currentGroup(), "");
    EXPECT_EQ(highlightedRow(groupList()), 0);
}

TEST_F(EditorWindowTest, GrowingTheWindowMovesAndGrowsTheControlsByTheirRules) {
    open(kTwoGames);
    const GrowthRule rules[] = {
        {"gamesList", 0, 0, 0, 1},        {"bindingGroupsLabel", 0, 1, 0, 0}, {"newBindingGroup", 0, 1, 0, 0},
        {"deleteBindingGroup", 0, 1, 0, 0}, {"bindingGroupList", 0, 1, 0, 1}, {"errorsLabel", 0, 2, 0, 0},
        {"errorsList", 0, 2, 0, 0},       {"tabs", 0, 0, 2, 2},               {"newGame", 0, 0, 0, 0},
        {"gamesLabel", 0, 0, 0, 0},
    };
    // Each rule names a control and the numbers that expectGrowthByRules checks its movement and
    // growth against as the window grows.
    expectGrowthByRules(&window(), rules);
    // The page fills the area below the tab row.
    auto* tabs = window().tabControl();
    // The tab rectangle is moved into the tab control's coordinates. The page starts two pixels
    // below the tab's bottom edge. For example, with tab.left() = 2 and a width of 600, the page
    // is 600 − 2 − 1 = 597 wide.
    const QRect tab = tabs->tabBar()->tabRect(0).translated(tabs->tabBar()->pos());
    EXPECT_EQ(window().gameInfoPage()->geometry(),
              QRect(tab.left(), tab.bottom() + 2, tabs->width() - tab.left() - 1, tabs->height() - tab.bottom() - 3));
}

TEST_F(EditorWindowTest, WindowCannotShrinkBelowItsMinimum) {
    EXPECT_EQ(window().minimumSize(), QSize(800, 640));
    // A request to resize below the 800×640 minimum is refused, so the window stays at least that
    // size.
    window().resize(500, 400);
    EXPECT_GE(window().width(), 800);
    EXPECT_GE(window().height(), 640);
}

TEST_F(EditorWindowTest, EscapeNeverClosesTheWindowOrHidesAPage) {
    open(kTwoGames);
    qttest::child<QLineEdit>(window().gameInfoPage(), "fullName")->setFocus();
    // Escape is pressed both in a field on the page and on the window itself. Neither closes
    // anything, hides the page or shows a message.
    pressKey(Qt::Key_Escape);
    window().setFocus();
    QTest::keyClick(&window(), Qt::Key_Escape);
    EXPECT_TRUE(window().isVisible());
    EXPECT_TRUE(window().gameInfoPage()->isVisible());
    EXPECT_TRUE(takeMessages().empty());
}

TEST_F(EditorWindowTest, SelectedTabSurvivesNewAndShowsItsPageWhenPagesReturn) {
    open(kTwoGames);
    auto* tabs = window().tabControl();
    tabs->setCurrentTab(static_cast<int>(EditorTab::Bindings));
    EXPECT_FALSE(window().gameInfoPage()->isVisible());
    // Declining the save question lets File New go ahead. That question is the only message the
    // test expects.
    services_.answer(false);
    window().OnFileNew();
    EXPECT_FALSE(tabs->hasPages());
    // Bindings is selected while no pages exist. The selection survives until New Game brings the
    // pages back, and Game Info stays hidden until its own tab is chosen.
    tabs->setCurrentTab(static_cast<int>(EditorTab::Bindings));
    clickButton("newGame");
    EXPECT_EQ(tabs->currentTab(), static_cast<int>(EditorTab::Bindings));
    EXPECT_FALSE(window().gameInfoPage()->isVisible());
    tabs->setCurrentTab(static_cast<int>(EditorTab::GameInfo));
    EXPECT_TRUE(window().gameInfoPage()->isVisible());
    EXPECT_EQ(takeMessages(), (std::vector<std::string>{"Warning: Do you want to save the ZVK file first? "}));
}

}  // namespace
}  // namespace editortest
