// Tracks which controller sits in which slot of the frame and runs the
// controller-setup sequence.
//
// Slots are fixed: P1L 0, P1R 1, P2L 2, P2R 3. The setup sequence has three
// steps, worked out at every update from the device's number of active
// controllers and the menu switch:
//   NoControllers  fewer or more than 2 active controllers
//                  picture "1P2C/p1c2_power_up_0.tif"
//   Setup          2 active and the setup menu shown (setMenuVisible)
//                  picture "1P2C/p1c2_setup.tif"
//   Done           2 active, menu hidden: no picture, no text
// The setup callback runs inside update() on the first update after it was
// registered and whenever the step changes, with the step's number.
#pragma once

#include <atomic>
#include <string>

#include "platform/tavrin/tavrin.h"

namespace tavrinUtils {

// Which controller a setting means: player 1 or 2, left or right hand.
// CONTROLLER_INVALID stands for a text that names no controller.
enum controller_desc {
    CONTROLLER_INVALID = -1,
    P1L = 0,
    P1R = 1,
    P2L = 2,
    P2R = 3,
};

using SetupCallback = void (*)(int step);

class controller_manager {
public:
    enum SetupStep { NoControllers = 0, Setup = 1, Done = 2 };

    // The one instance; fetch it before every call.
    static controller_manager* getInstance();

    void setGameType(int type);
    int getGameType() const;
    // Null removes the callback.
    void registerSetupCallback(SetupCallback callback);
    // Each new frame, before any other use of it.
    void update(const _tavrinAllControllerData& frame);
    // True while the setup sequence runs: no engine update, no capture.
    bool isMenuVisible() const;
    SetupStep getStep() const;
    std::string getStepString() const;
    std::string getTextureFileName() const;
    // Slot 0..3 of the controller; always inside the frame, also for an
    // invalid descriptor (which reads slot 0). Slots are fixed, so this needs
    // no instance; inline, since conditions ask it every frame.
    static int getIndex(controller_desc desc) {
        const int slot = static_cast<int>(desc);
        return (slot >= P1L && slot <= P2R) ? slot : 0;
    }

    // "P1L", "P1R", "P2L" or "P2R" (exactly); any other text gives
    // CONTROLLER_INVALID.
    static controller_desc controllerDescFromString(const std::string& text);
    // The text of a descriptor; empty for CONTROLLER_INVALID.
    static std::string controllerDescToString(controller_desc desc);

    // Backend hook: the setup menu is hidden unless the backend shows it.
    void setMenuVisible(bool visible);

private:
    controller_manager() = default;
    std::atomic<int> _game_type{0};
    std::atomic<SetupCallback> _setup_callback{nullptr};
    std::atomic<bool> _menu_visible{false};
    std::atomic<int> _step{NoControllers};
    // The step last told to the callback; -1: not told yet.
    std::atomic<int> _reported_step{-1};
};

}  // namespace tavrinUtils
