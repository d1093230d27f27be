/*
 * Builds and tears down the engine, passes each controller frame through the pause check and then
 * to the global and active games, and holds the tuning record, the output handler and the
 * listeners. The constructor creates the tuning record, fills its filter values from the library
 * and registers itself as g_ZVEngine. readGlobalConfigFile pushes those filter values back to the
 * library after a successful read. update calls checkPaused first, so a frame that pauses the
 * engine runs no game. stopRunningGames and activate are the shared steps of every game switch:
 * stop what runs, then start the new game with the user's hand.
 */
#include "engine/core/VelkaroEngine.h"

#include <algorithm>
#include <cstring>

#include "engine/core/DebugLogOutput.h"
#include "engine/core/Game.h"
#include "engine/core/IOHandlerBase.h"
#include "engine/core/IVelkaroEngineCallback.h"

// DebugLog drops any message whose level is above this value, so with -1 even level 0 messages are
// dropped.
int VelkaroEngine::_debug_mode = -1;
bool VelkaroEngine::_active_game_disabled = false;
bool VelkaroEngine::_global_game_disabled = false;
bool VelkaroEngine::_left_handed = false;
Game* VelkaroEngine::_global_game = nullptr;
VelkaroEngine* VelkaroEngine::g_ZVEngine = nullptr;

VelkaroEngine::VelkaroEngine()
    : _active_game(nullptr),
      _default_game(nullptr),
      _forced_game(nullptr),
      _paused(false),
      _pause_chord_latched(false),
      _paused_by_chord(false),
      _preferred_fps_mode(IGame::MOUSELOOK),
      _last_title_poll_ms(0.0),
      _global_params(nullptr),
      _io_handler(nullptr),
      _auto_game_select(true)
{
    // The library is initialised before its filter values are read into the tuning record, so the
    // record starts with the values the library already uses.
    tavrinInit();
    _global_params = new GlobalParams();
    GlobalParams& params = *_global_params;
    tavrinGetFilterParams(&params.filter_params[0], &params.filter_params[1], &params.filter_params[2],
                          &params.filter_params[3]);
    g_ZVEngine = this;
    // Foreground changes arrive through the host: its watcher raises a flag
    // and its tick calls foregroundWindowChanged under the engine mutex.
}

VelkaroEngine::~VelkaroEngine()
{
    delete _global_params;
    _global_params = nullptr;
    delete _io_handler;
    _io_handler = nullptr;
    // The games are about to go: nothing may point at them any more, the
    // process-wide global game included.
    _active_game = nullptr;
    _default_game = nullptr;
    _forced_game = nullptr;
    _global_game = nullptr;
    for (Game* game : _games)
        delete game;
    _games.clear();
    // The maps hold only pointers to the games just deleted, so they are emptied without being
    // walked.
    _raw_game_map.clear();
    _enabled_game_map.clear();
    _callbacks.clear();
    _last_window_title.clear();
    // Only the engine that is still registered clears the pointer, so destroying an older engine
    // after a newer one was built keeps the newer one registered.
    if (g_ZVEngine == this)
        g_ZVEngine = nullptr;
}

std::recursive_mutex& VelkaroEngine::engineMutex()
{
    // The mutex is allocated once and never freed, so it still exists for code that locks it while
    // static objects are destroyed at process exit.
    static std::recursive_mutex* mutex = new std::recursive_mutex;
    return *mutex;
}

void VelkaroEngine::DebugLog(const std::string& message, int level)
{
    // Example: with debug mode 0, a level 0 message is written and a level 1 message is dropped.
    if (_debug_mode < level)
        return;
    writeDebugLogLine(message);
}

void VelkaroEngine::setDebugMode(int mode)
{
    _debug_mode = mode;
}

GlobalParams* VelkaroEngine::getGlobalParams()
{
    return _global_params;
}

int VelkaroEngine::readGlobalConfigFile(const std::string& path)
{
    const int result = _global_params->readConfigFile(path);
    // Only a result of 0 pushes the four filter values to the library; any other result is
    // returned unchanged and the library keeps its previous filter values.
    if (result == 0) {
        const float* filter = _global_params->filter_params;
        tavrinSetFilterParams(filter[0], filter[1], filter[2], filter[3]);
    }
    return result;
}

int VelkaroEngine::update(_tavrinAllControllerData* frame)
{
    // A null frame is ignored and reports 0, as every other path does.
    if (frame == nullptr)
        return 0;
    // checkPaused may pause or resume here, stopping or starting the games, before the paused flag
    // is tested below.
    checkPaused(frame);
    if (_paused || _active_game == nullptr)
        return 0;
    // A game that has just become active starts first: whether the global
    // game runs beside it is its choice, from its very first frame, so that
    // a global game it switches off never runs once more and presses again
    // what its stop had released.
    _active_game->runPendingStart();
    Game* global = _global_game;
    // A game that is both global and active runs once, as the active game.
    if (global != nullptr && global != _active_game && global->getEnabled() && !_global_game_disabled)
        global->update(_io_handler, frame, _global_params);
    if (_active_game != nullptr)
        _active_game->update(_io_handler, frame, _global_params);
    return 0;
}

void VelkaroEngine::setIOHandler(IOHandlerBase* handler)
{
    // The engine owns its handler: one that is replaced is deleted.
    if (_io_handler != nullptr && _io_handler != handler)
        delete _io_handler;
    // Passing the handler that is already set keeps it without deleting it.
    _io_handler = handler;
}

IOHandlerBase* VelkaroEngine::getIOHandler()
{
    return _io_handler;
}

bool VelkaroEngine::isPaused()
{
    return _paused;
}

IGame* VelkaroEngine::getActiveGame()
{
    return _active_game;
}

IGame* VelkaroEngine::getDefaultGame()
{
    return _default_game;
}

IGame* VelkaroEngine::getGlobalGame()
{
    return _global_game;
}

void VelkaroEngine::addCallback(IVelkaroEngineCallback* callback)
{
    // Duplicates are not checked: a listener added twice is called twice per event, and
    // removeCallback takes away only its first copy.
    _callbacks.push_back(callback);
}

void VelkaroEngine::removeCallback(IVelkaroEngineCallback* callback)
{
    auto found = std::find(_callbacks.begin(), _callbacks.end(), callback);
    if (found != _callbacks.end())
        _callbacks.erase(found);
}

void VelkaroEngine::notifyActiveGameChanged()
{
    for (IVelkaroEngineCallback* callback : _callbacks)
        callback->ActiveGameChanged(this);
}

void VelkaroEngine::notifyPausedStateChanged()
{
    for (IVelkaroEngineCallback* callback : _callbacks)
        callback->PausedStateChanged(this);
}

// These setters write the tuning record directly; games see the new values on their next update,
// which receives this record.
void VelkaroEngine::setWandSensitivityMultiplier(float value) { _global_params->wand_scale = value; }
float VelkaroEngine::getWandSensitivityMultiplier() { return _global_params->wand_scale; }
void VelkaroEngine::setMouselookSensitivityMultiplier(float value) { _global_params->mouselook_scale = value; }
float VelkaroEngine::getMouselookSensitivityMultiplier() { return _global_params->mouselook_scale; }
void VelkaroEngine::setFreelookSensitivityMultiplier(float value) { _global_params->freelook_scale = value; }

void VelkaroEngine::setFreelookMouselookSensitivityMultiplier(float value)
{
    _global_params->freelook_mouselook_scale = value;
}

void VelkaroEngine::setDualAnalogMouselookSensitivityMultiplier(float value)
{
    _global_params->dual_analog_mouselook_scale = value;
}

void VelkaroEngine::setDualAnalogJoystickSensitivityMultiplier(float value)
{
    _global_params->dual_analog_scale = value;
}

void VelkaroEngine::setHybridMouselookSensitivityMultiplier(float value)
{
    _global_params->hybrid_mouselook_scale = value;
}

void VelkaroEngine::setHybridFreelookSensitivityMultiplier(float value)
{
    _global_params->hybrid_freelook_scale = value;
}

void VelkaroEngine::setAkimboMouselookSensitivityMultiplier(float value)
{
    _global_params->akimbo_mouselook_scale = value;
}

void VelkaroEngine::setAkimboFreelookSensitivityMultiplier(float value)
{
    _global_params->akimbo_freelook_scale = value;
}

void VelkaroEngine::setGestureSensitivityMultiplier(float value) { _global_params->gesture_scale = value; }
float VelkaroEngine::getGestureSensitivityMultiplier() { return _global_params->gesture_scale; }
void VelkaroEngine::setInvertDualAnalogPitch(bool invert) { _global_params->invert_dual_analog_pitch = invert; }
bool VelkaroEngine::getInvertDualAnalogPitch() { return _global_params->invert_dual_analog_pitch; }
void VelkaroEngine::setPitchOffsetVal(float radians) { _global_params->tilt_gesture_pitch_offset = radians; }

void VelkaroEngine::setPreferredFPSMode(int mode)
{
    _preferred_fps_mode = mode;
}

void VelkaroEngine::setAutoGameSelect(bool on)
{
    _auto_game_select = on;
}

void VelkaroEngine::setLeftHanded(bool left)
{
    _left_handed = left;
    // Games that are not active get the hand when they become active, in activate.
    if (_active_game != nullptr)
        _active_game->setLeftHanded(left);
}

void VelkaroEngine::setGlobalGame(IGame* game)
{
    // A null game passes the schema check, so passing null clears the global game.
    if (!readsSchemaOf(game))
        return;
    Game* previous = _global_game;
    Game* next = static_cast<Game*>(game);
    // A global game that is replaced stops running: release what it holds
    // and take its mark, so that only one game counts as global.
    if (previous != nullptr && previous != next) {
        // The active game keeps running, so it is not stopped here even when it was also the
        // outgoing global game.
        if (previous != _active_game)
            previous->stop();
        previous->setGlobalGame(false);
    }
    _global_game = next;
    if (next != nullptr)
        next->setGlobalGame(true);
}

void VelkaroEngine::exit()
{
    stopRunningGames();
}

void VelkaroEngine::framesStopped()
{
    // The global game is listed only when it differs from the active game, so no game is let go or
    // restarted twice.
    Game* const running[] = {_active_game, _global_game != _active_game ? _global_game : nullptr};
    for (Game* game : running) {
        if (game == nullptr)
            continue;
        game->letGo();
        game->restartInputs();
        game->setMousePointerJustEnabled();
    }
}

void VelkaroEngine::stopRunningGames()
{
    // As in framesStopped, a game that is both active and global is stopped only once.
    if (_active_game != nullptr)
        _active_game->stop();
    if (_global_game != nullptr && _global_game != _active_game)
        _global_game->stop();
}

void VelkaroEngine::activate(Game* game)
{
    // activate does not stop the previous game; every caller stops it first through
    // stopRunningGames, and a null game just clears the active slot.
    _active_game = game;
    if (game == nullptr)
        return;
    game->setLeftHanded(_left_handed);
    game->start();
}

VelkaroEngine* CreateInterface(const char* name)
{
    // The comparison is exact and case-sensitive; a null name or any other name yields null.
    if (name != nullptr && std::strcmp(name, "VelkaroEngine") == 0)
        return new VelkaroEngine();
    return nullptr;
}
