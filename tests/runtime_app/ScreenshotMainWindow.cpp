/*
 * Builds a started MainWindow over the given program folder, a temporary user folder and fake
 * services. The preferences go into the in-memory settings before the window is made, so it reads
 * them at start, and the tick never runs.
 */
#include "tests/runtime_app/ScreenshotMainWindow.h"

#include "runtime/output/EventPrintingOutputHandler.h"

ScreenshotMainWindow::ScreenshotMainWindow(const char* programFolder,
                                           std::initializer_list<std::pair<const char*, const char*>> preferences)
{
    ConfigFolders folders;
    folders.programFolder = programFolder;
    // The temporary user folder lasts as long as this object.
    folders.userFolder = user_.path().toStdString();
    for (const auto& [key, value] : preferences)
        settings_.setText("Preferences", key, value);
    RuntimeController::Options options;
    options.startTick = false;
    window_ = std::make_unique<MainWindow>(
        MainWindow::Services{settings_, prompter_, launcher_, help_, tray_, trayProgram_}, folders,
        std::make_unique<velkaro::output::EventPrintingOutputHandler>(), options);
    window_->start();
}

ScreenshotMainWindow::~ScreenshotMainWindow() = default;
