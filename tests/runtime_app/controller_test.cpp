// The runtime's sequences without windows: the controller setup's steps, the
// start-up check of the maker's tray program, the balloon, and the close
// sequence, also after a display loss.
#include <gtest/gtest.h>

#include "engine/core/VelkaroEngine.h"
#include "platform/tavrin/RestFrame.h"
#include "platform/tavrin/SimulatedDevice.h"
#include "platform/tavrin_utils/controller_manager.h"
#include "platform/tavrin_utils/RecordingMouseAndKeyboard.h"
#include "platform/tavrin_utils/mouseAndKeyboard.h"
#include "runtime/app/CAdvancedSettings.h"
#include "runtime/app/EngineLock.h"
#include "runtime/app/RuntimeTick.h"
#include "tests/runtime_app/RuntimeFixture.h"

namespace {

class Controller : public RuntimeFixture {
protected:
    // A forced game whose key is held from the second tick on.
    void startHoldingJump(bool devMode = false)
    {
        writeProgramConfig("jumper.zvk", configFile({gameXml("Jumper", {"force"}, kJump)}));
        startController(devMode);
        tickAt(1);
        // Starting from the rest record means only the buttons field differs from an idle device.
        // The record is set after the first tick, so the press is first seen at tick 5 and
        // produces the single "key space 1 0" line that later tests assert.
        _tavrinControllerData record = tavrin::restRecord();
        record.buttons = 0x20;
        tavrin::simulatedDevice().setRecord(1, record);
        tickAt(5);
    }
};

// Every tick here is followed by processEvents before the view is checked, because the view's
// calls are only recorded once queued events run.
TEST_F(Controller, SetupStepsShowAndHideTheSetupWindow)
{
    startController();
    tavrin::SimulatedDevice& device = tavrin::simulatedDevice();
    device.setActiveControllers(0);
    tickAt(5);
    processEvents();
    EXPECT_TRUE(view.contains("setup shown: No Controllers Detected"));
    EXPECT_FALSE(controller->controllersPresent());

    // The setup menu is up: its step text is shown.
    device.setActiveControllers(2);
    tavrinUtils::controller_manager::getInstance()->setMenuVisible(true);
    tickAt(10);
    processEvents();
    // The expected text is read back from the controller manager itself, so the test follows
    // whatever step string the manager reports.
    const QString stepText = QString::fromStdString(tavrinUtils::controller_manager::getInstance()->getStepString());
    EXPECT_TRUE(view.contains("setup shown: " + stepText)) << view.calls.join("\n").toStdString();
    EXPECT_TRUE(controller->setupWindowWanted());

    // The setup ends: LED set, window hidden, controllers present, the
    // preferences applied.
    controller->preferences().ledBrightness = 77;
    tavrinUtils::controller_manager::getInstance()->setMenuVisible(false);
    tickAt(15);
    processEvents();
    EXPECT_FALSE(view.setupShown);
    EXPECT_TRUE(controller->controllersPresent());
    EXPECT_EQ(device.ledBrightness(), 77);
    EXPECT_FALSE(controller->setupWindowWanted());
}

TEST_F(Controller, NoControllersNoticeCanBeSuppressed)
{
    settings.setText("Preferences", "suppress_no_ombrel_warning", "true");
    settings.setText("Preferences", "dynamic_filter", "true");
    startController();
    tavrin::simulatedDevice().setActiveControllers(0);
    tickAt(5);
    processEvents();
    EXPECT_FALSE(view.calls.join("\n").contains("No Controllers Detected"));
}

// The first five flags are the test's inputs: settings, tray program state, the user's answers and
// the terminate result. The rest are the expected outcomes.
struct StartupCase {
    const char* name;
    bool skipDialog;
    bool trayProgramRuns;
    bool quit;
    bool dontShowAgain;
    bool terminateWorks;
    const char* dialog;  // the dialog line, or nullptr when none is shown
    bool terminated;
    bool closes;
    bool errorShown;
};

class StartupCheck : public Controller, public ::testing::WithParamInterface<StartupCase> {};

TEST_P(StartupCheck, FollowsTheUsersChoice)
{
    const StartupCase c = GetParam();
    settings.setText("Preferences", "dynamic_filter", "true");
    settings.setText("Preferences", "skip_warning_dialog", c.skipDialog ? "true" : "false");
    // The id handed to setRunning is the one expected back from terminated() when the program is
    // ended.
    if (c.trayProgramRuns)
        trayProgram.setRunning(4242);
    trayProgram.setTerminateResult(c.terminateWorks);
    view.startupAnswer = {c.quit, c.dontShowAgain};
    startController();

    controller->runStartupCheck();
    // The second call must do nothing: exactly one search for the tray program is expected.
    controller->runStartupCheck();  // once only
    EXPECT_EQ(trayProgram.searchedNames, std::vector<std::string>{"OmbrelSysTray.exe"});
    EXPECT_EQ(view.calls.filter("startup dialog").size(), c.dialog ? 1 : 0);
    if (c.dialog) {
        EXPECT_TRUE(view.contains(c.dialog));
    }
    EXPECT_EQ(trayProgram.terminated(), c.terminated ? std::vector<int>{4242} : std::vector<int>{});
    EXPECT_EQ(controller->isClosing(), c.closes);
    EXPECT_EQ(prompter.messages().size(), c.errorShown ? 1 : 0);
    if (c.errorShown) {
        EXPECT_EQ(prompter.messages()[0].text, "Failed to close the Zizad App");
    }
    // The "don't show again" answer is only written when a dialog was shown. Skipped cases leave
    // the stored "true" alone.
    if (c.dialog) {
        EXPECT_EQ(settings.text("Preferences", "skip_warning_dialog"), QString(c.dontShowAgain ? "true" : "false"));
    }
}

// For example, CannotEndIt skips the dialog while the tray program runs and termination fails. The
// program is then terminated, the controller closes, and exactly one error message is shown. In
// RunningQuit the user quits from the warning dialog, so nothing is terminated but the controller
// still closes.
INSTANTIATE_TEST_SUITE_P(
    Cases, StartupCheck,
    ::testing::Values(
        StartupCase{"NothingRunsOk", false, false, false, false, true, "startup dialog", false, false, false},
        StartupCase{"RunningOkCloses", false, true, false, true, true, "startup dialog with warning", true, false,
                    false},
        StartupCase{"RunningQuit", false, true, true, false, true, "startup dialog with warning", false, true, false},
        StartupCase{"SkippedClosesWithoutAsking", true, true, false, false, true, nullptr, true, false, false},
        StartupCase{"SkippedNothingRuns", true, false, false, false, true, nullptr, false, false, false},
        StartupCase{"CannotEndIt", true, true, false, false, false, nullptr, true, true, true}),
    [](const auto& info) { return std::string(info.param.name); });

// Popups are suppressed on the first run, so Racer's window brings no balloon. Once suppressPopups
// is cleared, Flyer's window gives exactly one balloon naming the game.
TEST_F(Controller, BalloonsOnlyWhenPopupsAreAllowed)
{
    writeProgramConfig("games.zvk", configFile({gameXml("Racer", {"racer"}), gameXml("Flyer", {"flyer"})}));
    startController();  // the first run suppresses popups
    windows.showWindow("racer", "Racer");
    tickAt(5);
    processEvents();
    EXPECT_TRUE(view.calls.filter("balloon").isEmpty());
    controller->preferences().suppressPopups = false;
    windows.showWindow("flyer", "Flyer");
    tickAt(10);
    processEvents();
    EXPECT_EQ(view.calls.filter("balloon"), QStringList{"balloon Active Game: Flyer"});
}

// Starting in dev mode is what makes "dev_mode" read back as "true".
TEST_F(Controller, CloseSequenceSavesStopsTheTickAndReleasesWhatIsHeld)
{
    startHoldingJump(true);
    EXPECT_EQ(settings.text("Preferences", "dev_mode"), QString("true"));
    ASSERT_EQ(output.lines(), (std::vector<std::string>{"key space 1 0"}));

    int closedSignals = 0;
    QObject::connect(controller.get(), &RuntimeController::closed, [&] { ++closedSignals; });
    controller->tick().start();
    controller->preferences().wandSensitivity = 175;
    // The second call must neither emit closed again nor release the key twice.
    controller->closeProgram();
    controller->closeProgram();
    EXPECT_EQ(closedSignals, 1);
    EXPECT_FALSE(controller->tick().isRunning());
    EXPECT_EQ(output.lines().back(), "key space 0 1");
    EXPECT_TRUE(view.contains("windows closed"));
    // Closing stores the window placement bytes, the changed sensitivity and Jumper's enabled
    // state.
    EXPECT_EQ(settings.bytes("MainFrame", "window_pos"), QByteArray("placement"));
    EXPECT_EQ(settings.text("Preferences", "wand_sensitivity"), QString("175"));
    EXPECT_EQ(settings.text("Games", "Jumper"), QString("true"));
}

// A display loss found on the windows' connection while the output still
// reaches the display (xkill on the main window): the engine's exit releases
// the held key. Where the output's connection is gone too, nothing is sent.
class CloseAfterDisplayLoss : public Controller, public ::testing::WithParamInterface<bool> {
protected:
    // The backend is a member of the fixture. It is unset in the destructor so the global output
    // never points at a destroyed object in later tests.
    CloseAfterDisplayLoss() { tavrinUtils::mouseAndKeyboard::setBackend(&backend); }
    ~CloseAfterDisplayLoss() override { tavrinUtils::mouseAndKeyboard::setBackend(nullptr); }

    // The output below the engine's output handler, which a real run has.
    tavrinUtils::RecordingMouseAndKeyboard backend;
};

TEST_P(CloseAfterDisplayLoss, ReleasesWhatIsHeldWhereTheOutputReachesTheDisplay)
{
    const bool reaches = GetParam();
    backend.setReachesDisplay(reaches);
    startHoldingJump();
    ASSERT_EQ(output.lines(), (std::vector<std::string>{"key space 1 0"}));

    controller->tick().start();
    controller->preferences().wandSensitivity = 175;
    controller->closeAfterDisplayLoss();
    EXPECT_FALSE(controller->tick().isRunning());
    // The held key is released only when the output still reaches the display; otherwise the last
    // line stays the press.
    EXPECT_EQ(output.lines().back(), reaches ? "key space 0 1" : "key space 1 0");
    EXPECT_EQ(settings.text("Preferences", "wand_sensitivity"), QString("175"));
    // No window is touched, and a close that follows releases nothing twice.
    EXPECT_FALSE(view.contains("windows closed"));
    // The line count is taken here so that a second display-loss close and a normal close can be
    // shown to add no lines.
    const size_t lines = output.lines().size();
    controller->closeAfterDisplayLoss();
    controller->closeProgram();
    EXPECT_EQ(output.lines().size(), lines);
}

// The parameter is whether the output reaches the display, named Reaches or Gone in test names.
INSTANTIATE_TEST_SUITE_P(Output, CloseAfterDisplayLoss, ::testing::Values(true, false),
                         [](const auto& info) { return std::string(info.param ? "Reaches" : "Gone"); });

}  // namespace
