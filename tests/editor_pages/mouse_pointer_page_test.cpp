// The Mouse Pointer page in the main window, driven as a user drives it: the
// Property/Value rows, New/Edit through the default mode dialog and the
// pointer dialog, editing, Delete with its question, the game's type and
// mode, and the page's layout when the window grows.
#include "tests/editor_main/EditorWindowFixture.h"

#include "editor/main/CGameTabCtrl.h"
#include "editor/model/EditorGame.h"
#include "editor/pages/CMousePointerDlg.h"
#include "tests/editor_dialogs/DialogDriving.h"

#include <QComboBox>
#include <QListWidget>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>

namespace editortest {
namespace {

using velkaro::editor::CMousePointerDlg;
using velkaro::editor::EditorMousePointer;
using velkaro::editor::EditorTab;

// Wraps the given fields in one mouse_pointer element.
std::string pointer(const std::string& texts) { return "<mouse_pointer>" + texts + "</mouse_pointer>"; }

// Builds a game of type fps with mode freelook, plus an enabled "combat" group. Passing "" as
// `type` drops both fields, so the game type and mode read as empty unless something sets them.
std::string gameWithPointers(const std::string& topLevel, const std::string& combatGroup = "",
                     const std::string& type = "<game_type>fps</game_type><game_mode>freelook</game_mode>") {
    return "<game_list><game><full_name>Aim</full_name><exe_name>aim.exe</exe_name>" + type + topLevel +
           "<binding_group><name>combat</name><enabled>true</enabled>" + combatGroup +
           "</binding_group></game></game_list>";
}

class MousePointerPageTest : public EditorWindowTest {
protected:
    // Opens the document, shows the Mouse Pointer tab and reads its page again, so repeated calls
    // in one test track the current page.
    void openGame(const std::string& text) {
        open(text);
        window().tabControl()->setCurrentTab(static_cast<int>(EditorTab::MousePointer));
        page_ = dynamic_cast<CMousePointerDlg*>(window().page(EditorTab::MousePointer));
        ASSERT_NE(page_, nullptr);
    }
    void showGroup(const std::string& group) {
        window().setCurrentGroup(group);
        window().RefreshAll();
    }
    QTreeWidget* list() const { return qttest::child<QTreeWidget>(page_, "mousePointerProperties"); }
    QToolButton* button(const char* name) const { return qttest::child<QToolButton>(page_, name); }
    // Returns one "name=value" text per top-level row of the property list.
    std::vector<std::string> properties() const {
        std::vector<std::string> texts;
        for (int i = 0; i < list()->topLevelItemCount(); ++i) {
            const QTreeWidgetItem* row = list()->topLevelItem(i);
            texts.push_back((row->text(0) + '=' + row->text(1)).toStdString());
        }
        return texts;
    }
    // The current game of the window; every test calls openGame before using it.
    EditorGame& game() const { return *window_->currentGame(); }
    std::vector<EditorMousePointer*> pointers() const { return game().getMousePointers(); }
    // Returns "type/mode", for example "fps/freelook" for the default game.
    std::string gameTypeAndMode() const { return game().getGameType() + "/" + game().getGameMode(); }
    // Chooses the default mode, then runs the action in the pointer dialog.
    static void createWith(int modeItem, std::function<void(QWidget*)> inPointerDialog) {
        // Registers the mode dialog's handler before the pointer dialog's, in the order the two
        // dialogs appear. Choosing the combo item and pressing OK is what lets the pointer dialog
        // open at all.
        qttest::onNextModal([modeItem](QWidget* dialog) {
            EXPECT_EQ(dialog->windowTitle(), "Default Mouse Pointer Mode");
            dialogtest::choose(qttest::child<QComboBox>(dialog, "mode"), modeItem);
            EditorWindowTest::clickDialogButton(dialog, "ok");
        });
        qttest::onNextModal(std::move(inPointerDialog));
    }

    CMousePointerDlg* page_ = nullptr;
};

// Pressing OK as a free function, so it can be passed wherever a dialog action is expected.
void pressOk(QWidget* dialog) { EditorWindowTest::clickDialogButton(dialog, "ok"); }

TEST_F(MousePointerPageTest, AGroupWithoutPointerAsksForAModeFirstAndEscOpensNothingElse) {
    openGame(gameWithPointers(""));
    EXPECT_TRUE(properties().empty());
    // With no pointer in the group, the list and Delete are disabled.
    EXPECT_FALSE(list()->isEnabled());
    EXPECT_FALSE(button("deleteMousePointer")->isEnabled());
    qttest::onNextModal([](QWidget* dialog) {
        EXPECT_EQ(qttest::child<QComboBox>(dialog, "mode")->currentText(), "Mouselook");
        // Escape in the mode dialog closes it. The pointer dialog then never opens and no pointer
        // is created.
        QTest::keyClick(qttest::child<QComboBox>(dialog, "mode"), Qt::Key_Escape);
    });
    dialogtest::click(button("editMousePointer"));
    EXPECT_TRUE(pointers().empty());
}

TEST_F(MousePointerPageTest, ANewPointerListsWhatDiffersFromItsDefaultsAndSetsTheGameMode) {
    // Each case gives a mode combo item, the rows expected afterwards and the expected
    // "type/mode". Item 0 gives wand and leaves both empty, while item 2 gives mouselook+ with
    // fps/mouselook.
    const struct {
        int modeItem;
        std::vector<std::string> rows;
        const char* game;
    } cases[] = {
        {0, {"controller=P1R", "mode=wand"}, "/"},
        {2, {"controller=P1R", "mode=mouselook+"}, "fps/mouselook"},
        {4, {"controller=P1R", "mode=hybrid"}, "fps/hybrid"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.modeItem);
        // Every case starts from a fresh game without pointers.
        openGame(gameWithPointers(""));
        createWith(c.modeItem, pressOk);
        dialogtest::click(button("editMousePointer"));
        ASSERT_EQ(pointers().size(), 1u);
        // A pointer made while no group is shown belongs to the game level.
        EXPECT_EQ(pointers()[0]->getGroup(), "");
        EXPECT_EQ(properties(), c.rows);
        EXPECT_TRUE(list()->isEnabled());
        EXPECT_TRUE(button("deleteMousePointer")->isEnabled());
        EXPECT_EQ(gameTypeAndMode(), c.game);
    }
}

TEST_F(MousePointerPageTest, CancelInEitherDialogCreatesNothing) {
    openGame(gameWithPointers(""));
    // OK in the mode dialog followed by Cancel in the pointer dialog creates nothing. The game
    // keeps fps/freelook even though a mode was chosen.
    createWith(3, [](QWidget* dialog) { EditorWindowTest::clickDialogButton(dialog, "cancel"); });
    dialogtest::click(button("editMousePointer"));
    EXPECT_TRUE(pointers().empty());
    EXPECT_EQ(gameTypeAndMode(), "fps/freelook");
}

TEST_F(MousePointerPageTest, EditingStoresTheDialogsValuesIncludingArrowSteps) {
    // The stored text "mouselook_plus" is shown as Mouselook+ in the combo. It is written back as
    // "mouselook+", as the checks below show.
    openGame(gameWithPointers(pointer("<mode>mouselook_plus</mode><sensitivity>2</sensitivity>")));
    EXPECT_EQ(properties(), (std::vector<std::string>{"controller=P1R", "mode=mouselook_plus", "sensitivity=2"}));
    qttest::onNextModal([](QWidget* dialog) {
        EXPECT_EQ(qttest::child<QComboBox>(dialog, "mode")->currentText(), "Mouselook+");
        // One upward step takes the sensitivity from 2 to 2.005.
        dialogtest::step(dialogtest::numberBox(dialog, "MouselookPanel", "sensitivity"), true);
        // Filter item 0 brings up the wand panel. One upward step there stores active_horiz_pixels
        // as "0", which then appears as a row.
        dialogtest::clickItem(qttest::child<QListWidget>(dialog, "modeFilter"), 0);
        dialogtest::step(dialogtest::numberBox(dialog, "WandPanel", "activePixelsX"), true);
        pressOk(dialog);
    });
    // Double-clicking a row edits the group's pointer, and saving mouselook+ sets the game to
    // fps/mouselook.
    dialogtest::doubleClickItemRow(list(), 0);
    ASSERT_EQ(pointers().size(), 1u);
    EXPECT_EQ(pointers()[0]->getMode(), "mouselook+");
    EXPECT_EQ(pointers()[0]->getSensitivity(), "2.005");
    EXPECT_EQ(pointers()[0]->getActiveHorizPixels(), "0");
    EXPECT_EQ(properties(), (std::vector<std::string>{"controller=P1R", "mode=mouselook+", "sensitivity=2.005",
                                                      "active_horiz_pixels=0"}));
    EXPECT_EQ(gameTypeAndMode(), "fps/mouselook");

    // Cancel changes nothing.
    qttest::onNextModal([](QWidget* dialog) {
        dialogtest::choose(qttest::child<QComboBox>(dialog, "mode"), 0);
        EditorWindowTest::clickDialogButton(dialog, "cancel");
    });
    // The pointer exists now, so Edit opens the pointer dialog directly without asking for a mode.
    // Cancel keeps the stored mode.
    dialogtest::click(button("editMousePointer"));
    EXPECT_EQ(pointers()[0]->getMode(), "mouselook+");
}

TEST_F(MousePointerPageTest, RowsWithAnEmptyValueAreNotListed) {
    // Elements present but empty, the controller included, produce no rows. A pointer without a
    // controller element, as elsewhere, still lists controller=P1R.
    openGame(gameWithPointers(pointer("<mode>wand</mode><angle_mode_offset></angle_mode_offset>"
                              "<calibration_rate></calibration_rate><controller></controller>")));
    EXPECT_EQ(properties(), (std::vector<std::string>{"mode=wand"}));
}

TEST_F(MousePointerPageTest, OnlyTheTopLevelPointerSetsTheGameTypeAndMode) {
    openGame(gameWithPointers(pointer("<mode>freelook</mode>"), pointer("<mode>wand</mode>")));
    // The combat group's wand pointer is edited to hybrid, item 4. The game keeps fps/freelook
    // from the game-level pointer.
    showGroup("combat");
    EXPECT_EQ(properties(), (std::vector<std::string>{"controller=P1R", "mode=wand"}));
    qttest::onNextModal([](QWidget* dialog) {
        dialogtest::choose(qttest::child<QComboBox>(dialog, "mode"), 4);
        pressOk(dialog);
    });
    dialogtest::click(button("editMousePointer"));
    EXPECT_EQ(pointers()[1]->getMode(), "hybrid");
    EXPECT_EQ(pointers()[1]->getGroup(), "combat");
    EXPECT_EQ(pointers()[0]->getMode(), "freelook");
    EXPECT_EQ(gameTypeAndMode(), "fps/freelook");

    // A new pointer of a group leaves the game alone too.
    openGame(gameWithPointers("", "", ""));
    showGroup("combat");
    createWith(1, pressOk);
    dialogtest::click(button("editMousePointer"));
    ASSERT_EQ(pointers().size(), 1u);
    EXPECT_EQ(pointers()[0]->getGroup(), "combat");
    EXPECT_EQ(gameTypeAndMode(), "/mouselook");

    // The top-level pointer's mode does set it.
    showGroup("");
    // Back at the game level, a new pointer with item 5 sets the game to fps/akimbo.
    createWith(5, pressOk);
    dialogtest::click(button("editMousePointer"));
    EXPECT_EQ(gameTypeAndMode(), "fps/akimbo");
}

TEST_F(MousePointerPageTest, TwoPointersInOneGroupListTheLaterFirstEditTheOneInPlayAndAreDeletedInOrder) {
    openGame(gameWithPointers(pointer("<controller>P1L</controller><mode>wand</mode>") +
                      pointer("<controller>P2R</controller><mode>freelook</mode>")));
    // Both pointers are at the game level. The list shows the later one first.
    EXPECT_EQ(properties(), (std::vector<std::string>{"controller=P2R", "mode=freelook", "controller=P1L",
                                                      "mode=wand"}));
    // The engine plays the later pointer: Edit opens that one.
    qttest::onNextModal([](QWidget* dialog) {
        EXPECT_EQ(qttest::child<QComboBox>(dialog, "controller")->currentText(), "Right");
        EXPECT_EQ(qttest::child<QComboBox>(dialog, "mode")->currentText(), "Freelook");
        EditorWindowTest::clickDialogButton(dialog, "cancel");
    });
    dialogtest::click(button("editMousePointer"));

    // Two answers are queued, No and then Yes. One click on Delete asks twice and leaves only the
    // P1L pointer.
    services_.answer(false);
    services_.answer(true);
    dialogtest::click(button("deleteMousePointer"));
    const std::string question = "Warning: Are you sure you want to delete the mouse pointer?";
    EXPECT_EQ(takeMessages(), (std::vector<std::string>{question, question}));
    ASSERT_EQ(pointers().size(), 1u);
    EXPECT_EQ(pointers()[0]->getController(), "P1L");
    EXPECT_EQ(properties(), (std::vector<std::string>{"controller=P1L", "mode=wand"}));

    // Deleting the last pointer empties the list and disables Delete again.
    services_.answer(true);
    dialogtest::click(button("deleteMousePointer"));
    EXPECT_TRUE(pointers().empty());
    EXPECT_TRUE(properties().empty());
    EXPECT_FALSE(button("deleteMousePointer")->isEnabled());
    takeMessages();
}

TEST_F(MousePointerPageTest, GrowingTheWindowStretchesTheListAndKeepsTheButtonsAtTheRightEdge) {
    openGame(gameWithPointers(pointer("<mode>wand</mode>")));
    const QRect listBefore = list()->geometry();
    // Distances of the buttons' left edges from the page's right edge. They must not change when
    // the page grows.
    const int editGap = page_->width() - button("editMousePointer")->geometry().left();
    const int deleteGap = page_->width() - button("deleteMousePointer")->geometry().left();
    const QSize pageBefore = page_->size();
    // The window grows by 120 by 80, but the page may grow by a different amount. The checks use
    // the page's own growth.
    window().resize(window().size() + QSize(120, 80));
    QApplication::processEvents();
    const QSize growth = page_->size() - pageBefore;
    ASSERT_GT(growth.width(), 0);
    // The list keeps its top-left corner and grows by exactly the page's growth.
    EXPECT_EQ(list()->geometry(), listBefore.adjusted(0, 0, growth.width(), growth.height()));
    EXPECT_EQ(page_->width() - button("editMousePointer")->geometry().left(), editGap);
    EXPECT_EQ(page_->width() - button("deleteMousePointer")->geometry().left(), deleteGap);
}

}  // namespace
}  // namespace editortest
