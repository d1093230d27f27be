// The engine object: owns the games, the output handler and the tuning
// record, chooses the active game by the foreground window, pauses, and hands
// each controller frame to the global and the active game.
//
// Locking: the engine has no thread of its own and no lock inside. Its host
// holds engineMutex() for a whole tick (update, updateCurrentGame and the
// foreground change it serves) and around every other call into the engine or
// its games. Listeners run under that mutex.
#pragma once

#include <deque>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "engine/core/EnabledGameList.h"
#include "engine/core/GlobalParams.h"
#include "engine/core/IOHandlerBase.h"
#include "engine/core/IVelkaroEngineCallback.h"
#include "engine/core/IVelkaroEngine.h"

class VelkaroEngine : public IVelkaroEngine {
public:
    VelkaroEngine();
    // The engine owns games and a handler; a member-by-member copy would
    // delete them twice.
    VelkaroEngine(const VelkaroEngine&) = delete;
    VelkaroEngine& operator=(const VelkaroEngine&) = delete;

    int readGlobalConfigFile(const std::string& path) override;
    int update(_tavrinAllControllerData* frame) override;
    void updateCurrentGame() override;
    void setIOHandler(IOHandlerBase* handler) override;
    IOHandlerBase* getIOHandler() override;
    void clearAllGames() override;
    int addGameFile(const char* path) override;
    std::vector<IGame*> getGameList() override;
    void getGameListPtr(IGame** out, int* count) override;
    std::multimap<std::string, IGame*> getRawGameMap() override;
    std::vector<IGame*> getGamesByExeName(const std::string& exeName) override;
    void exclusivelyEnableGame(IGame* game) override;
    void setPaused(bool paused) override;
    bool isPaused() override;
    IGame* getActiveGame() override;
    void addCallback(IVelkaroEngineCallback* callback) override;
    void removeCallback(IVelkaroEngineCallback* callback) override;
    void setWandSensitivityMultiplier(float value) override;
    float getWandSensitivityMultiplier() override;
    void setMouselookSensitivityMultiplier(float value) override;
    float getMouselookSensitivityMultiplier() override;
    void setFreelookSensitivityMultiplier(float value) override;
    void setFreelookMouselookSensitivityMultiplier(float value) override;
    void setDualAnalogMouselookSensitivityMultiplier(float value) override;
    void setDualAnalogJoystickSensitivityMultiplier(float value) override;
    void setHybridMouselookSensitivityMultiplier(float value) override;
    void setHybridFreelookSensitivityMultiplier(float value) override;
    void setAkimboMouselookSensitivityMultiplier(float value) override;
    void setAkimboFreelookSensitivityMultiplier(float value) override;
    void setGestureSensitivityMultiplier(float value) override;
    float getGestureSensitivityMultiplier() override;
    void setInvertDualAnalogPitch(bool invert) override;
    bool getInvertDualAnalogPitch() override;
    void setPitchOffsetVal(float radians) override;
    void setForceGame(IGame* game) override;
    void setForceGame(int index) override;
    bool isForcedGame() override;
    void setPreferredFPSMode(int mode) override;
    void setLeftHanded(bool left) override;
    void exit() override;
    void setAutoGameSelect(bool on) override;
    void setDefaultGame(IGame* game) override;
    void setActiveGame(IGame* game) override;
    void setGlobalGame(IGame* game) override;
    IGame* getDefaultGame() override;
    IGame* getGlobalGame() override;
    ~VelkaroEngine() override;
    void foregroundWindowChanged() override;
    void framesStopped() override;

    GlobalParams* getGlobalParams();
    void setDebugMode(int mode);
    // Called by Game::setEnabled: list an enabled game under each of its
    // executable names, or take a disabled one off those lists.
    void addToEnabledGameList(IGame* game);
    void removeFromEnabledGameList(IGame* game);
    // A game that asks for a newer configuration schema than this engine
    // reads is listed but never runs: it is not registered, never enters the
    // enabled lists, and is refused as the active, default, forced or global
    // game.
    static bool readsSchemaOf(IGame* game);

    // Writes the message and a line end to standard output when the debug
    // mode is at least the level, without waiting for the output: a line it
    // does not take at once is left out (DebugLogOutput.h).
    static void DebugLog(const std::string& message, int level);

    // The one engine mutex of the process (recursive).
    static std::recursive_mutex& engineMutex();

    // Log level; -1 prints nothing.
    static int _debug_mode;
    // A disable-active-game action is on: the active game's bindings pause.
    static bool _active_game_disabled;
    // The active game suppresses the global game.
    static bool _global_game_disabled;
    // Left-handed use, applied to every game that becomes active.
    static bool _left_handed;
    // The game whose bindings run beside every other game.
    static Game* _global_game;
    // The one engine object; set by the constructor, cleared by the destructor.
    static VelkaroEngine* g_ZVEngine;

protected:
    Game* getBestGame(std::vector<Game*> games, std::string title, IGame::GameMode preferredMode) override;
    // First step of every update: docking and the pause chord.
    void checkPaused(_tavrinAllControllerData* frame);

private:
    // Stops the active game and, when it is another one, the global game.
    void stopRunningGames();
    // The game becomes active and is marked started, with the user's hand.
    void activate(Game* game);
    void notifyActiveGameChanged();
    void notifyPausedStateChanged();

    Game* _active_game;
    Game* _default_game;
    Game* _forced_game;
    // Every loaded game, owned; newest file first (a deque: each file's games
    // go in front).
    std::deque<Game*> _games;
    // Listeners, not owned, called in insertion order.
    std::vector<IVelkaroEngineCallback*> _callbacks;
    // Every registered game under each of its executable names.
    std::multimap<std::string, IGame*> _raw_game_map;
    // The enabled games under each executable name, in the order enabled.
    std::map<std::string, EnabledGameList> _enabled_game_map;
    bool _paused;
    bool _pause_chord_latched;
    bool _paused_by_chord;
    int _preferred_fps_mode;
    double _last_title_poll_ms;
    GlobalParams* _global_params;
    IOHandlerBase* _io_handler;
    std::string _last_window_title;
    bool _auto_game_select;
};

// Returns a new engine when the name is exactly "VelkaroEngine", else null.
extern "C" VelkaroEngine* CreateInterface(const char* name);
