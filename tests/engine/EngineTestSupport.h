// Shared pieces of the engine tests: a recording output handler and listener,
// a private temporary folder for configuration files, a condition that reads
// one button of the frame, an action that holds a key, and a fixture that
// runs an engine on the simulated device, the test clock and a fake window
// system.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/bindings/Action.h"
#include "engine/bindings/Binding.h"
#include "engine/bindings/Condition.h"
#include "engine/core/Game.h"
#include "engine/core/IOHandlerBase.h"
#include "engine/core/IVelkaroEngineCallback.h"
#include "engine/core/VelkaroEngine.h"
#include "platform/os/FakeMouseSettings.h"
#include "platform/os/FakeWindowSystem.h"
#include "platform/tavrin/SimulatedDevice.h"
#include "tests/support/TempFolder.h"

namespace enginetest {

// Records every output event as a line of text.
class RecordingIOHandler : public IOHandlerBase {
public:
    void sendMouseClick(int press, int release) override;
    void sendMouseWheelMove(int notches) override;
    void sendKeyState(const char* keyName, int press, int release) override;
    void sendAbsoluteMouseMove(float x, float y) override;
    void sendRelativeMouseMove(float dx, float dy) override;
    void getMousePos(int* x, int* y) override;
    void getPrimaryScreenResolution(int* width, int* height) override;
    int getForegroundWindowText(wchar_t* buffer, int capacity) override;
    int virtualKeyCodeFromString(const char* keyName) override;

    std::vector<std::string> events;
};

// Records "paused 0|1" and "active NAME" ("-" for none).
class RecordingListener : public IVelkaroEngineCallback {
public:
    void PausedStateChanged(IVelkaroEngine* engine) override;
    void ActiveGameChanged(IVelkaroEngine* engine) override;

    std::vector<std::string> events;
};

// A private folder under the temporary folder, removed with its contents.
class TempFolder : public velkarotest::TempFolder {
public:
    TempFolder() : velkarotest::TempFolder("velkaro-engine") {}
};

// A game_list document holding the given game bodies.
std::string gameList(const std::vector<std::string>& gameBodies);

// Holds while a button of the controller's record is down. Counts its tests.
class FrameButtonCondition : public Condition {
public:
    FrameButtonCondition(tavrinUtils::controller_desc controller, unsigned short mask);
    bool test(Game* game, _tavrinAllControllerData* frame, GlobalParams* params) override;

    int tests = 0;
};

// Presses its key on the on step and releases it on the off step.
class HoldKeyAction : public Action {
public:
    explicit HoldKeyAction(std::string key);
    void turnOn(Game* game) override;
    void turnOff(Game* game) override;

private:
    std::string _key;
};

// Gives a binding read from a file a button condition and a key action.
void wireButtonToKey(Binding* binding, tavrinUtils::controller_desc controller, unsigned short mask,
                     const std::string& key);

// Exposes the engine's protected selection and pause steps.
class TestEngine : public VelkaroEngine {
public:
    using VelkaroEngine::checkPaused;
    using VelkaroEngine::getBestGame;
};

// Members are public so that table-driven cases can drive the fixture.
class EngineTest : public ::testing::Test {
public:
    void SetUp() override;
    void TearDown() override;

    // Loads a configuration file of that name and text; returns the games it
    // added, in file order.
    std::vector<Game*> load(const std::string& fileName, const std::string& text);
    Game* loadOne(const std::string& fileName, const std::string& gameBody);

    // One host tick at script time ms: serves a pending foreground change,
    // then update and updateCurrentGame with the held frame.
    void tick(double ms);
    // A new foreground window of the executable, served at once.
    void showWindow(const std::string& exe, const std::string& title = "");

    _tavrinControllerData& record(int slot) { return frame.controllers[slot]; }
    void press(int slot, unsigned mask) { record(slot).buttons |= mask; }
    void release(int slot, unsigned mask) { record(slot).buttons &= ~mask; }

    static constexpr double kClockStart = 1000000.0;

    TempFolder folder;
    velkaro::os::FakeWindowSystem windows;
    velkaro::os::FakeMouseSettings mouseSettings;
    tavrin::SimulatedDevice* device = nullptr;
    std::unique_ptr<TestEngine> engine;
    RecordingIOHandler* io = nullptr;  // owned by the engine
    RecordingListener listener;
    _tavrinAllControllerData frame{};
};

}  // namespace enginetest
