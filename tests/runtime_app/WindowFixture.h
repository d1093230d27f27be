// The main window offscreen with fake services, over the folders and fakes of
// RuntimeFixture; the tick is left to the test.
#pragma once

#include <memory>

#include "gui/FakeHelpService.h"
#include "gui/FakeProgramLauncher.h"
#include "runtime/app/FakeTrayService.h"
#include "runtime/app/MainWindow.h"
#include "tests/runtime_app/RuntimeFixture.h"

class WindowFixture : public RuntimeFixture {
protected:
    ~WindowFixture() override;

    MainWindow& openWindow(bool trayAvailable = true);
    template <typename Widget>
    Widget* find(const char* objectName)
    {
        Widget* widget = window->findChild<Widget*>(QString::fromLatin1(objectName));
        EXPECT_NE(widget, nullptr) << objectName;
        return widget;
    }
    QAction* action(const char* objectName) { return find<QAction>(objectName); }

    FakeHelpService help;
    FakeProgramLauncher launcher;
    // Set before openWindow: the window starts programs through this one
    // instead of the fake, and runs in developer mode ("-dev").
    ProgramLauncher* launcherInUse = &launcher;
    bool devMode = false;
    std::unique_ptr<FakeTrayService> tray;
    std::unique_ptr<MainWindow> window;
};
