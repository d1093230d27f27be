/*
 * Builds the main window over the folders and fakes of RuntimeFixture, then starts and shows it.
 * The destructor tears it down before the fixture's members go. openWindow has to run before find
 * or action, because both read `window`.
 */
#include "tests/runtime_app/WindowFixture.h"

#include "runtime/app/ControllerSetupWindow.h"

WindowFixture::~WindowFixture()
{
    // Events posted while the window is being destroyed are delivered here, while the services it
    // was given still exist.
    window.reset();
    processEvents();
}

MainWindow& WindowFixture::openWindow(bool trayAvailable)
{
    tray = std::make_unique<FakeTrayService>(trayAvailable);
    RuntimeController::Options options;
    options.startTick = false;
    options.devMode = devMode;
    options.defaultGame = defaultGame;
    window = std::make_unique<MainWindow>(
        MainWindow::Services{settings, prompter, *launcherInUse, help, *tray, trayProgram}, folders,
        std::make_unique<RecordingOutput>(output), options);
    // No start-up dialog unless a test asks for it.
    if (!settings.text("Preferences", "skip_warning_dialog")) {
        settings.setText("Preferences", "skip_warning_dialog", "true");
        settings.setText("Preferences", "dynamic_filter", "true");
    }
    window->start();
    window->show();
    processEvents();
    return *window;
}
