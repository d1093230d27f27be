// Velkaro: the resident runtime program. It drives the engine from the
// controllers every 5 ms, picks the game by the window in front, and sends
// the game's keys and mouse input to it.
//
// Command line: "-silent" anywhere starts hidden (tray only); "-dev" anywhere
// is developer mode; "-console" opens the console window with the main
// window; "-default-game NAME" makes the game NAME the default game (the demo
// run of "make run"). Only one copy runs per user (SingleInstance.h).
// VELKARO_DEVICE_SCRIPT=FILE plays a frame script as the controllers.
// Once a day, when the preferences allow it, it looks for a newer version
// (UpdateChecker.h); VELKARO_UPDATE_URL=ADDRESS names another version file.
#include <QApplication>
#include <QDir>
#include <clocale>

#include "engine/core/IOHandlerBase.h"
#include "gui/HelpWindow.h"
#include "gui/QtHelpService.h"
#include "gui/QtMessagePrompter.h"
#include "gui/QtProgramLauncher.h"
#include "gui/QtSettingsStore.h"
#include "gui/ToolTips.h"
#include "platform/tavrin/DeviceScriptEnvironment.h"
#include "runtime/app/ConsoleCapture.h"
#include "runtime/app/ConsoleWindow.h"
#include "runtime/app/DesktopBackends.h"
#include "runtime/app/MainWindow.h"
#include "runtime/app/ProcTrayProgramControl.h"
#include "runtime/app/ProgramIcon.h"
#include "runtime/app/ProgramVersion.h"
#include "runtime/app/QtTrayService.h"
#include "runtime/app/SingleInstance.h"
#include "runtime/app/TerminationSignals.h"
#include "runtime/update/QtDownloader.h"
#include "runtime/update/UpdateCheckSettings.h"
#include "runtime/update/UpdateChecker.h"

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    std::setlocale(LC_NUMERIC, "C");
    QApplication::setStyle(new ToolTipTimingStyle);
    QApplication::setQuitOnLastWindowClosed(false);
    // Every relative path of the program is taken from its own folder.
    QDir::setCurrent(QCoreApplication::applicationDirPath());
    const QString commandLine = QCoreApplication::arguments().mid(1).join(QLatin1Char(' '));
    const bool silent = commandLine.contains(QLatin1String("-silent"));
    RuntimeController::Options options;
    options.devMode = commandLine.contains(QLatin1String("-dev"));
    const QStringList arguments = QCoreApplication::arguments();
    options.showConsole = arguments.contains(QLatin1String("-console"));
    const qsizetype defaultGame = arguments.indexOf(QLatin1String("-default-game"));
    if (defaultGame > 0 && defaultGame + 1 < arguments.size())
        options.defaultGame = arguments.at(defaultGame + 1).toStdString();

    SingleInstance instance(QString::fromStdString(programVersionText()));
    if (instance.claim() == SingleInstance::Claim::OtherCopy)
        return 0;

    ConsoleCapture capture;
    tavrin::installDeviceScriptFromEnvironment();
    DesktopBackends backends;
    QtSettingsStore settings(QStringLiteral("Velkaro"));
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
    TerminationSignals termination;
    QObject::connect(&termination, &TerminationSignals::terminationRequested, &controller,
                     [&controller]() { controller.closeProgram(); });
    QObject::connect(&instance, &SingleInstance::raiseRequested, &window, [&window]() {
        std::printf("Another copy of Velkaro was started: showing this one\n");
        window.restoreFromTray();
    });
    QObject::connect(&instance, &SingleInstance::closeRequested, &controller,
                     [&controller]() { controller.closeProgram(); });
    QObject::connect(&controller, &RuntimeController::closed, &app, [&instance]() {
        instance.release();
        QCoreApplication::quit();
    });

    window.start();
    if (!silent) {
        window.show();
        if (options.showConsole)
            window.showConsole();
    }
    return app.exec();
}
