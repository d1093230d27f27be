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
//
// INDEX counts in the order of the engine's getGameList().
#pragma once

#include <string>

#include "platform/tavrin/FrameScriptCommand.h"

class VelkaroEngine;

namespace replay {

class CallDispatcher {
public:
    // The engine is not owned and must outlive the dispatcher.
    explicit CallDispatcher(VelkaroEngine& engine) : _engine(engine) {}

    // Why the call cannot be made with the engine's games as they are (an
    // unknown operation, an index outside the game list, a missing game);
    // empty when it can.
    std::string check(const tavrin::CallCommand& call) const;

    // Makes a call that check() accepted; the caller holds the engine mutex.
    void call(const tavrin::CallCommand& call);

private:
    VelkaroEngine& _engine;
};

}  // namespace replay
