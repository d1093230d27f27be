#include "editor/main/CVelkaroEditorApp.h"

#include "editor/main/CVelkaroEditorDlgg.h"
#include "editor/main/ControllerSetUp.h"
#include "editor/main/EditorCommandLine.h"
#include "editor/main/ProgramIcon.h"
#include "editor/main/QtEditorServices.h"
#include "gui/CloseDeadline.h"
#include "gui/DisplayLossExit.h"
#include "gui/DisplayStartGuard.h"
#include "gui/HelpWindow.h"  // QtHelpService.h needs the whole window type
#include "gui/QtHelpService.h"
#include "gui/SessionBusCheck.h"
#include "gui/StartFolderPaths.h"
#include "gui/TerminationSignals.h"
#include "gui/ToolTips.h"
#include "platform/os/X11WindowSystem.h"

#include <QApplication>
#include <QSettings>
#include <QTimer>

#include <clocale>
#include <cstdio>
#include <memory>

namespace velkaro::editor {
namespace {

// The editor keeps no settings. Qt's file dialogs keep their history,
// side bar and view in the user's settings folder (QtProject.conf, shared
// by every Qt program); pointed at a path that is never a folder, they read
// and write no file. The editor names the folder each dialog starts in.
void keepNoQtSettings() {
    for (const QSettings::Format format : {QSettings::NativeFormat, QSettings::IniFormat})
        QSettings::setPath(format, QSettings::UserScope, QStringLiteral("/dev/null"));
}

// The title of the window in front can be read on X11 only.
std::unique_ptr<velkaro::os::IWindowSystem> openWindowSystem() {
    if (QGuiApplication::platformName() != QStringLiteral("xcb")) return nullptr;
    return velkaro::os::X11WindowSystem::open();
}

}  // namespace

int CVelkaroEditorApp::run(int argc, char** argv) {
    // A signal that finds the user-interface thread held by a display that
    // no longer answers still ends the editor within seconds; a save under
    // way is the editor's own work, which the deadline waits for.
    CloseDeadline closeDeadline("VelkaroEditor");
    // What follows "--" are file names: Qt never sees them.
    const OptionsEnd optionsEnd = findOptionsEnd(argc, argv);
    DisplayStartGuard display("VelkaroEditor", optionsEnd.optionCount, argv);
    if (!display.displayOpens()) return 1;
    // Qt asks the session bus on this thread from here on: one that does not
    // answer is left out of this run after a short wait.
    turnOffSilentSessionBus("VelkaroEditor", "the editor works without it");
    QApplication application(display.argumentCount(), display.arguments());
    display.applicationStarted();
    // From here on a lost display ends the editor with one line and status 1.
    DisplayLossExit displayLoss("VelkaroEditor");
    // From here on SIGTERM, SIGINT, SIGHUP and the other signals that end a
    // process from outside (TerminationSignals.h) end the editor from its
    // event loop, without a question; the deadline runs from the signal's
    // arrival.
    TerminationSignals termination(&CloseDeadline::start);
    std::setlocale(LC_NUMERIC, "C");
    QApplication::setApplicationName(QStringLiteral("VelkaroEditor"));
    QApplication::setStyle(new ToolTipTimingStyle());
    QApplication::setWindowIcon(programIcon());
    keepNoQtSettings();
    const EditorCommandLine commandLine = editorCommandLineLeftByQt(optionsEnd, display.displayName());
    for (const std::string& problem : commandLine.problems)
        std::fprintf(stderr, "VelkaroEditor: %s\n", problem.c_str());

    // Paths the user gave are meant from the folder the editor was started in.
    makeEnvironmentPathAbsolute("VELKARO_DEVICE_SCRIPT");
    // The condition dialogs read the controllers; the editor itself reads none.
    setUpEditorControllers();
    const std::unique_ptr<velkaro::os::IWindowSystem> windowSystem = openWindowSystem();
    QtHelpService help;
    QtEditorServices services(help, windowSystem.get());

    CVelkaroEditorDlgg window(services, commandLine.devMode);
    QObject::connect(&termination, &TerminationSignals::terminationRequested, &window,
                     [&window] { window.endWithoutQuestion(); });
    window.show();
    if (!commandLine.file.empty()) {
        const QString file = pathFromStartFolder(QString::fromLocal8Bit(commandLine.file));
        QTimer::singleShot(0, &window, [&window, file] { window.LoadConfigFile(file); });
    }
    return application.exec();
}

}  // namespace velkaro::editor
