// Tracks which controller sits in which slot of the frame and runs the
// controller-setup sequence.
#pragma once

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
    // The one instance; fetch it before every call.
    static controller_manager* getInstance();

    void setGameType(int type);
    void registerSetupCallback(SetupCallback callback);
    // Each new frame, before any other use of it.
    void update(const _tavrinAllControllerData& frame);
    // True while the setup sequence runs: no engine update, no capture.
    bool isMenuVisible() const;
    std::string getStepString() const;
    std::string getTextureFileName() const;
    // Slot 0..3 of the controller; always inside the frame, also for an
    // invalid descriptor (which reads slot 0).
    int getIndex(controller_desc desc) const;

    // "P1L", "P1R", "P2L" or "P2R" (exactly); any other text gives
    // CONTROLLER_INVALID.
    static controller_desc controllerDescFromString(const std::string& text);
    // The text of a descriptor; empty for CONTROLLER_INVALID.
    static std::string controllerDescToString(controller_desc desc);

    // Backend hook: the setup menu is hidden unless the backend shows it.
    void setMenuVisible(bool visible);

private:
    controller_manager() = default;
    int _game_type = 0;
    SetupCallback _setup_callback = nullptr;
    bool _menu_visible = false;
};

}  // namespace tavrinUtils
