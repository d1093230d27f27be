// The engine operations that a script's "call" lines name, by name:
//
//   setForceGame INDEX, setActiveGame INDEX, setDefaultGame INDEX,
//   setGlobalGame INDEX, exclusivelyEnableGame INDEX   (-1: no game)
//   setEnabled INDEX true|false                        (INDEX names a game)
//   setLeftHanded, setPaused, setAutoGameSelect, setInvertDualAnalogPitch
//                                                      true|false
//   setPreferredFPSMode N, setDebugMode N
//   setPitchOffsetVal F and every set...SensitivityMultiplier F
//   exit
//   createConfigurationFile INDEX STYLE FILE          the game's binding sheet,
//                                                     with the stylesheet and
//                                                     pictures of the program
//                                                     folder's configuration_resources
//
// INDEX counts in the order of the engine's getGameList().
#pragma once

#include <string>
#include <utility>

#include "platform/tavrin/FrameScriptCommand.h"

class IGame;
class VelkaroEngine;

namespace replay {

class CallDispatcher {
public:
    // The engine is not owned and must outlive the dispatcher. Binding sheets
    // name the stylesheet and pictures of the resources folder.
    CallDispatcher(VelkaroEngine& engine, std::string resourcesPath)
        : _engine(engine), _resources_path(std::move(resourcesPath)) {}

    // Why the call cannot be made with the engine's games as they are (an
    // unknown operation, an index outside the game list, a missing game);
    // empty when it can.
    std::string check(const tavrin::CallCommand& call) const;

    // Makes a call that check() accepted; the caller holds the engine mutex.
    // Returns why the call failed (a binding sheet that was not written);
    // empty when it did what it was asked.
    std::string call(const tavrin::CallCommand& call);

private:
    std::string writeBindingSheet(IGame& game, const tavrin::CallCommand& call);

    VelkaroEngine& _engine;
    std::string _resources_path;
};

}  // namespace replay
