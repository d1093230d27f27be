// What the controller's tests share: a program folder and a user folder of
// their own with configurations written by the test, fake settings, prompter,
// tray program and view, the simulated device, a fake window system, the test
// clock, and an output handler that records the engine's key and button
// events. The controller is made with the tick left to the test.
#pragma once

#include <gtest/gtest.h>

#include <QStringList>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/core/IOHandlerBase.h"
#include "gui/FakeMessagePrompter.h"
#include "gui/FakeSettingsStore.h"
#include "platform/os/FakeMouseSettings.h"
#include "platform/os/FakeWindowSystem.h"
#include "runtime/app/ConfigFolders.h"
#include "runtime/app/FakeTrayProgramControl.h"
#include "runtime/app/RuntimeController.h"
#include "tests/runtime_app/FakeRuntimeView.h"
#include "tests/qt_support/QtPrinters.h"
#include "tests/support/TempFolder.h"

// A binding that presses space while button 1 of P1R is down.
inline constexpr char kJump[] =
    "<binding><conditions><button><controller>P1R</controller><which>1</which></button></conditions>"
    "<actions><key>space</key></actions></binding>";

// The engine's output as lines: "key NAME P R", "click P R", "wheel N".
class OutputLog {
public:
    void add(std::string line);
    std::vector<std::string> lines() const;
    void clear();
    // Room for this many lines: adding short lines then allocates nothing.
    void reserve(size_t lines);

private:
    mutable std::mutex mutex_;
    std::vector<std::string> lines_;
};

class RecordingOutput : public IOHandlerBase {
public:
    explicit RecordingOutput(OutputLog& log) : log_(log) {}
    void sendMouseClick(int press, int release) override;
    void sendMouseWheelMove(int notches) override;
    void sendKeyState(const char* keyName, int press, int release) override;
    void sendAbsoluteMouseMove(float, float) override {}
    void sendRelativeMouseMove(float, float) override {}
    void getMousePos(int* x, int* y) override;
    void getPrimaryScreenResolution(int* width, int* height) override;
    int getForegroundWindowText(wchar_t* buffer, int capacity) override;
    int virtualKeyCodeFromString(const char*) override { return 0; }

private:
    OutputLog& log_;
};

// A configuration file with one game: name, executable names (the first one
// is used for <exe_name>... each), and the rest of the game's elements.
std::string gameXml(const std::string& name, const std::vector<std::string>& exeNames, const std::string& rest = "");
std::string configFile(const std::vector<std::string>& games);

class RuntimeFixture : public ::testing::Test {
protected:
    RuntimeFixture();
    ~RuntimeFixture() override;

    // Writes a configuration into the program's configs/ or the user's.
    void writeProgramConfig(const std::string& fileName, const std::string& text);
    void writeUserConfig(const std::string& fileName, const std::string& text);

    // Makes and starts the controller (a new one replaces the old one after
    // its close sequence, as a restart would).
    RuntimeController& startController(bool devMode = false);
    // Set before startController: the game named as default game at start
    // ("-default-game NAME").
    std::string defaultGame;
    // Runs the close sequence and drops the controller.
    void stopController();
    // Lets queued calls (balloons, setup steps, rescans) run.
    void processEvents();
    // Runs the event loop until the condition holds; false after 10 s.
    bool waitUntil(const std::function<bool()>& condition);
    // One tick at script time `ms` (the test clock reads 1000000 + ms).
    void tickAt(double ms);

    QStringList gameRows() const;  // "NAME checked|unchecked"

    velkarotest::TempFolder root{"velkaro-runtime"};
    ConfigFolders folders;
    FakeSettingsStore settings;
    FakeMessagePrompter prompter;
    FakeTrayProgramControl trayProgram;
    FakeRuntimeView view;
    velkaro::os::FakeWindowSystem windows;
    velkaro::os::FakeMouseSettings mouseSettings;
    OutputLog output;
    // The update check that controllers made from now on get; none at first.
    UpdateCheckState* updateCheck = nullptr;
    std::unique_ptr<RuntimeController> controller;
};
