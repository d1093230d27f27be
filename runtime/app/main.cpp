// Velkaro: the resident runtime program. It drives the engine from the
// controllers every 5 ms, picks the game by the window in front, and sends
// the game's keys and mouse input to it.
//
// Command line: "-silent" anywhere starts hidden (tray only; minimised where
// the desktop has no tray); "-dev" anywhere is developer mode; "-console"
// opens the console window with the main window; "-default-game NAME" makes
// the game NAME the default game of this run (the demo run of "make run");
// the stored states stay as they are (RuntimeCommandLine.h). Only one copy
// runs per user (SingleInstance.h). VELKARO_DEVICE_SCRIPT=FILE plays a frame
// script as the controllers (a relative path from the start folder).
// Once a day, when the preferences allow it, it looks for a newer version
// (UpdateChecker.h); VELKARO_UPDATE_URL=ADDRESS names another version file.
#include <QApplication>
#include <QDir>
#include <clocale>
#include <cstdio>

#include "engine/core/IOHandlerBase.h"
#include "gui/DisplayLossExit.h"
#include "gui/DisplayStartGuard.h"
#include "gui/HelpWindow.h"
#include "gui/QtHelpService.h"
#include "gui/QtMessagePrompter.h"
#include "gui/QtProgramLauncher.h"
#include "gui/QtSettingsStore.h"
#include "gui/SessionBusCheck.h"
#include "gui/StartFolderPaths.h"
#include "gui/StopSignals.h"
#include "gui/TerminationSignals.h"
#include "gui/ToolTips.h"
#include "platform/os/SignalsAtStart.h"
#include "platform/tavrin/DeviceScriptEnvironment.h"
#include "gui/CloseDeadline.h"
#include "runtime/app/ClosingAnnouncement.h"
#include "runtime/app/ConsoleCapture.h"
#include "runtime/app/ConsoleWindow.h"
#include "runtime/app/DesktopBackends.h"
#include "runtime/app/MainWindow.h"
#include "runtime/app/ProcTrayProgramControl.h"
#include "runtime/app/ProgramIcon.h"
#include "runtime/app/ProgramVersion.h"
#include "runtime/app/QtTrayService.h"
#include "runtime/app/ReportingSettingsStore.h"
#include "runtime/app/RuntimeCommandLine.h"
#include "runtime/app/RuntimeTick.h"
#include "runtime/app/SingleInstance.h"
#include "runtime/update/QtDownloader.h"
#include "runtime/update/UpdateCheckSettings.h"
#include "runtime/update/UpdateChecker.h"

namespace {

// The close begins at a signal's arrival, in its handler: its deadline and
// its let-go start, and a copy started meanwhile learns that this one is
// closing, before the user-interface thread has heard of the signal.
void onClosingSignal()
{
    CloseDeadline::start();
    ClosingAnnouncement::announce();
}

}  // namespace

int main(int argc, char** argv)
{
    // First of all: which signals whoever started the program ignored
    // (nohup's SIGHUP). The programs it starts get those ignored and every
    // other signal at its default action, whatever is done with the signals
    // below (SignalsAtStart.h).
    velkaro::os::recordSignalsIgnoredAtStart();
    // Then, before any other thread starts: the stop signals (Ctrl+Z; a
    // background job's terminal access) stay pending until a stop has let
    // go, in every thread (StopSignals.h). Until Responses below say
    // otherwise, a stop only stops.
    StopSignals stops;
    // Watches the close from its start to the end of main(), after every
    // object below that talks to the display has gone.
    CloseDeadline closeDeadline("Velkaro");
    DisplayStartGuard display("Velkaro", argc, argv);
    if (!display.displayOpens())
        return 1;
    // Qt asks the session bus on this thread from here on: one that does not
    // answer is left out of this run after a short wait.
    turnOffSilentSessionBus("Velkaro", "the tray and the file manager work without it");
    QApplication app(display.argumentCount(), display.arguments());
    display.applicationStarted();
    // From here on a lost display ends the program with one line and status
    // 1; the close it runs grows with what is made below.
    DisplayLossExit displayLoss("Velkaro");
    // From here on SIGTERM, SIGINT, SIGHUP and the other signals that end a
    // process from outside (TerminationSignals.h) wait for the first event
    // loop (a start-up question's or the main one) and run the close
    // sequence; the close's deadline and its let-go run from the signal's
    // arrival.
    TerminationSignals termination(&onClosingSignal);
    std::setlocale(LC_NUMERIC, "C");
    QApplication::setStyle(new ToolTipTimingStyle);
    QApplication::setQuitOnLastWindowClosed(false);
    // Paths the user gave are meant from the folder the program was started
    // in; every other relative path of the program from its own folder.
    makeEnvironmentPathAbsolute("VELKARO_DEVICE_SCRIPT");
    QDir::setCurrent(QCoreApplication::applicationDirPath());
    const RuntimeCommandLine commandLine =
        parseRuntimeCommandLine(QCoreApplication::arguments().mid(1), display.displayName());
    const bool silent = commandLine.silent;
    RuntimeController::Options options;
    options.devMode = commandLine.devMode;
    options.showConsole = commandLine.showConsole;
    options.defaultGame = commandLine.defaultGame;
    options.commandLineProblems = commandLine.problems;

    SingleInstance instance(QString::fromStdString(programVersionText()));
    QObject::connect(&instance, &SingleInstance::waitingForClosingCopy, []() {
        std::printf("Velkaro: the copy of Velkaro at %s is closing; this copy starts once it has closed.\n",
                    qPrintable(SingleInstance::defaultSocketPath()));
        std::fflush(stdout);
    });
    if (instance.claim(TerminationSignals::arrivalDescriptor()) == SingleInstance::Claim::OtherCopy) {
        std::fprintf(stderr, "Velkaro: %s\n", qPrintable(instance.stayAwayReason()));
        return 0;
    }

    ConsoleCapture capture;
    displayLoss.setCloseInOrder([&]() {
        instance.release();
        capture.stop();
    });
    tavrin::installDeviceScriptFromEnvironment();
    DesktopBackends backends;
    // From here on a stop lets go of the keys, the buttons and the mouse
    // settings, and of the spare keycodes also while the close still gives
    // them back (this outlives the close's let-go); without a tick, the
    // output holds again at once after the continue.
    StopSignals::Responses stopWithoutTick(stops, &DesktopBackends::letGoForStop, []() {
        DesktopBackends::continuedAfterStop();
        DesktopBackends::holdAgainAfterStop();
    });
    // From here on the close lets go of the keys and the mouse settings the
    // moment it begins, also when a signal finds this thread held.
    CloseDeadline::LetGo letGo(&DesktopBackends::letGoForClose);
    QtSettingsStore settingsFile(QStringLiteral("Velkaro"));
    ReportingSettingsStore settings(settingsFile, settingsFile.fileName());
    QtMessagePrompter prompter;
    QtProgramLauncher launcher;
    QtHelpService help;
    QtTrayService tray(programIcon());
    ProcTrayProgramControl trayProgram;
    // The update check outlives the window, whose controller's tick steps it.
    QtDownloader downloader;
    UpdateChecker updateChecker(UpdateChecker::Services{downloader, prompter, launcher},
                                buildUpdateCheckSettings(QString::fromStdString(programVersionText())));

    MainWindow window(MainWindow::Services{settings, prompter, launcher, help, tray, trayProgram},
                      standardConfigFolders(), backends.makeOutputHandler(), options);
    prompter.setOwner(&window);
    QObject::connect(&capture, &ConsoleCapture::textArrived, &window.consoleWindow(), &ConsoleWindow::appendText);

    RuntimeController& controller = window.controller();
    controller.setUpdateCheck(&updateChecker.state());
    // While the tick runs, what the engine holds after its next frame goes
    // down again once the process runs again, unless another stop has come
    // by then. Nothing does once the close has let go.
    RuntimeTick& tick = controller.tick();
    StopSignals::Responses stopWithTick(stops, &DesktopBackends::letGoForStop, [&tick]() {
        DesktopBackends::continuedAfterStop();
        tick.holdAgainAfterNextTick(&DesktopBackends::holdAgainAfterStop);
    });
    QObject::connect(&termination, &TerminationSignals::terminationRequested, &controller,
                     [&controller]() { controller.closeProgram(); });
    QObject::connect(&instance, &SingleInstance::raiseRequested, &window, [&window]() {
        std::printf("Another copy of Velkaro was started: showing this one\n");
        window.restoreFromTray();
    });
    QObject::connect(&instance, &SingleInstance::closeRequested, &controller,
                     [&controller]() { controller.closeProgram(); });
    QObject::connect(&controller, &RuntimeController::closing, &app, &CloseDeadline::start);
    QObject::connect(&controller, &RuntimeController::closing, &app, &ClosingAnnouncement::announce);
    QObject::connect(&controller, &RuntimeController::closed, &app, [&instance]() {
        instance.release();
        // Ends every event loop that runs, a question's included.
        QCoreApplication::quit();
    });
    displayLoss.setCloseInOrder([&]() {
        controller.closeAfterDisplayLoss();
        instance.release();
        capture.stop();
    });

    window.start();
    int status = 0;
    // Closed while a start-up question was open: the main loop never runs.
    if (!controller.isClosing()) {
        window.showAtStart(silent);
        if (!silent && options.showConsole)
            window.showConsole();
        status = app.exec();
    }
    // The close has run: a loss while the objects above go has nothing left
    // to close.
    displayLoss.setCloseInOrder(nullptr);
    return status;
}
