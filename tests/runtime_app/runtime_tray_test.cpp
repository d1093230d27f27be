// The real Velkaro program on a desktop with a system tray (a window manager
// and a tray program, trayer, on a private X server): when the tray program
// ends while Velkaro is hidden in the tray, its window comes back minimised;
// while one of its dialogs is open, the tray icon's menu still opens, so
// Exit is in reach; and a dialog open when the window was minimised (hidden
// in the tray, or iconified where no tray runs) comes back with the window,
// whichever way the window is brought back, with the keyboard; so does the
// start-up reminder of a start with -silent.
#include <gtest/gtest.h>
#include <signal.h>

// Qt before the X11 headers, whose macros it trips over.
#include <QProcess>
#include <QString>
#include <chrono>
#include <optional>

#include "tests/support/DesktopWatch.h"
#include "tests/runtime_app/RuntimeProcess.h"
#include "tests/runtime_app/TrayProgram.h"

#include <X11/keysym.h>

namespace runtime_tray_test {

using namespace std::chrono_literals;

// Quiet, verbose settings without the balloon over the tray icon, which
// would cover the tray icon's menu.
const std::string kTraySettings = std::string(kQuietSettings) + "suppress_popups=true\n";

const std::string kMainTitle = "Velkaro™ 2";
const QString kNoTrayLine = QStringLiteral(
    "This desktop has no system tray: Velkaro is minimised instead of hidden (-silent, minimise to tray).");

class RuntimeTrayTest : public RuntimeProgramTest {
protected:
    static void endProgram(RuntimeProcess& runtime)
    {
        runtime.sendSignal(SIGTERM);
        EXPECT_EQ(runtime.waitForExit(), 0) << runtime.transcript().toStdString();
    }
};

TEST_F(RuntimeTrayTest, WhenTheTrayGoesTheHiddenWindowComesBackMinimised)
{
    home.writeSettings(kTraySettings);
    DesktopWatch watch;
    ASSERT_TRUE(watch.ok());
    TrayProgram tray(watch);
    ASSERT_TRUE(tray.ready()) << "trayer did not start (scripts/install-deps.sh installs it)";
    RuntimeProcess::Launch launch;
    launch.windowsOnDisplay = true;
    launch.arguments = {QStringLiteral("-silent")};
    RuntimeProcess runtime(home, home.write("rest.script", "controllers 2\nframe 0\n"), launch);
    ASSERT_TRUE(runtime.started());
    // Hidden: only its icon is in the tray.
    ASSERT_NE(watch.waitForTrayIconOf(static_cast<unsigned long>(runtime.processId()), 30s), static_cast<Window>(None))
        << runtime.transcript().toStdString();
    EXPECT_EQ(runtime.lineCount(kNoTrayLine), 0) << runtime.transcript().toStdString();

    tray.end();
    const Window window = watch.waitForIconicTitled(kMainTitle, 20s);
    ASSERT_NE(window, static_cast<Window>(None)) << runtime.transcript().toStdString();
    EXPECT_TRUE(watch.waitForClient(window, 60s));
    EXPECT_TRUE(runtime.waitForLine(kNoTrayLine)) << runtime.transcript().toStdString();
    endProgram(runtime);
}

// Each dialog and how a user opens it.
struct OpenDialogCase {
    const char* name;
    std::string settings;
    // Keys typed once the main window is in front: with Alt held (a menu of
    // the menu bar opens), then without (an entry of it is chosen); none for
    // a dialog that opens by itself at start-up.
    KeySym altKey;
    std::vector<KeySym> keys;
};

class TrayMenuWhileADialogIsOpen : public RuntimeTrayTest, public ::testing::WithParamInterface<OpenDialogCase> {};

TEST_P(TrayMenuWhileADialogIsOpen, OpensAndItsExitEndsTheProgram)
{
    home.writeSettings(GetParam().settings);
    DesktopWatch watch;
    ASSERT_TRUE(watch.ok());
    TrayProgram tray(watch);
    ASSERT_TRUE(tray.ready()) << "trayer did not start (scripts/install-deps.sh installs it)";
    RuntimeProcess::Launch launch;
    launch.windowsOnDisplay = true;
    launch.arguments.clear();
    RuntimeProcess runtime(home, home.write("rest.script", "controllers 2\nframe 0\n"), launch);
    ASSERT_TRUE(runtime.started());
    const Window icon = watch.waitForTrayIconOf(static_cast<unsigned long>(runtime.processId()), 30s);
    ASSERT_NE(icon, static_cast<Window>(None)) << runtime.transcript().toStdString();
    if (GetParam().altKey != NoSymbol) {
        ASSERT_TRUE(watch.waitForActiveTitled(kMainTitle, 20s)) << runtime.transcript().toStdString();
        // The menu opens before its entry is chosen.
        watch.typeKey(GetParam().altKey, XK_Alt_L);
        ASSERT_NE(watch.waitForPopupMenu(10s), static_cast<Window>(None)) << runtime.transcript().toStdString();
        for (KeySym key : GetParam().keys)
            watch.typeKey(key);
    }
    const Window dialog = watch.waitForDialog(20s);
    ASSERT_NE(dialog, static_cast<Window>(None)) << runtime.transcript().toStdString();
    // The clicks, as the keys, come once the window manager has settled the
    // focus (here on the dialog).
    ASSERT_TRUE(watch.waitForActive(dialog, 20s)) << runtime.transcript().toStdString();

    // The tray icon's right click opens its menu: Restore, Exit.
    watch.clickWindow(icon, Button3);
    const Window menu = watch.waitForPopupMenu(10s);
    ASSERT_NE(menu, static_cast<Window>(None)) << runtime.transcript().toStdString();
    watch.clickWindowAt(menu, 0.5, 0.75, Button1);
    EXPECT_EQ(runtime.waitForExit(), 0) << runtime.transcript().toStdString();
    EXPECT_NE(home.readSettings().find("window_pos="), std::string::npos) << home.readSettings();
}

INSTANTIATE_TEST_SUITE_P(
    Dialogs, TrayMenuWhileADialogIsOpen,
    ::testing::Values(
        // Help > About.
        OpenDialogCase{"About", kTraySettings, XK_h, {XK_Return}},
        // Edit > Preferences, the menu's last entry.
        OpenDialogCase{"Preferences", kTraySettings, XK_e, {XK_Up, XK_Return}},
        // The start-up reminder of a start whose user has not turned it off.
        OpenDialogCase{"StartupReminder", "[Preferences]\ndynamic_filter=true\ndebug_mode=2\nsuppress_popups=true\n",
                       NoSymbol, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// Types Alt and `key` to the window with the keyboard focus (the caller has
// waited until the focus settled there) and returns the menu of its menu bar
// that opens; None when none opens.
Window openMenuFromKeyboard(DesktopWatch& watch, KeySym key)
{
    watch.typeKey(key, XK_Alt_L);
    return watch.waitForPopupMenu(5s);
}

// Does what the user does to bring `window` back until it is shown, at
// most three times.
template <typename Action>
bool restoredBy(DesktopWatch& watch, Window window, Action restore)
{
    for (int attempt = 0; attempt < 3; ++attempt) {
        restore();
        if (watch.waitForNormal(window, 20s))
            return true;
    }
    return false;
}

// How the user brings the window back.
enum class Restore { SecondStart, TrayMenu, TrayDoubleClick };

struct DialogComesBackCase {
    const char* name;
    // Edit > Preferences, opened by the user; else the start-up reminder.
    bool preferences;
    // A tray runs: minimising hides the window in it. Else minimising
    // iconifies it.
    bool tray;
    Restore restore;
    // Started with -silent: the window was never shown, only the reminder
    // was (its start-up question): the restore brings the window back for
    // the first time, under the reminder.
    bool silentStart = false;
};

class ADialogComesBackWithTheWindow : public RuntimeTrayTest,
                                      public ::testing::WithParamInterface<DialogComesBackCase> {};

// The window manager iconifies an open dialog with its main window. When
// the main window comes back, the dialog comes back with it, in front, and
// once it is closed the main window takes the keyboard again (a dialog left
// iconified would keep the main window blocked, out of sight).
TEST_P(ADialogComesBackWithTheWindow, InFrontAndTheWindowAnswersOnceItIsClosed)
{
    const DialogComesBackCase& param = GetParam();
    const std::string minimiseToTray = "minimize_to_tray=true\n";
    home.writeSettings(param.preferences
                           ? kTraySettings + minimiseToTray
                           : "[Preferences]\ndynamic_filter=true\ndebug_mode=2\nsuppress_popups=true\n" + minimiseToTray);
    DesktopWatch watch;
    ASSERT_TRUE(watch.ok());
    std::optional<TrayProgram> tray;
    if (param.tray) {
        tray.emplace(watch);
        ASSERT_TRUE(tray->ready()) << "trayer did not start (scripts/install-deps.sh installs it)";
    }
    const std::string script = home.write("rest.script", "controllers 2\nframe 0\n");
    RuntimeProcess::Launch launch;
    launch.windowsOnDisplay = true;
    launch.arguments.clear();
    if (param.silentStart)
        launch.arguments = {QStringLiteral("-silent")};
    RuntimeProcess runtime(home, script, launch);
    ASSERT_TRUE(runtime.started());
    Window icon = None;
    if (param.tray) {
        icon = watch.waitForTrayIconOf(static_cast<unsigned long>(runtime.processId()), 30s);
        ASSERT_NE(icon, static_cast<Window>(None)) << runtime.transcript().toStdString();
    }
    if (param.preferences) {
        ASSERT_TRUE(watch.waitForActiveTitled(kMainTitle, 20s)) << runtime.transcript().toStdString();
        ASSERT_NE(openMenuFromKeyboard(watch, XK_e), static_cast<Window>(None)) << runtime.transcript().toStdString();
        // Preferences is the menu's last entry.
        watch.typeKey(XK_Up);
        watch.typeKey(XK_Return);
    }
    const Window dialog = watch.waitForDialogWindow(20s);
    ASSERT_NE(dialog, static_cast<Window>(None)) << runtime.transcript().toStdString();
    const Window window = watch.ownerOf(dialog);
    ASSERT_NE(window, static_cast<Window>(None));
    if (param.silentStart) {
        ASSERT_TRUE(watch.waitForActive(dialog, 20s)) << runtime.transcript().toStdString();
    } else {
        ASSERT_TRUE(watch.waitForShownAbove(dialog, window, 60s)) << runtime.transcript().toStdString();
        // The user minimises once the dialog has the keyboard: a program
        // still activating its new dialog would have the window manager
        // bring the dialog (and the window under it) straight back.
        ASSERT_TRUE(watch.waitForActive(dialog, 20s)) << runtime.transcript().toStdString();

        // The user minimises the main window; the dialog goes with it.
        watch.requestIconify(window);
        ASSERT_TRUE(watch.waitForIconic(dialog, 60s)) << runtime.transcript().toStdString();
        // With a tray, minimise-to-tray hides the window; without one it
        // stays iconified. Either way the restore below must bring back the
        // window and the dialog over it.
        if (!param.tray || !watch.waitForUnlisted(window, 60s)) {
            ASSERT_TRUE(watch.waitForIconic(window, 60s))
                << "main window: " << watch.describe(window) << "; dialog: " << watch.describe(dialog) << "\n"
                << runtime.transcript().toStdString();
        }
    }

    switch (param.restore) {
    case Restore::SecondStart: {
        RuntimeProcess again(home, script, launch);
        ASSERT_TRUE(again.started());
        EXPECT_EQ(again.waitForExit(), 0) << again.transcript().toStdString();
        break;
    }
    case Restore::TrayMenu:
        // Restore is the first of the menu's two entries. Qt closes an open
        // menu when the program stops being the active one, which it notes
        // some moments after the keyboard focus has left its windows: a menu
        // opened just after the minimise may close before its entry is
        // clicked, and the user opens it again.
        ASSERT_TRUE(restoredBy(watch, window, [&] {
            watch.clickWindow(icon, Button3);
            const Window menu = watch.waitForPopupMenu(10s);
            if (menu != None)
                watch.clickWindowAt(menu, 0.5, 0.25, Button1);
        })) << runtime.transcript().toStdString();
        break;
    case Restore::TrayDoubleClick:
        // On a loaded machine the two clicks may come further apart than a
        // double click's time: the user double-clicks again.
        ASSERT_TRUE(restoredBy(watch, window, [&] {
            watch.clickWindow(icon, Button1);
            watch.clickWindow(icon, Button1);
        })) << runtime.transcript().toStdString();
        break;
    }
    ASSERT_TRUE(watch.waitForNormal(window, 60s)) << runtime.transcript().toStdString();
    ASSERT_TRUE(watch.waitForShownAbove(dialog, window, 60s)) << runtime.transcript().toStdString();
    // The dialog, which blocks the window, has the keyboard.
    ASSERT_TRUE(watch.waitForActive(dialog, 60s)) << watch.describeFocus() << "\n" << runtime.transcript().toStdString();

    // The user closes the dialog; the main window answers the keyboard.
    watch.requestClose(dialog);
    ASSERT_TRUE(watch.waitForUnlisted(dialog, 60s)) << runtime.transcript().toStdString();
    ASSERT_TRUE(watch.waitForActiveTitled(kMainTitle, 60s)) << runtime.transcript().toStdString();
    EXPECT_NE(openMenuFromKeyboard(watch, XK_h), static_cast<Window>(None)) << runtime.transcript().toStdString();
    watch.typeKey(XK_Escape);
    endProgram(runtime);
}

INSTANTIATE_TEST_SUITE_P(
    Restores, ADialogComesBackWithTheWindow,
    ::testing::Values(DialogComesBackCase{"ReminderSecondStartWithoutTray", false, false, Restore::SecondStart},
                      DialogComesBackCase{"PreferencesSecondStartWithoutTray", true, false, Restore::SecondStart},
                      DialogComesBackCase{"PreferencesTrayRestore", true, true, Restore::TrayMenu},
                      DialogComesBackCase{"PreferencesTrayDoubleClick", true, true, Restore::TrayDoubleClick},
                      DialogComesBackCase{"ReminderAfterSilentStartTrayRestore", false, true, Restore::TrayMenu, true}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace runtime_tray_test
