// velkaro-replay's host: what the runtime does around the engine, with fakes
// in place of the desktop. It installs the simulated device, a fake window
// system, key state, mouse settings and on-screen keyboard, creates the
// engine with a printing output handler and a printing listener, and serves
// the commands that a frame-script player hands it:
//
// - a tick (frame line) first serves a pending foreground change
//   (foregroundWindowChanged), then reads the frame from the device, feeds
//   the controller manager and, when exactly two controllers are active and
//   the setup menu is hidden, runs the engine's update and
//   updateCurrentGame; on the first tick without them after ticks with
//   them, it calls the engine's framesStopped instead, as the runtime does;
//   all of it under the engine mutex;
// - window and title lines change the fake window system, screen, client
//   and cursor lines the virtual screen, key lines the fake key state, call
//   lines go to the engine (CallDispatcher.h); a call that fails is noted.
//
// One instance per process: it installs process-wide backends and removes
// them again when it goes.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/os/FakeKeyState.h"
#include "platform/os/FakeMouseSettings.h"
#include "platform/os/FakeWindowSystem.h"
#include "platform/tavrin/FrameScriptCommand.h"
#include "platform/tavrin/FrameScriptHandler.h"
#include "platform/tavrin/FrameScriptParser.h"
#include "tools/replay/CallDispatcher.h"
#include "tools/replay/CallbackPrinter.h"
#include "tools/replay/DeviceEventPrinter.h"
#include "tools/replay/EventLog.h"
#include "tools/replay/PrintingOnScreenKeyboardLauncher.h"

class VelkaroEngine;

namespace velkaro::output {
class EventPrintingOutputHandler;
}

namespace replay {

class ReplayHost final : public tavrin::IFrameScriptHandler {
public:
    explicit ReplayHost(EventLog& log);
    ~ReplayHost() override;
    ReplayHost(const ReplayHost&) = delete;
    ReplayHost& operator=(const ReplayHost&) = delete;

    // Loads a configuration file into the engine and returns the error and
    // warning texts of the games read from it, in game order.
    std::vector<std::string> loadConfiguration(const std::string& path);
    // The game whose executable names hold "globalZVK" becomes the global
    // game, one holding "default" (and not "globalZVK") the default game.
    void applyReservedGames();

    // The commands that cannot be played with the games as loaded: key lines
    // naming no key of the key table, call lines that the engine cannot take.
    std::vector<tavrin::FrameScriptError> check(const std::vector<tavrin::FrameScriptCommand>& commands) const;

    // The engine's exit(): the running games stop and release what they hold.
    void exitEngine();

    // Why played calls failed (binding sheets that were not written), in the
    // order played.
    const std::vector<std::string>& callFailures() const { return _call_failures; }

    // The engine; callers hold VelkaroEngine::engineMutex() while they use it.
    VelkaroEngine& engine() { return *_engine; }

    // IFrameScriptHandler
    void onTick(double ms) override;
    void onWindow(double ms, const std::string& exe, const std::string& title) override;
    void onTitle(double ms, const std::string& title) override;
    void onScreen(double ms, int width, int height) override;
    void onClient(double ms, int x, int y, int width, int height) override;
    void onCursor(double ms, int x, int y) override;
    void onKey(double ms, const std::string& name, bool down) override;
    void onCall(double ms, const tavrin::CallCommand& call) override;

private:
    EventLog& _log;
    velkaro::os::FakeWindowSystem _windows;
    velkaro::os::FakeKeyState _keys;
    velkaro::os::FakeMouseSettings _mouse_settings;
    PrintingOnScreenKeyboardLauncher _keyboard_launcher;
    DeviceEventPrinter _device_printer;
    CallbackPrinter _callback_printer;
    std::unique_ptr<VelkaroEngine> _engine;
    // Owned by the engine.
    velkaro::output::EventPrintingOutputHandler* _output = nullptr;
    std::unique_ptr<CallDispatcher> _dispatcher;
    // A client line was played: screen lines no longer move the client
    // rectangle along with the screen.
    bool _client_set = false;
    std::vector<std::string> _call_failures;
    // The latest tick fed the engine a frame.
    bool _feeding = false;
};

// The virtual-key code of a key-table name; 0 when the table has no such
// name. Asks the table without its report of unknown names.
int virtualKeyOfName(const std::string& name);

}  // namespace replay
