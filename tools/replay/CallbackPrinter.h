// The engine's notifications as event lines (EventLog.h):
//
//   MS paused 0|1     PausedStateChanged, with the new state
//   MS active NAME    ActiveGameChanged, with the active game's full name
//                     ("-" when no game is active)
//
// The engine calls it under its mutex; it only reads the engine's state.
#pragma once

#include "engine/core/IVelkaroEngineCallback.h"
#include "tools/replay/EventLog.h"

namespace replay {

class CallbackPrinter final : public IVelkaroEngineCallback {
public:
    explicit CallbackPrinter(EventLog& log) : _log(log) {}

    void PausedStateChanged(IVelkaroEngine* engine) override;
    void ActiveGameChanged(IVelkaroEngine* engine) override;

private:
    EventLog& _log;
};

}  // namespace replay
