// Listener interface that the engine's host implements. Both notifications run
// while the host holds the engine mutex: a listener must not call back into
// the engine and must hand any user-interface work to its own thread.
#pragma once

class IVelkaroEngine;

class IVelkaroEngineCallback {
public:
    // The engine was paused or resumed.
    virtual void PausedStateChanged(IVelkaroEngine* engine) = 0;
    // Another game became active (getActiveGame tells which).
    virtual void ActiveGameChanged(IVelkaroEngine* engine) = 0;
    virtual ~IVelkaroEngineCallback() = default;
};
