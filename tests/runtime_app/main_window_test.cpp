// The main window offscreen, driven as a user drives it: its controls and
// texts, the list (checks, sorting, force and release, error lines, rescan),
// the preferred-mode buttons and their layout switch, minimising to the tray,
// the close paths, help, and the about box.
#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QCheckBox>
#include <QTest>

#include "engine/core/VelkaroEngine.h"
#include "runtime/app/AboutBox.h"
#include "runtime/app/CAdvancedSettings.h"
#include "runtime/app/ConfigListModel.h"
#include "runtime/app/ConfigListView.h"
#include "runtime/app/ConsoleWindow.h"
#include "runtime/app/ControllerSetupWindow.h"
#include "runtime/app/EngineLock.h"
#include "runtime/app/ModeSwitchBox.h"
#include "platform/tavrin/SimulatedDevice.h"
#include "runtime/app/ProgramVersion.h"
#include "runtime/app/RuntimeTick.h"
#include "runtime/app/TrayWarningDialog.h"
#include "tests/qt_support/ModalDialogs.h"
#include "tests/runtime_app/WindowFixture.h"

namespace {

// Helpers that read and drive the main window's list and error list through the model and
// viewport, as a user's clicks would.
class MainWindowTest : public WindowFixture {
protected:
    ConfigListView& list() { return window->listView(); }
    // Game names from column 0 in the order the view shows them, which follows any sorting.
    QStringList rowNames()
    {
        QStringList names;
        for (int row = 0; row < list().model()->rowCount(); ++row)
            names.append(list().model()->index(row, 0).data().toString());
        return names;
    }
    QStringList errorLines()
    {
        QStringList lines;
        auto* errors = find<QListWidget>("errorList");
        for (int i = 0; i < errors->count(); ++i)
            lines.append(errors->item(i)->text());
        return lines;
    }
    // Clicks the centre of the Config Name cell, away from column 0, whose check box checkState
    // reads, so the click selects the row and leaves its check as it was.
    void clickRow(int row)
    {
        const QRect cell = list().visualRect(list().model()->index(row, 2));
        QTest::mouseClick(list().viewport(), Qt::LeftButton, {}, cell.center());
    }
    // On the radio button's indicator: a click beside its text is no click.
    void clickRadio(const char* name)
    {
        auto* radio = find<QRadioButton>(name);
        QTest::mouseClick(radio, Qt::LeftButton, {}, QPoint(8, radio->height() / 2));
    }
    Qt::CheckState checkState(int row)
    {
        return list().model()->index(row, 0).data(Qt::CheckStateRole).value<Qt::CheckState>();
    }
};

// An expected control: its object name, its controlId number, and its text or title.
struct MainWindowControl {
    const char* name;
    int id;
    const char* text;
};

// Checks the title, the mode buttons with their two-line texts, the radios with Motion Controller
// checked at start, the group boxes, the combo and the list's seven headings. The combo lists the
// modes in the buttons' order, so index 3 is Hybrid, the index the preferred-mode test stores.
TEST_F(MainWindowTest, ControlsCarryTheirNamesNumbersAndTexts)
{
    openWindow();
    EXPECT_EQ(window->windowTitle(), "Velkaro™ 2");
    const MainWindowControl buttons[] = {{"rescanButton", 1004, "Rescan"},        {"consoleButton", 1018, "Console"},
                               {"mouselookButton", 1088, "Mouselook\nCompetitive"},
                               {"freelookButton", 1090, "Freelook\nCasual"},
                               {"dualAnalogButton", 1091, "Dual Analog\nCasual - Competitive"},
                               {"hybridButton", 1092, "Hybrid\nCasual - Competitive"},
                               {"akimboButton", 1093, "Akimbo\nCasual - Competitive"}};
    for (const MainWindowControl& c : buttons) {
        auto* button = find<QPushButton>(c.name);
        EXPECT_EQ(button->property("controlId").toInt(), c.id) << c.name;
        EXPECT_EQ(button->text(), QString::fromUtf8(c.text)) << c.name;
    }
    const MainWindowControl radios[] = {{"motionRadio", 1096, "Motion Controller"}, {"gamepadRadio", 1095, "Gamepad"}};
    for (const MainWindowControl& c : radios) {
        EXPECT_EQ(find<QRadioButton>(c.name)->property("controlId").toInt(), c.id);
        EXPECT_EQ(find<QRadioButton>(c.name)->text(), c.text);
    }
    EXPECT_TRUE(find<QRadioButton>("motionRadio")->isChecked());
    const MainWindowControl groups[] = {{"controllerModeGroup", 1097, "Controller Mode"},
                              {"preferredModeGroup", 1098, "FPS Preferred Mode"}};
    for (const MainWindowControl& c : groups) {
        EXPECT_EQ(find<QGroupBox>(c.name)->property("controlId").toInt(), c.id);
        EXPECT_EQ(find<QGroupBox>(c.name)->title(), c.text);
    }
    auto* combo = find<QComboBox>("preferredModeCombo");
    EXPECT_EQ(combo->property("controlId").toInt(), 1089);
    QStringList items;
    for (int i = 0; i < combo->count(); ++i)
        items.append(combo->itemText(i));
    EXPECT_EQ(items, (QStringList{"  Mouselook", "  Freelook", "  Dual Analog", "  Hybrid", "  Akimbo"}));
    EXPECT_EQ(find<QLabel>("preferredModeLabel")->property("controlId").toInt(), 1084);
    EXPECT_EQ(find<QListWidget>("errorList")->property("controlId").toInt(), 1011);
    EXPECT_EQ(list().property("controlId").toInt(), 1003);

    QStringList headings;
    for (int column = 0; column < kConfigColumnCount; ++column)
        headings.append(list().model()->headerData(column, Qt::Horizontal).toString());
    EXPECT_EQ(headings, (QStringList{"Game Name", "Errors", "Config Name", "Author", "Version", "Schema Version", "Mode"}));
    // The Game Name column opens at the width the view defines.
    EXPECT_EQ(list().columnWidth(0), ConfigListView::kGameNameWidth);

    EXPECT_EQ(find<QPushButton>("rescanButton")->toolTip(),
              "Reloads all game configuration files. You must rescan to accept changes made to any .zvk files.");
    EXPECT_EQ(find<QPushButton>("consoleButton")->toolTip(), "Toggles on/off output console.");
    EXPECT_EQ(combo->toolTip(), "Velkaro will try and load a your preferred fps mode when finding a game profile. "
                                "Watch the view mode tutorial in Help");
}

struct MenuEntry {
    const char* name;
    int id;
    const char* text;
};

// Every menu and context-menu entry is found by name with its number and text, and all are enabled
// on a fresh window before any row is clicked.
TEST_F(MainWindowTest, MenusHoldEveryEntryEnabled)
{
    openWindow();
    const MenuEntry entries[] = {
        {"newAction", 32805, "New"},
        {"openSelectedAction", 32779, "Open Selected"},
        {"openFileLocationAction", 32783, "Open File Location"},
        {"forceSelectedAction", 32782, "Force Selected"},
        {"viewSelectedBindingsAction", 32789, "View Selected Bindings"},
        {"exitAction", 32778, "Exit"},
        {"duplicateAction", 32780, "Duplicate"},
        {"renameAction", 32781, "Rename"},
        {"deleteAction", 32786, "Delete"},
        {"preferencesAction", 32803, "Preferences"},
        {"launchEditorAction", 32810, "Launch Editor"},
        {"runSimple3dAction", 32788, "Run Simple3d"},
        {"aboutAction", 32777, "About"},
        {"launchHelpAction", 32809, "Launch Help"},
        {"forumsAction", 32802, "Forums"},
        {"basicAxisSetupTutorial", 32800, "Basic Axis Setup"},
        {"fpsViewModesTutorial", 32804, "FPS View Modes"},
        {"fpsTutorial", 32798, "FPS Tutorial"},
        {"gridsTutorial", 32801, "Grids"},
        {"contextOpenAction", 32771, "Open"},
        {"contextEditAction", 32811, "Edit"},
        {"contextDuplicateAction", 32772, "Duplicate"},
        {"contextRenameAction", 32773, "Rename"},
        {"contextOpenFileLocationAction", 32776, "Open File Location"},
        {"contextDeleteAction", 32774, "Delete"},
        {"contextLayoutAction", 32807, "Layout"},
        {"contextReadableAction", 32808, "Readable"},
    };
    for (const MenuEntry& e : entries) {
        QAction* entry = action(e.name);
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(entry->property("controlId").toInt(), e.id) << e.name;
        EXPECT_EQ(entry->text(), e.text) << e.name;
        EXPECT_TRUE(entry->isEnabled()) << e.name;
    }
}

// The two games that both list "shooter" are siblings, so Space on one unticks the other. Sorting
// ignores letter case, so descending order puts "shooter B" before "Shooter A" and leaves "Broken"
// last, and the checks move with their rows. The Broken game gives three error lines, listed in
// sorted order.
TEST_F(MainWindowTest, ChecksSortingAndTheErrorList)
{
    writeProgramConfig("shooter.zvk",
                       configFile({gameXml("Shooter A", {"shooter"}, "<game_type>fps</game_type>"),
                                   gameXml("shooter B", {"shooter"}, "<game_type>fps</game_type><alternate>true</alternate>"),
                                   gameXml("Broken", {"broken"},
                                           "<controller_manager_mode>9</controller_manager_mode>"
                                           "<binding><conditions><squeeze>P1R</squeeze></conditions>"
                                           "<actions><explode>now</explode></actions></binding>")}));
    openWindow();
    ASSERT_EQ(rowNames(), (QStringList{"Shooter A", "shooter B", "Broken"}));

    // Space on the current row ticks its check box; its sibling is unticked.
    clickRow(1);
    QTest::keyClick(list().viewport(), Qt::Key_Space);
    EXPECT_EQ(checkState(1), Qt::Checked);
    EXPECT_EQ(checkState(0), Qt::Unchecked);

    // The first click on Game Name sorts descending, ignoring letter case.
    QHeaderView* header = list().horizontalHeader();
    // 20 pixels into section 0 lands on the Game Name heading.
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                      QPoint(header->sectionViewportPosition(0) + 20, header->height() / 2));
    EXPECT_EQ(rowNames(), (QStringList{"shooter B", "Shooter A", "Broken"}));
    EXPECT_EQ(checkState(0), Qt::Checked);

    // A click on the broken row lists its errors, sorted.
    clickRow(2);
    QStringList lines = errorLines();
    EXPECT_EQ(lines.size(), 3);
    QStringList sorted = lines;
    sorted.sort();
    EXPECT_EQ(lines, sorted);
}

// Forcing with no row selected only reports "You must first select an ZVK". Forcing Flyer greys
// the list's base to (100, 100, 100), lists the forced line and marks the engine forced at once.
// Clicking another row turns the list white and lists "FORCED ZVK OFF" at once, but the engine
// drops the forced game only after the next tick.
TEST_F(MainWindowTest, ForceTurnsTheListGreyAndAClickReleasesIt)
{
    writeProgramConfig("games.zvk", configFile({gameXml("Racer", {"racer"}), gameXml("Flyer", {"flyer"})}));
    openWindow();
    action("forceSelectedAction")->trigger();
    ASSERT_EQ(prompter.messages().size(), 1);
    EXPECT_EQ(prompter.messages()[0].caption, "Error");
    EXPECT_EQ(prompter.messages()[0].text, "You must first select an ZVK");

    clickRow(1);
    action("forceSelectedAction")->trigger();
    EXPECT_EQ(list().palette().color(QPalette::Base), QColor(100, 100, 100));
    EXPECT_EQ(errorLines(), QStringList{"FORCED ZVK ON: Flyer"});
    {
        // Every read of the engine in these tests holds EngineLock on the engine mutex.
        EngineLock lock(engineMutex());
        EXPECT_TRUE(window->controller().engine().isForcedGame());
    }
    clickRow(0);
    EXPECT_EQ(list().palette().color(QPalette::Base), QColor(Qt::white));
    EXPECT_EQ(errorLines(), QStringList{"FORCED ZVK OFF"});
    window->controller().tick().runOnce();
    EngineLock lock(engineMutex());
    EXPECT_FALSE(window->controller().engine().isForcedGame());
}

// Making an error line current shows its text in a message captioned "ERROR".
TEST_F(MainWindowTest, SelectingAnErrorLineShowsIt)
{
    writeProgramConfig("broken.zvk", configFile({gameXml("Broken", {"broken"}, "<controller_manager_mode>9</controller_manager_mode>")}));
    openWindow();
    clickRow(0);
    auto* errors = find<QListWidget>("errorList");
    ASSERT_EQ(errors->count(), 1);
    errors->setCurrentRow(0);
    ASSERT_EQ(prompter.messages().size(), 1);
    EXPECT_EQ(prompter.messages()[0].caption, "ERROR");
    EXPECT_EQ(prompter.messages()[0].text, errors->item(0)->text());
}

// 80 games overflow the list in a 400-pixel window, so there is a scroll position to keep; the
// value is read back after setValue because the scroll bar clamps to its range. A rescan keeps
// both the selected row 50 and that position.
TEST_F(MainWindowTest, RescanKeepsScrollPositionAndSelection)
{
    std::vector<std::string> games;
    for (int i = 0; i < 80; ++i)
        games.push_back(gameXml("Game " + std::to_string(100 + i), {"game" + std::to_string(i)}));
    writeProgramConfig("many.zvk", configFile(games));
    openWindow();
    window->resize(900, 400);
    processEvents();
    list().setSelectionMark(50);
    list().verticalScrollBar()->setValue(30);
    const int scroll = list().verticalScrollBar()->value();
    ASSERT_GT(scroll, 0);

    QTest::mouseClick(find<QPushButton>("rescanButton"), Qt::LeftButton);
    processEvents();
    EXPECT_EQ(list().selectionMark(), 50);
    EXPECT_EQ(list().verticalScrollBar()->value(), scroll);
    EXPECT_EQ(rowNames().size(), 80);
}

// "-default-game NAME" changes what plays in that run only: the stored
// states stay the user's. A row the user checks or unchecks is the user's
// again: it is stored as the user left it, and a rescan keeps it.
struct DefaultGameOfOneRunCase {
    // Suffix of the instance's test name.
    const char* name;
    const char* stored;         // "Demo Game" in the Games group before the run
    int userClicks;             // Space presses on the Demo Game row
    // Whether Demo Game's row is checked after the clicks and a rescan.
    bool checkedAfterRescan;
    // The Games value of Demo Game after the window closes.
    const char* storedAfterRun;
};

// demoRow finds Demo Game's row by name, since rows can move, and gives -1 when the row is absent;
// defaultGameNow asks the engine under the lock.
class DefaultGameOfOneRun : public MainWindowTest, public ::testing::WithParamInterface<DefaultGameOfOneRunCase> {
protected:
    int demoRow()
    {
        return static_cast<int>(rowNames().indexOf("Demo Game"));
    }
    IGame* defaultGameNow()
    {
        EngineLock lock(engineMutex());
        return window->controller().engine().getDefaultGame();
    }
};

// With defaultGame set, Demo Game's row opens checked and Demo Game plays, whatever its stored
// state. The option holds only while the user leaves the row alone; any click hands the default
// back to Desktop, even two clicks that end checked. Closing stores the stored state when the row
// is untouched, otherwise the state the user left, and the next run, with defaultGame cleared,
// shows that state and plays Desktop.
TEST_P(DefaultGameOfOneRun, LeavesTheStoredStatesAlone)
{
    writeProgramConfig("desktop.zvk", configFile({gameXml("Desktop", {"default"})}));
    writeProgramConfig("demo.zvk", configFile({gameXml("Demo Game", {"demo_game"})}));
    settings.setText("Games", "Desktop", "true");
    settings.setText("Games", "Demo Game", GetParam().stored);
    defaultGame = "Demo Game";
    openWindow();
    ASSERT_EQ(checkState(demoRow()), Qt::Checked);
    ASSERT_EQ(defaultGameNow()->getGameName(), "Demo Game");

    clickRow(demoRow());
    for (int click = 0; click < GetParam().userClicks; ++click)
        QTest::keyClick(list().viewport(), Qt::Key_Space);
    QTest::mouseClick(find<QPushButton>("rescanButton"), Qt::LeftButton);
    processEvents();
    EXPECT_EQ(checkState(demoRow()), GetParam().checkedAfterRescan ? Qt::Checked : Qt::Unchecked);
    const bool optionHolds = GetParam().userClicks == 0;
    EXPECT_EQ(defaultGameNow()->getGameName(), optionHolds ? "Demo Game" : "Desktop");

    // Closing writes the Games group to the store.
    window->close();
    EXPECT_EQ(settings.text("Games", "Demo Game").value_or(QString()), GetParam().storedAfterRun);
    // The next run without the option plays the stored default game.
    window.reset();
    defaultGame.clear();
    openWindow();
    EXPECT_EQ(checkState(demoRow()), QString(GetParam().storedAfterRun) == "true" ? Qt::Checked : Qt::Unchecked);
    EXPECT_EQ(defaultGameNow()->getGameName(), "Desktop");
}

// In UncheckedAndCheckedByTheUser, the stored "false" and two Spaces leave the row checked and
// store "true", yet the run plays Desktop.
INSTANTIATE_TEST_SUITE_P(
    UserActions, DefaultGameOfOneRun,
    ::testing::Values(DefaultGameOfOneRunCase{"StoredUncheckedUntouched", "false", 0, true, "false"},
                      DefaultGameOfOneRunCase{"StoredCheckedUntouched", "true", 0, true, "true"},
                      DefaultGameOfOneRunCase{"UncheckedByTheUser", "false", 1, false, "false"},
                      DefaultGameOfOneRunCase{"UncheckedAndCheckedByTheUser", "false", 2, true, "true"}),
    [](const auto& info) { return std::string(info.param.name); });

// At 700 pixels high the five buttons show and the combo does not. A button click checks that
// button alone, sets the combo to its index and stores the index, 3 for Hybrid. At 320 pixels the
// combo replaces the buttons, and Up moves it to index 2, which checks the Dual Analog button.
TEST_F(MainWindowTest, PreferredModeButtonsComboAndTheirLayout)
{
    openWindow();
    window->resize(900, 700);
    processEvents();
    auto* combo = find<QComboBox>("preferredModeCombo");
    auto* hybrid = find<QPushButton>("hybridButton");
    EXPECT_TRUE(hybrid->isVisible());
    EXPECT_FALSE(combo->isVisible());

    QTest::mouseClick(hybrid, Qt::LeftButton);
    EXPECT_TRUE(hybrid->isChecked());
    EXPECT_FALSE(find<QPushButton>("mouselookButton")->isChecked());
    EXPECT_EQ(combo->currentIndex(), 3);
    EXPECT_EQ(settings.text("Preferences", "preferred_mode"), QString("3"));

    // A short window has the combo box instead of the buttons.
    window->resize(900, 320);
    processEvents();
    EXPECT_TRUE(combo->isVisible());
    EXPECT_FALSE(hybrid->isVisible());
    combo->setFocus();
    QTest::keyClick(combo, Qt::Key_Up);
    EXPECT_EQ(window->controller().preferences().preferredMode, 3);
    EXPECT_TRUE(find<QPushButton>("dualAnalogButton")->isChecked());
}

// "-console" opens the console with the window; the button then closes it,
// as it would had the user opened it.
TEST_F(MainWindowTest, TheConsoleOpenedAtStartCloseWithItsButton)
{
    // Two calls to showConsole leave the console open, so showConsole does not toggle it; one
    // button click then hides it.
    openWindow();
    window->showConsole();
    window->showConsole();
    processEvents();
    EXPECT_TRUE(window->consoleWindow().isVisible());
    QTest::mouseClick(find<QPushButton>("consoleButton"), Qt::LeftButton);
    EXPECT_FALSE(window->consoleWindow().isVisible());
}

// Closing the console with its close box only hides it; the button shows it
// again at its next click.
TEST_F(MainWindowTest, TheConsoleClosedByItsCloseBoxComesBackAtTheButtonsNextClick)
{
    // After the close box, the button's next click shows the console and the click after that
    // hides it, so the button follows what is shown.
    openWindow();
    QTest::mouseClick(find<QPushButton>("consoleButton"), Qt::LeftButton);
    ASSERT_TRUE(window->consoleWindow().isVisible());
    window->consoleWindow().close();
    processEvents();
    EXPECT_FALSE(window->consoleWindow().isVisible());
    EXPECT_TRUE(window->isVisible());
    QTest::mouseClick(find<QPushButton>("consoleButton"), Qt::LeftButton);
    EXPECT_TRUE(window->consoleWindow().isVisible());
    QTest::mouseClick(find<QPushButton>("consoleButton"), Qt::LeftButton);
    EXPECT_FALSE(window->consoleWindow().isVisible());
}

// With minimize_to_tray on, minimising hides the main window only when a tray is available, and it
// hides an open console either way; the tray's restore brings both back. The window is destroyed
// at the end of each pass, so the next openWindow builds one with the other tray setting.
TEST_F(MainWindowTest, MinimisingHidesToTheTrayOnlyWhereThereIsOne)
{
    settings.setText("Preferences", "minimize_to_tray", "true");
    for (const bool trayAvailable : {true, false}) {
        SCOPED_TRACE(trayAvailable ? "tray" : "no tray");
        openWindow(trayAvailable);
        QTest::mouseClick(find<QPushButton>("consoleButton"), Qt::LeftButton);
        EXPECT_TRUE(window->consoleWindow().isVisible());
        window->showMinimized();
        processEvents();
        EXPECT_EQ(window->isVisible(), !trayAvailable);
        EXPECT_FALSE(window->consoleWindow().isVisible());
        // The restore handler must be set before it is called.
        ASSERT_TRUE(tray->onRestore);
        tray->onRestore();
        processEvents();
        EXPECT_TRUE(window->isVisible());
        EXPECT_TRUE(window->consoleWindow().isVisible());
        window.reset();
    }
}

// Exit from the tray and the close box both mark the controller closing and store the placement
// under MainFrame/window_pos; the tray exit also hides the window and the tray icon. The group is
// removed between the two, so the second check sees only what the close box wrote, and the
// controller offers those same bytes to the next start.
TEST_F(MainWindowTest, TrayExitAndTheCloseBoxRunTheCloseSequence)
{
    openWindow();
    EXPECT_TRUE(tray->shown);
    EXPECT_EQ(tray->tip, "Velkaro™ 2");
    tray->onExit();
    EXPECT_TRUE(window->controller().isClosing());
    EXPECT_FALSE(window->isVisible());
    EXPECT_FALSE(tray->shown);
    EXPECT_TRUE(settings.bytes("MainFrame", "window_pos").has_value());

    window.reset();
    settings.removeGroup("MainFrame");
    openWindow();
    window->close();
    EXPECT_TRUE(window->controller().isClosing());
    // The next start takes the stored placement.
    const QByteArray placement = settings.bytes("MainFrame", "window_pos").value_or(QByteArray());
    EXPECT_FALSE(placement.isEmpty());
    EXPECT_EQ(window->controller().storedWindowPlacement(), placement);
}

// F1 asks the help service for the focused control's topic, and a control without one, such as
// Rescan, gets the contents. The Help menu entries request their topics in the order triggered,
// while Forums opens one https address through the launcher.
TEST_F(MainWindowTest, HelpFollowsTheFocusedControlAndTheHelpMenu)
{
    openWindow();
    const std::pair<const char*, QString> focus[] = {
        {"configList", "Velkaro_Game_List.htm"},
        {"errorList", "Velkaro_Error_List.htm"},
        {"akimboButton", "Velkaro_Preferred_Mode.htm"},
        {"rescanButton", FakeHelpService::kContents},
    };
    for (const auto& [name, topic] : focus) {
        QWidget* widget = find<QWidget>(name);
        widget->setFocus();
        processEvents();
        QTest::keyClick(widget, Qt::Key_F1);
        EXPECT_EQ(help.lastRequest(), topic) << name;
    }
    help.clear();
    action("launchHelpAction")->trigger();
    action("basicAxisSetupTutorial")->trigger();
    action("fpsViewModesTutorial")->trigger();
    action("fpsTutorial")->trigger();
    action("gridsTutorial")->trigger();
    EXPECT_EQ(help.requests(), (QStringList{FakeHelpService::kContents, "Velkaro_Tutorial_Basic_Axis_Setup.htm",
                                            "Velkaro_Tutorial_FPS_View_Modes.htm", "Velkaro_Tutorial_FPS.htm",
                                            "Velkaro_Tutorial_Grids.htm"}));
    action("forumsAction")->trigger();
    ASSERT_EQ(launcher.urls().size(), 1);
    EXPECT_EQ(launcher.urls()[0].scheme(), "https");
}

// The about box opens modally, and the callback reads both version texts and accepts it. The
// program version has four dot-separated parts.
TEST_F(MainWindowTest, AboutBoxShowsBothVersions)
{
    openWindow();
    QString program, engine;
    qttest::onNextModal([&](QWidget* modal) {
        auto* about = qobject_cast<AboutBox*>(modal);
        ASSERT_NE(about, nullptr);
        program = about->programVersionText();
        engine = about->engineVersionText();
        about->accept();
    });
    action("aboutAction")->trigger();
    EXPECT_EQ(program.toStdString(), programVersionText());
    EXPECT_EQ(engine.toStdString(), engineVersionText());
    EXPECT_EQ(program.split('.').size(), 4);
}

// The mode switch completes later, so the test waits for the list to change. Gamepad mode disables
// the list, Rescan and the mode buttons and hides the error list. Switching back shows a
// ModeSwitchBox with its please-wait text and disables the motion radio until the list is enabled
// again.
TEST_F(MainWindowTest, GamepadModeDisablesTheListsControlsAndTheBoxSwitchesBack)
{
    openWindow();
    clickRadio("gamepadRadio");
    ASSERT_TRUE(waitUntil([&] { return !list().isEnabled(); }));
    EXPECT_FALSE(find<QPushButton>("rescanButton")->isEnabled());
    EXPECT_FALSE(find<QListWidget>("errorList")->isVisible());
    EXPECT_FALSE(find<QPushButton>("mouselookButton")->isEnabled());
    EXPECT_TRUE(find<QRadioButton>("gamepadRadio")->isChecked());

    // The second switch goes through the please-wait box.
    clickRadio("motionRadio");
    auto* box = window->findChild<ModeSwitchBox*>();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->text(), "Switching to motion mode. Please wait....");
    EXPECT_FALSE(find<QRadioButton>("motionRadio")->isEnabled());
    ASSERT_TRUE(waitUntil([&] { return list().isEnabled(); }));
    EXPECT_TRUE(find<QListWidget>("errorList")->isVisible());
    EXPECT_TRUE(find<QRadioButton>("motionRadio")->isChecked());
    EXPECT_TRUE(find<QRadioButton>("motionRadio")->isEnabled());
}

// The startup dialog is set up to appear: the dynamic filter is on, the warning is not skipped,
// and the tray program reports itself running. The callback is set before openWindow, which shows
// the dialog. Quit closes the program without terminating the tray program, and the ticked box
// stores skip_warning_dialog as true.
TEST_F(MainWindowTest, StartupDialogQuitClosesTheProgram)
{
    settings.setText("Preferences", "dynamic_filter", "true");
    settings.setText("Preferences", "skip_warning_dialog", "false");
    trayProgram.setRunning(77);
    bool sawQuit = false;
    qttest::onNextModal([&](QWidget* modal) {
        auto* dialog = qobject_cast<TrayWarningDialog*>(modal);
        ASSERT_NE(dialog, nullptr);
        auto* quit = dialog->findChild<QPushButton*>("quitButton");
        sawQuit = quit != nullptr && quit->isVisible();
        dialog->findChild<QCheckBox*>("dontShowAgain")->setChecked(true);
        QTest::mouseClick(quit, Qt::LeftButton);
    });
    openWindow();
    ASSERT_TRUE(waitUntil([&] { return window->controller().isClosing(); }));
    EXPECT_TRUE(sawQuit);
    EXPECT_TRUE(trayProgram.terminated().empty());
    EXPECT_EQ(settings.text("Preferences", "skip_warning_dialog"), QString("true"));
}

// With no active controllers, one tick shows the setup window with its title and "No Controllers
// Detected".
TEST_F(MainWindowTest, SetupWindowSaysWhenNoControllersAreFound)
{
    openWindow();
    tavrin::simulatedDevice().setActiveControllers(0);
    window->controller().tick().runOnce();
    processEvents();
    EXPECT_TRUE(window->setupWindow().isVisible());
    EXPECT_EQ(window->setupWindow().text(), "No Controllers Detected");
    EXPECT_EQ(window->setupWindow().windowTitle(), "Velkaro™ 2 Controller Manager Setup");
    // Escape does not close it.
    QTest::keyClick(&window->setupWindow(), Qt::Key_Escape);
    EXPECT_TRUE(window->setupWindow().isVisible());
}

// Once read from the file, the name holds markup and an entity. The cell shows it as plain text
// and the tooltip escapes it. With suppress_popups off, the tick after a window of that game is
// shown raises one 10-second balloon whose text escapes the name again, so the name's "&amp;"
// becomes "&amp;amp;" and its quotes become "&quot;".
TEST_F(MainWindowTest, TextsFromAFileStayText)
{
    const std::string name = "<b>Bold</b> &amp; <img src=\"x\">";
    // The configuration file holds the name escaped, as XML text.
    writeProgramConfig("hostile.zvk",
                       configFile({gameXml("&lt;b&gt;Bold&lt;/b&gt; &amp;amp; &lt;img src=\"x\"&gt;", {"hostile"})}));
    settings.setText("Preferences", "suppress_popups", "false");
    openWindow();
    const QModelIndex cell = list().model()->index(0, 0);
    EXPECT_EQ(cell.data().toString().toStdString(), name);
    const QString tip = cell.data(Qt::ToolTipRole).toString();
    EXPECT_TRUE(tip.contains("&lt;b&gt;Bold")) << tip.toStdString();
    EXPECT_FALSE(tip.contains("<b>"));

    windows.showWindow("hostile", "Hostile");
    window->controller().tick().runOnce();
    processEvents();
    ASSERT_EQ(tray->balloons.size(), 1);
    EXPECT_EQ(tray->lastTimeoutMs, 10000);
    EXPECT_EQ(tray->balloons[0], "Tavrin Quorvel: Active Game: &lt;b&gt;Bold&lt;/b&gt; &amp;amp; &lt;img src=&quot;x&quot;&gt;");
}

TEST(ConsoleWindowTest, KeepsTheLast250Lines)
{
    ConsoleWindow console;
    for (int i = 0; i < 300; ++i)
        console.appendText(QString("line %1\n").arg(i));
    console.appendText("partial");
    console.appendText(" end");
    const QStringList lines = console.text().split('\n');
    EXPECT_EQ(lines.size(), ConsoleWindow::kLines);
    EXPECT_EQ(lines.last(), "partial end");
    EXPECT_EQ(lines[lines.size() - 2], "line 299");
}

}  // namespace
