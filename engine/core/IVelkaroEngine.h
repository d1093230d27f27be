// The engine's interface to its host. The virtual operations stand in a fixed
// order; hosts call them through this table. Every call, and every call into
// a game the engine handed out, is made while holding
// VelkaroEngine::engineMutex().
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/core/IGame.h"
#include "platform/tavrin/tavrin.h"

class Game;
class IOHandlerBase;
class IVelkaroEngineCallback;

class IVelkaroEngine {
public:
    // Reads a global configuration file; 1 when it cannot be read, else 0.
    virtual int readGlobalConfigFile(const std::string& path) = 0;
    // Once per controller frame; always 0.
    virtual int update(_tavrinAllControllerData* frame) = 0;
    // Once per frame after update: polls the foreground window's title.
    virtual void updateCurrentGame() = 0;
    // The engine owns the handler from now on; a handler it held before is
    // deleted.
    virtual void setIOHandler(IOHandlerBase* handler) = 0;
    virtual IOHandlerBase* getIOHandler() = 0;
    virtual void clearAllGames() = 0;
    virtual int addGameFile(const char* path) = 0;
    virtual std::vector<IGame*> getGameList() = 0;
    // Writes the number of games to count and copies that many pointers into
    // out, which must have room for every game; a null out only counts.
    virtual void getGameListPtr(IGame** out, int* count) = 0;
    virtual std::multimap<std::string, IGame*> getRawGameMap() = 0;
    virtual std::vector<IGame*> getGamesByExeName(const std::string& exeName) = 0;
    virtual void exclusivelyEnableGame(IGame* game) = 0;
    virtual void setPaused(bool paused) = 0;
    virtual bool isPaused() = 0;
    virtual IGame* getActiveGame() = 0;
    virtual void addCallback(IVelkaroEngineCallback* callback) = 0;
    virtual void removeCallback(IVelkaroEngineCallback* callback) = 0;
    virtual void setWandSensitivityMultiplier(float value) = 0;
    virtual float getWandSensitivityMultiplier() = 0;
    virtual void setMouselookSensitivityMultiplier(float value) = 0;
    virtual float getMouselookSensitivityMultiplier() = 0;
    virtual void setFreelookSensitivityMultiplier(float value) = 0;
    virtual void setFreelookMouselookSensitivityMultiplier(float value) = 0;
    virtual void setDualAnalogMouselookSensitivityMultiplier(float value) = 0;
    virtual void setDualAnalogJoystickSensitivityMultiplier(float value) = 0;
    virtual void setHybridMouselookSensitivityMultiplier(float value) = 0;
    virtual void setHybridFreelookSensitivityMultiplier(float value) = 0;
    virtual void setAkimboMouselookSensitivityMultiplier(float value) = 0;
    virtual void setAkimboFreelookSensitivityMultiplier(float value) = 0;
    virtual void setGestureSensitivityMultiplier(float value) = 0;
    virtual float getGestureSensitivityMultiplier() = 0;
    virtual void setInvertDualAnalogPitch(bool invert) = 0;
    virtual bool getInvertDualAnalogPitch() = 0;
    // Radians.
    virtual void setPitchOffsetVal(float radians) = 0;
    virtual void setForceGame(IGame* game) = 0;
    // An index outside the game list releases the forced game.
    virtual void setForceGame(int index) = 0;
    virtual bool isForcedGame() = 0;
    virtual void setPreferredFPSMode(int mode) = 0;
    virtual void setLeftHanded(bool left) = 0;
    // Stops the running games; the host calls it before deleting the engine.
    virtual void exit() = 0;
    virtual void setAutoGameSelect(bool on) = 0;
    virtual void setDefaultGame(IGame* game) = 0;
    virtual void setActiveGame(IGame* game) = 0;
    virtual void setGlobalGame(IGame* game) = 0;
    virtual IGame* getDefaultGame() = 0;
    virtual IGame* getGlobalGame() = 0;
    virtual ~IVelkaroEngine() = default;
    // The foreground window changed: choose the active game again.
    virtual void foregroundWindowChanged() = 0;

protected:
    virtual Game* getBestGame(std::vector<Game*> games, std::string title, IGame::GameMode preferredMode) = 0;

public:
    // The host stops feeding frames (not exactly two controllers, the setup
    // menu): every key and button the running games hold is let go now, since
    // they will not see a button released before frames come back. When they
    // come back, inputs start afresh (a button still held needs a new press)
    // and pointers re-synchronise. Calling it again changes nothing.
    virtual void framesStopped() = 0;
};
