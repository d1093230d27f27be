// The started main window of the screenshot programs: it lists the
// configurations of PROGRAM_FOLDER/configs with a private user folder,
// in-memory settings and fake desktop services, so nothing of the user's
// changes; the tick does not run and output events would only be printed.
#pragma once

#include <QTemporaryDir>
#include <initializer_list>
#include <memory>
#include <utility>

#include "gui/FakeHelpService.h"
#include "gui/FakeMessagePrompter.h"
#include "gui/FakeProgramLauncher.h"
#include "gui/FakeSettingsStore.h"
#include "runtime/app/FakeTrayProgramControl.h"
#include "runtime/app/FakeTrayService.h"
#include "runtime/app/MainWindow.h"

class ScreenshotMainWindow {
public:
    // The preferences (key, value) are in the settings before the window
    // reads them.
    ScreenshotMainWindow(const char* programFolder,
                         std::initializer_list<std::pair<const char*, const char*>> preferences);
    ~ScreenshotMainWindow();

    MainWindow& window() { return *window_; }
    FakeSettingsStore& settings() { return settings_; }
    FakeHelpService& help() { return help_; }
    FakeProgramLauncher& launcher() { return launcher_; }

private:
    QTemporaryDir user_;
    FakeSettingsStore settings_;
    FakeMessagePrompter prompter_;
    FakeProgramLauncher launcher_;
    FakeHelpService help_;
    FakeTrayService tray_;
    FakeTrayProgramControl trayProgram_;
    std::unique_ptr<MainWindow> window_;
};
