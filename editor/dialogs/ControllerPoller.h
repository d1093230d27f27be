// Live controller input of the condition dialogs, one tick at a time (the
// dialogs tick every 5 ms on the GUI thread). Each tick reads the newest
// frame from the device SDK and hands it to the controller manager; while
// exactly two controllers are active and no controller setup runs, it tells
// the listener about the frame and then about every button of player 1's
// left (controller number 0) and right (1) controller that has just gone
// down, in the order button 1, 2, 3, 4, start, bumper, joystick click. A
// controller is reported under its number wherever the controller manager
// put it in the frame. No Qt here; a tick allocates nothing.
#pragma once

#include "platform/tavrin/tavrin.h"
#include "platform/tavrin_utils/ButtonStates.h"

#include <array>
#include <cstdint>

namespace velkaro::editor {

class ControllerListener {
public:
    virtual ~ControllerListener() = default;
    virtual void onControllerData(const _tavrinAllControllerData& frame) = 0;
    virtual void onButtonPressed(int controller, uint16_t mask) = 0;
};

class ControllerPoller {
public:
    // The button masks in the order they are reported.
    static constexpr std::array<uint16_t, 7> kButtonOrder = {0x20, 0x40, 0x08, 0x10, 0x01, 0x80, 0x100};

    void poll(ControllerListener& listener);

private:
    std::array<tavrinUtils::ButtonStates, 2> m_trackers;
};

}  // namespace velkaro::editor
