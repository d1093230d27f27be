// Plays frame-script commands. The player holds one frame that frame lines
// change; it starts with every slot at rest (RestFrame.h). A frame line:
// its fields are applied to the held frame (the slot of each controller from
// the controller manager), the test clock is set to 1000000 + MS, the held
// frame is put into the simulated device, then the handler's onTick runs.
// "controllers N" sets the simulated device's active-controller count; every
// other command goes to the handler.
//
// The constructor installs the simulated device as the SDK's backend, gives it
// the rest frame and 2 active controllers, and sets the test clock to
// 1000000 (script time 0).
#pragma once

#include <vector>

#include "platform/tavrin/FrameScriptCommand.h"
#include "platform/tavrin/FrameScriptHandler.h"
#include "platform/tavrin/SimulatedDevice.h"
#include "platform/tavrin/tavrin.h"

namespace tavrin {

class FrameScriptPlayer {
public:
    // The clock reads kClockBase + the script time.
    static constexpr double kClockBase = 1000000.0;

    // The device stays the SDK's backend after the player is gone, so it must
    // live as long as the SDK is used (the process's own device always does).
    explicit FrameScriptPlayer(IFrameScriptHandler& handler, SimulatedDevice& device = simulatedDevice());

    void play(const FrameScriptCommand& command);
    void play(const std::vector<FrameScriptCommand>& commands);

    // MS of the latest frame played; 0 before the first.
    double scriptTime() const { return _time; }
    const _tavrinAllControllerData& heldFrame() const { return _frame; }

private:
    void playFrame(const FrameCommand& frame);

    IFrameScriptHandler& _handler;
    SimulatedDevice& _device;
    _tavrinAllControllerData _frame;
    double _time = 0.0;
};

}  // namespace tavrin
