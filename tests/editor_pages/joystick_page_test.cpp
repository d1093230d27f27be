// The Joystick page in the main window, driven as a user drives it: its
// icons and settings, New, editing, Delete with its question, the refusal of
// a taken controller, configurations with an unusual controller text, and
// the offer after a new joystick condition.
#include "tests/editor_main/EditorWindowFixture.h"

#include "editor/dialogs/EditorPictures.h"
#include "editor/main/CGameTabCtrl.h"
#include "editor/model/Conditions.h"
#include "editor/model/EditorGame.h"
#include "editor/pages/CJoystickConfigDlg.h"
#include "tests/editor_dialogs/DialogDriving.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QToolButton>
#include <QTreeWidget>

namespace editortest {
namespace {

using velkaro::editor::CJoystickConfigDlg;
using velkaro::editor::EditorJoystickConfig;
using velkaro::editor::EditorTab;
using velkaro::editor::JoystickCondition;

// Builds one joystick_config element. `more` is pasted verbatim after the mode, so callers can add
// fields such as auto_bind or dead_zone. For example, config("P1L", "4_way") gives
// "<joystick_config><controller>P1L</controller><mode>4_way</mode></joystick_config>".
std::string config(const std::string& controller, const std::string& mode, const std::string& more = "") {
    return "<joystick_config><controller>" + controller + "</controller><mode>" + mode + "</mode>" + more +
           "</joystick_config>";
}

// Builds a one-game list. `topLevel` sits directly inside the game, so those configurations report
// the group "" in configs(). `menuGroup` sits inside an enabled binding group named "menu", so the
// tests can tell the two groups apart.
std::string gameWithJoysticks(const std::string& topLevel, const std::string& menuGroup = "") {
    return "<game_list><game><full_name>Pads</full_name><exe_name>pads.exe</exe_name>" + topLevel +
           "<binding_group><name>menu</name><enabled>true</enabled>" + menuGroup + "</binding_group></game></game_list>";
}

class JoystickPageTest : public EditorWindowTest {
protected:
    // Reopens the document, switches to the Joystick tab and only then reads the page. page_ is
    // set again on every call, so a test that opens several games in turn always drives the page
    // the window holds now.
    void openGame(const std::string& text) {
        open(text);
        window().tabControl()->setCurrentTab(static_cast<int>(EditorTab::Joystick));
        page_ = dynamic_cast<CJoystickConfigDlg*>(window().page(EditorTab::Joystick));
        ASSERT_NE(page_, nullptr);
    }
    // The group alone is not enough for the page's contents. The tests call RefreshAll right after
    // it so that the icons and settings are rebuilt for the new group.
    void showGroup(const std::string& group) {
        window().setCurrentGroup(group);
        window().RefreshAll();
    }
    // These look the controls up by object name on every call instead of keeping pointers, so they
    // stay valid after a reopen.
    QListWidget* icons() const { return qttest::child<QListWidget>(page_, "joystickIcons"); }
    QTreeWidget* settings() const { return qttest::child<QTreeWidget>(page_, "joystickSettings"); }
    QToolButton* button(const char* name) const { return qttest::child<QToolButton>(page_, name); }
    // Returns the icon captions in row order. A caption names the player and the side on two
    // lines, so P1L reads "Player 1\nLeft".
    std::vector<std::string> captions() const {
        std::vector<std::string> texts;
        for (int i = 0; i < icons()->count(); ++i) texts.push_back(icons()->item(i)->text().toStdString());
        return texts;
    }
    // Returns one "name|value" text per top-level settings row, for example "controller|P2R".
    std::vector<std::string> settingRows() const {
        std::vector<std::string> texts;
        for (int i = 0; i < settings()->topLevelItemCount(); ++i) {
            const QTreeWidgetItem* row = settings()->topLevelItem(i);
            texts.push_back((row->text(0) + '|' + row->text(1)).toStdString());
        }
        return texts;
    }
    // Each configuration of the game: "group/controller/mode/name".
    std::vector<std::string> configs() const {
        std::vector<std::string> texts;
        // Walks every configuration of the current game in stored order, not only those of the
        // shown group. Configurations of the game level therefore start with an empty group, as in
        // "/P1L/4_way/".
        for (const EditorJoystickConfig* c : window_->currentGame()->getJoystickConfigs()) {
            texts.push_back(c->getGroup() + "/" + c->getController() + "/" + c->getMode() + "/" + c->getName());
        }
        return texts;
    }
    // The control that has the focus in the main window (which is active
    // again once the dialog has gone).
    QWidget* focusInWindow() const { return window_->focusWidget(); }
    // QIcon objects cannot be compared by content. Both pictures are therefore rendered at the
    // square kPictureSize and the resulting images compared pixel for pixel.
    static bool shows(const QListWidgetItem* icon, const QIcon& picture) {
        const QSize size(velkaro::editor::kPictureSize, velkaro::editor::kPictureSize);
        return icon->icon().pixmap(size).toImage() == picture.pixmap(size).toImage();
    }

    // Stays null until openGame has run.
    CJoystickConfigDlg* page_ = nullptr;
};

TEST_F(JoystickPageTest, ShowsTheGroupsConfigurationsAsIconsWithNothingSelected) {
    // Two configurations sit at the game level and one sits in the menu group. Only the first two
    // should appear while the game level is shown.
    openGame(gameWithJoysticks(config("P1L", "4_way") + config("P2R", "mouse_move"), config("P1R", "8_way")));
    EXPECT_EQ(captions(), (std::vector<std::string>{"Player 1\nLeft", "Player 2\nRight"}));
    // The 4_way configuration is drawn with the joystick picture and the mouse_move one with the
    // gamepad picture.
    EXPECT_TRUE(shows(icons()->item(0), velkaro::editor::joystickPicture()));
    EXPECT_TRUE(shows(icons()->item(1), velkaro::editor::gamepadPicture()));
    EXPECT_TRUE(icons()->selectedItems().isEmpty());
    EXPECT_TRUE(settingRows().empty());
    // The settings list and Delete are enabled as soon as the group has any configuration, even
    // with no icon marked; compare the empty group in the next test.
    EXPECT_TRUE(settings()->isEnabled());
    EXPECT_TRUE(button("deleteJoystickConfig")->isEnabled());

    // Selecting shows exactly the values that differ from their defaults.
    dialogtest::clickItem(icons(), 1);
    EXPECT_EQ(settingRows(), (std::vector<std::string>{"controller|P2R", "mode|mouse_move"}));
    dialogtest::clickItem(icons(), 0);
    EXPECT_EQ(settingRows(), (std::vector<std::string>{"controller|P1L", "mode|4_way"}));
    // Any refresh leaves no icon selected.
    window().RefreshAll();
    EXPECT_TRUE(icons()->selectedItems().isEmpty());
    EXPECT_TRUE(settingRows().empty());

    // The menu group shows only its own P1R 8_way configuration.
    showGroup("menu");
    EXPECT_EQ(captions(), (std::vector<std::string>{"Player 1\nRight"}));
    EXPECT_TRUE(shows(icons()->item(0), velkaro::editor::joystickPicture()));
}

TEST_F(JoystickPageTest, AGroupWithoutConfigurationsShowsNoIconsAndCannotDelete) {
    // With no configurations, the settings list and Delete are disabled, but New stays usable.
    openGame(gameWithJoysticks(""));
    EXPECT_EQ(icons()->count(), 0);
    EXPECT_FALSE(settings()->isEnabled());
    EXPECT_FALSE(button("deleteJoystickConfig")->isEnabled());
    EXPECT_TRUE(button("newJoystickConfig")->isEnabled());
}

TEST_F(JoystickPageTest, NewAddsTheConfigurationToTheGroupAndSelectsIt) {
    openGame(gameWithJoysticks(config("P1L", "4_way") + config("P2R", "mouse_move") + config("P1R", "blend")));
    // The dialog opens on Player 1, Left even though P1L is taken. Choosing player item 1 keeps
    // Left, giving P2L, and mode item 1 is stored as 8_way.
    qttest::onNextModal([](QWidget* dialog) {
        EXPECT_EQ(qttest::child<QComboBox>(dialog, "player")->currentText(), "Player 1");
        EXPECT_EQ(qttest::child<QComboBox>(dialog, "controller")->currentText(), "Left");
        dialogtest::choose(qttest::child<QComboBox>(dialog, "player"), 1);
        dialogtest::clickItem(qttest::child<QListWidget>(dialog, "modeList"), 1);
        EditorWindowTest::typeInto(dialog, "name", "Menu stick");
        EditorWindowTest::clickDialogButton(dialog, "ok");
    });
    dialogtest::click(button("newJoystickConfig"));
    // The new configuration is appended after the existing ones, at the game level, with the typed
    // name.
    EXPECT_EQ(configs(), (std::vector<std::string>{"/P1L/4_way/", "/P2R/mouse_move/", "/P1R/blend/",
                                                   "/P2L/8_way/Menu stick"}));
    ASSERT_EQ(icons()->count(), 4);
    ASSERT_EQ(icons()->selectedItems().size(), 1);
    // The new icon, at row 3, becomes the only marked one. The settings list gets the focus with
    // its first row current.
    EXPECT_EQ(icons()->row(icons()->selectedItems().constFirst()), 3);
    EXPECT_EQ(settingRows(), (std::vector<std::string>{"controller|P2L", "mode|8_way"}));
    EXPECT_EQ(focusInWindow(), settings());
    EXPECT_EQ(settings()->currentItem(), settings()->topLevelItem(0));

    // In a named group the new configuration belongs to that group.
    showGroup("menu");
    // Accepting the defaults in the menu group stores P1L 4_way under "menu". P1L is free there
    // because that group has no configurations.
    qttest::onNextModal([](QWidget* dialog) { EditorWindowTest::clickDialogButton(dialog, "ok"); });
    dialogtest::click(button("newJoystickConfig"));
    EXPECT_EQ(configs().back(), "menu/P1L/4_way/");
}

TEST_F(JoystickPageTest, ATakenControllerIsRefusedAndCancelThenChangesNothing) {
    openGame(gameWithJoysticks(config("P1L", "4_way") + config("P2R", "mouse_move"), config("P1R", "8_way")));
    const std::vector<std::string> before = configs();
    qttest::onNextModal([](QWidget* dialog) {
        // Player 1, Left is taken in this group.
        EditorWindowTest::clickDialogButton(dialog, "ok");
        // After the refusal the dialog stays open, so the user can still change it or cancel. The
        // error is recorded as a message and checked once the dialog has closed.
        EXPECT_TRUE(dialog->isVisible());
        EditorWindowTest::clickDialogButton(dialog, "cancel");
    });
    dialogtest::click(button("newJoystickConfig"));
    EXPECT_EQ(takeMessages(), (std::vector<std::string>{"Error: A joystick on this controller is already defined"}));
    // Cancel after a refused OK leaves the list exactly as it was.
    EXPECT_EQ(configs(), before);

    // A controller used only in another group is free here.
    qttest::onNextModal([](QWidget* dialog) {
        // Controller item 1 is Right, so this stores P1R with the default 4_way mode. P1R is used
        // only by the menu group.
        dialogtest::choose(qttest::child<QComboBox>(dialog, "controller"), 1);
        EditorWindowTest::clickDialogButton(dialog, "ok");
    });
    dialogtest::click(button("newJoystickConfig"));
    EXPECT_TRUE(takeMessages().empty());
    EXPECT_EQ(configs().back(), "/P1R/4_way/");
}

TEST_F(JoystickPageTest, DoubleClicksEditTheIconsConfigurationOrOpenANewOne) {
    // The second configuration carries an auto_bind that the dialog never shows. Editing must keep
    // it, which is checked below.
    openGame(gameWithJoysticks(config("P1L", "4_way") + config("P2R", "mouse_move", "<auto_bind>wasd</auto_bind>")));
    qttest::onNextModal([](QWidget* dialog) {
        EXPECT_EQ(qttest::child<QComboBox>(dialog, "player")->currentText(), "Player 2");
        EXPECT_EQ(qttest::child<QListWidget>(dialog, "modeList")->currentItem()->text(), "Mouse Move");
        // One upward arrow step on the speed box. The stored speed afterwards is 6.005.
        dialogtest::step(dialogtest::numberBox(dialog, "MouseMovePanel", "speed"), true);
        EditorWindowTest::typeInto(dialog, "name", "Look");
        EditorWindowTest::clickDialogButton(dialog, "ok");
    });
    // Double-clicking icon 1 opens the dialog filled from P2R mouse_move.
    dialogtest::doubleClickItem(icons(), 1);
    EXPECT_EQ(configs(), (std::vector<std::string>{"/P1L/4_way/", "/P2R/mouse_move/Look"}));
    const EditorJoystickConfig* edited = window().currentGame()->getJoystickConfigs()[1];
    EXPECT_EQ(edited->getAutoBind(), "wasd");
    EXPECT_EQ(edited->getMouseMoveMotionMultiplier(), "6.005");
    EXPECT_EQ(focusInWindow(), settings());

    // A double click beside the icons opens a new configuration.
    qttest::onNextModal([](QWidget* dialog) {
        EXPECT_EQ(qttest::child<QLineEdit>(dialog, "name")->text(), "");
        EXPECT_EQ(qttest::child<QListWidget>(dialog, "modeList")->currentItem()->text(), "4 Way");
        EditorWindowTest::clickDialogButton(dialog, "cancel");
    });
    // Row -1 means a double click on the empty area beside the icons. It opens the dialog for a
    // new configuration, with an empty name and the 4 Way mode.
    dialogtest::doubleClickItem(icons(), -1);
    EXPECT_EQ(configs().size(), 2u);

    // A double click on a settings row edits the marked icon's configuration.
    dialogtest::clickItem(icons(), 0);
    qttest::onNextModal([](QWidget* dialog) {
        EXPECT_EQ(qttest::child<QListWidget>(dialog, "modeList")->currentItem()->text(), "4 Way");
        dialogtest::clickItem(qttest::child<QListWidget>(dialog, "modeList"), 2);
        EditorWindowTest::clickDialogButton(dialog, "ok");
    });
    // The row double-clicked does not matter. The dialog edits the marked icon's configuration,
    // here P1L, and mode item 2 is stored as blend.
    dialogtest::doubleClickItemRow(settings(), 1);
    EXPECT_EQ(configs(), (std::vector<std::string>{"/P1L/blend/", "/P2R/mouse_move/Look"}));
}

TEST_F(JoystickPageTest, DeleteAsksFirstAndRemovesTheMarkedConfiguration) {
    openGame(gameWithJoysticks(config("P1L", "4_way") + config("P2R", "mouse_move")));
    // Delete with no marked icon asks nothing and removes nothing.
    dialogtest::click(button("deleteJoystickConfig"));  // nothing marked
    EXPECT_TRUE(takeMessages().empty());

    dialogtest::clickItem(icons(), 1);
    // Queues a No for the next question, so the configuration stays after the warning.
    services_.answer(false);
    dialogtest::click(button("deleteJoystickConfig"));
    EXPECT_EQ(takeMessages(), (std::vector<std::string>{"Warning: Are you sure you want to delete this Joystick Config"}));
    EXPECT_EQ(configs().size(), 2u);
    services_.answer(true);
    dialogtest::click(button("deleteJoystickConfig"));
    EXPECT_EQ(configs(), (std::vector<std::string>{"/P1L/4_way/"}));
    EXPECT_EQ(captions(), (std::vector<std::string>{"Player 1\nLeft"}));
    // Drains the second question's message so it does not mix with later checks.
    takeMessages();
}

TEST_F(JoystickPageTest, AnUnusualControllerTextIsStillTheConfigurationShownEditedAndDeleted) {
    // The lower-case "p1l" is still captioned as Player 1, Left. The settings rows show the raw
    // text, plus the dead zone that differs from its default.
    openGame(gameWithJoysticks(config("p1l", "blend", "<dead_zone>0.2</dead_zone>") + config("P1L", "4_way")));
    EXPECT_EQ(captions(), (std::vector<std::string>{"Player 1\nLeft", "Player 1\nLeft"}));
    dialogtest::clickItem(icons(), 0);
    EXPECT_EQ(settingRows(), (std::vector<std::string>{"controller|p1l", "mode|blend", "dead zone|0.2"}));

    // Its dialog opens on Player 1, Left, which the other one takes.
    qttest::onNextModal([](QWidget* dialog) {
        EXPECT_EQ(qttest::child<QListWidget>(dialog, "modeList")->currentItem()->text(), "Blend");
        // The dialog writes P1L, which the second configuration holds, so this OK is refused.
        // Choosing Right then stores P1R and keeps the blend mode.
        EditorWindowTest::clickDialogButton(dialog, "ok");
        dialogtest::choose(qttest::child<QComboBox>(dialog, "controller"), 1);
        EditorWindowTest::clickDialogButton(dialog, "ok");
    });
    dialogtest::doubleClickItem(icons(), 0);
    EXPECT_EQ(takeMessages(), (std::vector<std::string>{"Error: A joystick on this controller is already defined"}));
    EXPECT_EQ(configs(), (std::vector<std::string>{"/P1R/blend/", "/P1L/4_way/"}));

    services_.answer(true);
    // Icon 0 is now the P1R blend configuration. Deleting it leaves the P1L one untouched.
    dialogtest::clickItem(icons(), 0);
    dialogtest::click(button("deleteJoystickConfig"));
    EXPECT_EQ(configs(), (std::vector<std::string>{"/P1L/4_way/"}));
    takeMessages();
}

TEST_F(JoystickPageTest, AJoystickConditionForAControllerWithoutConfigurationOffersOne) {
    const std::string first =
        "Warning: You have not set up any joystick configurations. Do you want to set one up now? ";
    const std::string second = "Warning: You have not set up a joystick configuration for this controller yet. Do "
                               "you want to set one up now? ";
    // One condition is reused by all three cases; only its controller changes.
    JoystickCondition condition;
    condition.setController("P1R");

    // No configuration at all: the first question; No offers nothing.
    openGame(gameWithJoysticks(""));
    services_.answer(false);
    EXPECT_FALSE(page_->OfferJoystickConfig(&condition));
    EXPECT_EQ(takeMessages(), (std::vector<std::string>{first}));

    // One for the controller in another group: nothing is asked.
    openGame(gameWithJoysticks("", config("P1R", "8_way")));
    EXPECT_FALSE(page_->OfferJoystickConfig(&condition));
    EXPECT_TRUE(takeMessages().empty());

    // None for it: the second question; Yes opens the dialog on the
    // condition's controller over the page the user is on, which stays.
    openGame(gameWithJoysticks(config("P1L", "4_way")));
    // The tab is switched away first so the test can prove the offer does not bring the Joystick
    // page forward.
    window().tabControl()->setCurrentTab(static_cast<int>(EditorTab::GameInfo));
    condition.setController("P2L");
    services_.answer(true);
    qttest::onNextModal([](QWidget* dialog) {
        EXPECT_EQ(qttest::child<QComboBox>(dialog, "player")->currentText(), "Player 2");
        EXPECT_EQ(qttest::child<QComboBox>(dialog, "controller")->currentText(), "Left");
        EditorWindowTest::clickDialogButton(dialog, "ok");
    });
    // The check goes through the window rather than the page. Yes opens the dialog on P2L, and
    // accepting it appends P2L with the default 4_way mode at the game level.
    window().CheckJoystickConfig(&condition);
    EXPECT_EQ(takeMessages(), (std::vector<std::string>{second}));
    EXPECT_EQ(configs(), (std::vector<std::string>{"/P1L/4_way/", "/P2L/4_way/"}));
    EXPECT_EQ(window().tabControl()->currentTab(), static_cast<int>(EditorTab::GameInfo));
}

}  // namespace
}  // namespace editortest
