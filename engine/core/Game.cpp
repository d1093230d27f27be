/*
 * Carries one game configuration through its life with the engine: setEnabled updates the engine's
 * enabled list and active game, start marks a pending initGame that the next update runs, and
 * update times the frame, then runs the pointer, the joystick configurations in use and the
 * bindings. initGame settles whether the global game runs beside this one, applies each binding
 * group's file state, blocks the actions of start-disabled bindings and readies the pointer. stop
 * and letGo release what the bindings hold; setLeftHanded swaps hands and passes the change on.
 * State shared with other games lives in VelkaroEngine's statics and the ActionLists block lists.
 */
#include "engine/core/Game.h"

#include <cstring>

#include "engine/bindings/Action.h"
#include "engine/bindings/ActionLists.h"
#include "engine/bindings/Binding.h"
#include "engine/bindings/Condition.h"
#include "engine/bindings/JoystickConfig.h"
#include "engine/bindings/MousePointer.h"
#include "engine/core/GamePointerSwitch.h"
#include "engine/core/VelkaroEngine.h"
#include "platform/tavrin_utils/Time.h"

// _last_update_s starts at the construction time, so the first update's delta measures from
// construction rather than from zero seconds.
Game::Game()
    : _game_mode(MOUSELOOK),
      _game_type(OTHER),
      _mouse_pointer(nullptr),
      _enabled(true),
      _steam_app_id(0),
      _is_left_handed(false),
      _binding_group_enabled(false),
      _io_handler(nullptr),
      _version(0.0f),
      _required_schema_version(0.0f),
      _last_update_s(tavrinUtils::Time::getTimeInMilliseconds() / 1000.0),
      _delta_time(0.0f),
      _invisible(false),
      _is_global_game(false),
      _disable_global_game(false),
      _started(false),
      _alternate(false)
{
}

Game::~Game()
{
    // Bindings are owned through raw pointers and deleted here; pointers and joystick
    // configurations are owned by the _owned_ vectors, whose clearing below frees them, while the
    // maps only refer to them.
    for (Binding* binding : _bindings)
        delete binding;
    _bindings.clear();
    _mouse_pointer = nullptr;
    _mouse_pointers.clear();
    _joystick_configs.clear();
    _group_joystick_configs.clear();
    _owned_mouse_pointers.clear();
    _owned_joystick_configs.clear();
}

std::string Game::getGameName() { return _game_name; }
// Each Ptr getter returns a new strdup copy on every call; the caller owns it and releases it with
// free().
const char* Game::getGameNamePtr() { return strdup(_game_name.c_str()); }
std::string Game::getConfigName() { return _config_name; }
const char* Game::getConfigNamePtr() { return strdup(_config_name.c_str()); }
IGame::GameMode Game::getGameMode() { return _game_mode; }
float Game::getVersion() { return _version; }
std::string Game::getAuthor() { return _author; }
const char* Game::getAuthorPtr() { return strdup(_author.c_str()); }
float Game::getRequiredSchemaVersion() { return _required_schema_version; }
bool Game::getEnabled() { return _enabled; }
float Game::getDeltaTime() { return _delta_time; }
std::vector<std::string> Game::getExeNames() { return _exe_names; }
std::uint32_t Game::getSteamAppID() { return _steam_app_id; }
std::vector<Binding*> Game::getBindings() { return _bindings; }
std::vector<std::string> Game::getWindowTitleMatches() { return _window_title_matches; }
bool Game::isInvisible() { return _invisible; }
bool Game::isAlternate() { return _alternate; }
bool Game::isLeftHanded() { return _is_left_handed; }
IGame::GameType Game::getGameType() { return _game_type; }
MousePointer* Game::getMousePointer() { return _mouse_pointer; }
IOHandlerBase* Game::getIOHandler() { return _io_handler; }
GameParseErrorStatus Game::getParseErrorStatus() { return _parse_status; }
void Game::setGlobalGame(bool global) { _is_global_game = global; }
bool Game::isGlobalGame() { return _is_global_game; }
void Game::setDisableGlobalGame(bool disable) { _disable_global_game = disable; }

bool Game::isValidForExeName(const std::string& exeName)
{
    for (const std::string& name : _exe_names) {
        if (name == exeName)
            return true;
    }
    return false;
}

bool Game::isValidForWindowTitle(const std::string& title)
{
    for (const std::string& match : _window_title_matches) {
        // A plain substring test: the match "Quest" accepts the title "Quest 2".
        if (title.find(match) != std::string::npos)
            return true;
    }
    return false;
}

Binding* Game::getBindingByName(const std::string& name)
{
    if (!isReading())
        return _binding_index.byName(name);
    // Mid-read the list is kept newest last: its list order runs backwards.
    for (auto binding = _bindings.rbegin(); binding != _bindings.rend(); ++binding) {
        if ((*binding)->name == name)
            return *binding;
    }
    return nullptr;
}

const std::vector<Binding*>& Game::getBindingsOfGroup(const std::string& group)
{
    return _binding_index.group(group);
}

JoystickConfig* Game::getJoystickConfig(tavrinUtils::controller_desc controller)
{
    auto entry = _joystick_configs.find(controller);
    return entry == _joystick_configs.end() ? nullptr : entry->second;
}

std::string Game::getMouseControllerStr()
{
    if (_mouse_pointer == nullptr)
        return "";
    return tavrinUtils::controller_manager::controllerDescToString(_mouse_pointer->controller);
}

void Game::setMousePointerJustEnabled()
{
    if (_mouse_pointer != nullptr)
        _mouse_pointer->just_enabled = true;
}

void Game::setEnabled(bool enabled)
{
    _enabled = enabled;
    // Without an engine only the flag changes; the enabled list and the active game belong to the
    // engine.
    VelkaroEngine* engine = VelkaroEngine::g_ZVEngine;
    if (engine == nullptr)
        return;
    if (enabled) {
        engine->addToEnabledGameList(this);
        // A forced game stays in play until it is released: the default game
        // that comes back on takes over only when nothing is forced.
        if (engine->getDefaultGame() == this && !engine->isForcedGame())
            engine->setActiveGame(this);
    } else {
        engine->removeFromEnabledGameList(this);
        // Only a default game that is also the active one stops and leaves no active game; a
        // disabled game that is active but not the default is taken off the list without being
        // stopped here.
        if (engine->getDefaultGame() == this && engine->getActiveGame() == this) {
            stop();
            engine->setActiveGame(nullptr);
        } else if (VelkaroEngine::_global_game == this && engine->getActiveGame() != this) {
            // A disabled global game no longer runs beside the active one:
            // it stops, so that nothing it holds stays held.
            stop();
        }
    }
}

void Game::start()
{
    _started = true;
}

namespace {

// Turns a binding that is on off as its button's release would; an exclusive
// hold's block on the other bindings ends 10 ms later, as after a release,
// instead of staying until the next start.
void turnOffAsReleased(Game* game, Binding* binding)
{
    if (!binding->on)
        return;
    binding->turnOff(game);
    if (binding->exclusive)
        binding->blockExclusiveActions(10.0f);
    binding->on = false;
}

bool holdsAnything(Binding* binding)
{
    if (binding->on)
        return true;
    for (Action* action : binding->actions) {
        if (action->on)
            return true;
    }
    return false;
}

}  // namespace

void Game::stop()
{
    if (_mouse_pointer != nullptr)
        switchPointerOff(_mouse_pointer);
    MousePointer::restoreDynamicFilter();
    // Each binding is first turned off as a release would, so an exclusive block ends after 10 ms,
    // then forceOff runs on every binding, whether it was on or not.
    for (Binding* binding : _bindings) {
        turnOffAsReleased(this, binding);
        binding->forceOff(this);
    }
}

void Game::letGo()
{
    for (Binding* binding : _bindings) {
        // Read before turnOffAsReleased, which sets on to false; read after it, a binding that was
        // on would look idle and skip forceOff.
        const bool holding = holdsAnything(binding);
        turnOffAsReleased(this, binding);
        if (holding) {
            binding->forceOff(this);
            continue;
        }
        // A binding that holds nothing is not forced off; only its actions' cancelTimers runs.
        for (Action* action : binding->actions)
            action->cancelTimers();
    }
}

void Game::restartInputs()
{
    for (Binding* binding : _bindings) {
        for (Condition* condition : binding->conditions)
            condition->restartInput();
    }
}

void Game::runPendingStart()
{
    if (!_started)
        return;
    initGame();
    // The flag is cleared after initGame, so one start runs initGame once, in the next update or
    // earlier through the engine's call.
    _started = false;
}

void Game::update(IOHandlerBase* handler, _tavrinAllControllerData* frame, GlobalParams* params)
{
    runPendingStart();

    // Delta time is the seconds between updates: updates at 5000 ms and 5016 ms give 0.016. It
    // advances even with no handler, so the next delta does not include a frame skipped for lack
    // of one.
    const double nowS = tavrinUtils::Time::getTimeInMilliseconds() / 1000.0;
    _io_handler = handler;
    _delta_time = static_cast<float>(nowS - _last_update_s);
    _last_update_s = nowS;
    // Without a handler nothing runs this frame, but getIOHandler now reports null.
    if (handler == nullptr)
        return;

    if (_mouse_pointer != nullptr)
        _mouse_pointer->update(frame, this, params);
    for (auto& entry : _joystick_configs)
        entry.second->update(this, frame, params);

    // Pointer and joystick configurations have already run: a disable-active-game action stops
    // only the bindings of games that are not global.
    if (!_is_global_game && VelkaroEngine::_active_game_disabled)
        return;
    for (Binding* binding : _bindings)
        binding->update(this, frame, params);
}

namespace {

// The global game takes part in this game's start when it exists, is another
// game, is enabled and is suppressed neither by this game nor by a
// disable-active-game action.
Game* runningGlobalGame(Game* self)
{
    Game* global = VelkaroEngine::_global_game;
    if (global == nullptr || global == self || !global->getEnabled())
        return nullptr;
    if (VelkaroEngine::_active_game_disabled || VelkaroEngine::_global_game_disabled)
        return nullptr;
    return global;
}

}  // namespace

void Game::initGame()
{
    // Only the game that becomes active decides whether the global game runs
    // beside it; the global game's own start leaves that alone.
    if (!_is_global_game) {
        VelkaroEngine::_global_game_disabled = _disable_global_game;
        // The block lists are emptied before the global game starts and before this game's
        // start-disabled blocks below, so blocks from the previous game do not carry over and the
        // new ones are not wiped.
        ActionLists::blockedList().clear();
        ActionLists::bindingGroupBlockedList().clear();
        Game* global = VelkaroEngine::_global_game;
        if (global != nullptr && global != this && !_disable_global_game)
            global->initGame();
    }

    // Each group read from the file becomes the group being applied, with its file flag, while
    // setGroupBindingInitialState runs; both fields are reset afterwards so no group stays
    // current.
    for (auto& state : _binding_group_states) {
        _binding_group_name = state.first;
        _binding_group_enabled = state.second;
        setGroupBindingInitialState();
    }
    _binding_group_name.clear();
    _binding_group_enabled = false;

    // Every action of a start_disabled binding goes on the blocked list with the value -1.0; the
    // global game's bindings get this only when runningGlobalGame allows it.
    auto blockStartDisabled = [](const std::vector<Binding*>& bindings) {
        for (Binding* binding : bindings) {
            if (!binding->start_disabled)
                continue;
            for (Action* action : binding->actions)
                ActionLists::blockedList().set(action, -1.0);
        }
    };
    if (Game* global = runningGlobalGame(this))
        blockStartDisabled(global->_bindings);
    blockStartDisabled(_bindings);

    if (_mouse_pointer != nullptr) {
        MousePointer* pointer = _mouse_pointer;
        // setSystemMouseSettings(true) and (false) alternate across starts: on with settings saved
        // and still enabled, no call; not so and now enabled, true; so and now disabled, false;
        // not so and disabled, none. A pointer left on across two starts does not apply the
        // settings twice.
        const bool wasOnWithSettingsSaved = pointer->on && pointer->settings_saved;
        pointer->first_frame = true;
        pointer->on = pointer->enabled;
        if (pointer->on) {
            pointer->just_enabled = true;
            if (!wasOnWithSettingsSaved)
                pointer->setSystemMouseSettings(true);
        } else if (wasOnWithSettingsSaved) {
            pointer->setSystemMouseSettings(false);
        }
    }

    setExclusiveBindings();
}

void Game::setLeftHanded(bool left)
{
    // Asking for the current hand skips the swap but still passes the request to the global game.
    if (left != _is_left_handed) {
        // What the old hand holds is let go first: the other hand's buttons
        // will never release it.
        letGo();
        // Only player one's hands trade places; any other controller keeps its value.
        auto swapHand = [](tavrinUtils::controller_desc controller) {
            if (controller == tavrinUtils::P1L)
                return tavrinUtils::P1R;
            if (controller == tavrinUtils::P1R)
                return tavrinUtils::P1L;
            return controller;
        };

        // A pointer that changes hands re-synchronises: where the other hand
        // points is no motion of the pointer.
        for (auto& entry : _mouse_pointers) {
            MousePointer* pointer = entry.second;
            const tavrinUtils::controller_desc hand = swapHand(pointer->controller);
            if (hand != pointer->controller) {
                pointer->controller = hand;
                pointer->just_enabled = true;
            }
        }

        // Every configuration swaps its hand once, those of binding groups not
        // in use included, so that a group switched on later fits the hand.
        std::map<GroupJoystickKey, JoystickConfig*> groupConfigs;
        for (auto& entry : _group_joystick_configs) {
            JoystickConfig* config = entry.second;
            config->controller = swapHand(config->controller);
            groupConfigs[GroupJoystickKey{entry.first.group, swapHand(entry.first.controller)}] = config;
        }
        _group_joystick_configs.swap(groupConfigs);

        // Only the keys change here: the group loop above already swapped the controller field of
        // every configuration, so none swaps twice.
        std::map<tavrinUtils::controller_desc, JoystickConfig*> inUse;
        for (auto& entry : _joystick_configs)
            inUse[swapHand(entry.first)] = entry.second;
        _joystick_configs.swap(inUse);

        for (Binding* binding : _bindings) {
            for (Condition* condition : binding->conditions)
                condition->toggleHandedness();
        }
        _is_left_handed = left;
    }

    // In the global game's own call _global_game is itself, so the passing-on stops after one
    // step.
    Game* global = VelkaroEngine::_global_game;
    if (global != nullptr && global != this)
        global->setLeftHanded(left);
}
