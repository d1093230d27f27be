/*
 * Wires the engine to fake desktop backends and printing observers, then turns each frame-script
 * command into engine work. The constructor installs the simulated device and the process-wide
 * window, key, mouse and keyboard backends before the engine exists, and the destructor removes
 * them only after the engine is gone. Script time reaches the event log at ticks and calls, and
 * engine access is serialized through the recursive engine mutex. A tick feeds the engine only
 * while two controllers are active and the setup menu is hidden.
 */
#include "tools/replay/ReplayHost.h"

#include <mutex>
#include <variant>

#include "engine/core/Game.h"
#include "engine/core/VelkaroEngine.h"
#include "platform/os/KeyState.h"
#include "platform/os/MouseSettings.h"
#include "platform/os/OnScreenKeyboard.h"
#include "platform/os/WindowSystem.h"
#include "platform/tavrin/SimulatedDevice.h"
#include "platform/tavrin/tavrin.h"
#include "platform/tavrin_utils/controller_manager.h"
#include "runtime/keys/KeyNameTables.h"
#include "runtime/output/EventPrintingOutputHandler.h"
#include "tools/replay/ProgramFolder.h"

namespace replay {
namespace {

using Lock = std::lock_guard<std::recursive_mutex>;

// The screen and client rectangle used until a screen or client line sets them.
constexpr int kDefaultScreenWidth = 1920;
constexpr int kDefaultScreenHeight = 1080;

}  // namespace

int virtualKeyOfName(const std::string& name) {
    // The table maps every code to exactly one name, so walking the codes
    // finds a name without the table's report of names it lacks.
    if (name.empty()) return 0;
    // Tries codes 1 to 255 and returns the first whose table name equals the argument exactly;
    // code 0 is never tried, so 0 can stand for an unknown name.
    for (int code = 1; code < 256; ++code)
        if (velkaro::keys::keyNameFromVirtualKeyCode(static_cast<std::uint8_t>(code)) == name) return code;
    return 0;
}

ReplayHost::ReplayHost(EventLog& log)
    : _log(log), _keyboard_launcher(log), _device_printer(log), _callback_printer(log) {
    // The device first: the engine reads its filter settings when it is made.
    tavrin::SimulatedDevice& device = tavrin::useSimulatedDevice();
    device.addObserver(&_device_printer);
    _windows.setClientRect({0, 0, kDefaultScreenWidth, kDefaultScreenHeight});
    velkaro::os::setWindowSystem(&_windows);
    velkaro::os::setKeyState(&_keys);
    velkaro::os::setMouseSettings(&_mouse_settings);
    velkaro::os::setOnScreenKeyboardLauncher(&_keyboard_launcher);

    Lock lock(VelkaroEngine::engineMutex());
    // The engine is made under its mutex, and ownership of the output handler passes to it;
    // _output keeps a plain pointer for screen and cursor lines.
    _engine = std::make_unique<VelkaroEngine>();
    auto output = std::make_unique<velkaro::output::EventPrintingOutputHandler>(_log);
    output->setScreenSize(kDefaultScreenWidth, kDefaultScreenHeight);
    _output = output.get();
    _engine->setIOHandler(output.release());
    _engine->addCallback(&_callback_printer);
    // The dispatcher holds a reference to the engine, so it is made after the engine and reset
    // before it in the destructor.
    _dispatcher = std::make_unique<CallDispatcher>(*_engine, resourcesBesideProgram());
}

ReplayHost::~ReplayHost() {
    {
        Lock lock(VelkaroEngine::engineMutex());
        _dispatcher.reset();
        _engine.reset();
        _output = nullptr;
    }
    // The backends are removed only after the engine is destroyed, so its teardown still finds
    // them installed.
    tavrin::simulatedDevice().removeObserver(&_device_printer);
    velkaro::os::setOnScreenKeyboardLauncher(nullptr);
    velkaro::os::setMouseSettings(nullptr);
    velkaro::os::setKeyState(nullptr);
    velkaro::os::setWindowSystem(nullptr);
}

std::vector<std::string> ReplayHost::loadConfiguration(const std::string& path) {
    Lock lock(VelkaroEngine::engineMutex());
    const std::size_t before = _engine->getGameList().size();
    _engine->addGameFile(path.c_str());
    const std::vector<IGame*> games = _engine->getGameList();

    // The new games stand at the front of the list, in file order.
    std::vector<std::string> texts;
    // With 2 games before and 5 after, indices 0 to 2 are the new games; for each game, its errors
    // come before its warnings.
    for (std::size_t i = 0; i + before < games.size(); ++i) {
        const GameParseErrorStatus status = static_cast<Game*>(games[i])->getParseErrorStatus();
        texts.insert(texts.end(), status.errors.begin(), status.errors.end());
        texts.insert(texts.end(), status.warnings.begin(), status.warnings.end());
    }
    return texts;
}

void ReplayHost::applyReservedGames() {
    Lock lock(VelkaroEngine::engineMutex());
    // Only registered games: a game that asks for a newer schema is never
    // chosen, so it cannot become global or default either.
    for (IGame* game : _engine->getGamesByExeName("globalZVK")) _engine->setGlobalGame(game);
    for (IGame* game : _engine->getGamesByExeName("default"))
        if (!game->isValidForExeName("globalZVK")) _engine->setDefaultGame(game);
}

std::vector<tavrin::FrameScriptError> ReplayHost::check(const std::vector<tavrin::FrameScriptCommand>& commands) const {
    Lock lock(VelkaroEngine::engineMutex());
    std::vector<tavrin::FrameScriptError> errors;
    for (const tavrin::FrameScriptCommand& command : commands) {
        if (const auto* key = std::get_if<tavrin::KeyCommand>(&command.action)) {
            // Key names are checked against the key table, and call lines against the games as
            // currently loaded, so the check belongs after loading.
            if (virtualKeyOfName(key->name) == 0)
                errors.push_back({command.line, "unknown key name \"" + key->name + "\""});
        } else if (const auto* call = std::get_if<tavrin::CallCommand>(&command.action)) {
            std::string problem = _dispatcher->check(*call);
            if (!problem.empty()) errors.push_back({command.line, std::move(problem)});
        }
    }
    return errors;
}

void ReplayHost::exitEngine() {
    Lock lock(VelkaroEngine::engineMutex());
    _engine->exit();
}

void ReplayHost::onTick(double ms) {
    Lock lock(VelkaroEngine::engineMutex());
    _log.setTime(ms);
    if (_windows.takeForegroundChanged()) _engine->foregroundWindowChanged();

    _tavrinAllControllerData frame;
    tavrinGetAllNewestData(&frame);
    tavrinUtils::controller_manager* manager = tavrinUtils::controller_manager::getInstance();
    manager->update(frame);
    // Ticks with two controllers feed the engine. The first tick with only one calls framesStopped
    // once, and later such ticks do nothing until two controllers return.
    const bool feeding = tavrinGetNumActiveControllers() == 2 && !manager->isMenuVisible();
    if (feeding) {
        _engine->update(&frame);
        _engine->updateCurrentGame();
    } else if (_feeding) {
        _engine->framesStopped();
    }
    _feeding = feeding;
}

void ReplayHost::onWindow(double ms, const std::string& exe, const std::string& title) {
    _windows.showWindow(exe, title);
}

void ReplayHost::onTitle(double ms, const std::string& title) {
    _windows.setTitle(title);
}

void ReplayHost::onScreen(double ms, int width, int height) {
    Lock lock(VelkaroEngine::engineMutex());
    _output->setScreenSize(width, height);
    // Until a client line is played, the client rectangle follows the screen size at origin 0,0.
    if (!_client_set) _windows.setClientRect({0, 0, width, height});
}

void ReplayHost::onClient(double ms, int x, int y, int width, int height) {
    _client_set = true;
    _windows.setClientRect({x, y, width, height});
}

void ReplayHost::onCursor(double ms, int x, int y) {
    Lock lock(VelkaroEngine::engineMutex());
    _output->setCursor(x, y);
}

void ReplayHost::onKey(double ms, const std::string& name, bool down) {
    // An unknown name maps to code 0; ReplayHost::check reports such key lines.
    _keys.setKeyDown(virtualKeyOfName(name), down);
}

void ReplayHost::onCall(double ms, const tavrin::CallCommand& call) {
    Lock lock(VelkaroEngine::engineMutex());
    // The time is set first so that event lines the call triggers carry the call's time.
    _log.setTime(ms);
    std::string problem = _dispatcher->call(call);
    // Failures are collected, and play continues.
    if (!problem.empty()) _call_failures.push_back(std::move(problem));
}

}  // namespace replay
