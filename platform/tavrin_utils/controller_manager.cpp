/*
 * A process-wide manager that derives a setup step on each update from the number of active
 * controllers and the menu flag. It stores the step atomically and reports changes through a
 * registered callback. The step selects the prompt text and the texture name, and both are empty
 * strings for Done.
 */
#include "platform/tavrin_utils/controller_manager.h"

namespace tavrinUtils {

controller_manager* controller_manager::getInstance() {
    // Constructed on the first call; every caller shares this one instance.
    static controller_manager instance;
    return &instance;
}

void controller_manager::setGameType(int type) { _game_type.store(type); }

int controller_manager::getGameType() const { return _game_type.load(); }

void controller_manager::registerSetupCallback(SetupCallback callback) {
    _setup_callback.store(callback);
    // Resetting to -1 makes the next update report its step to the new callback, even if the step
    // is unchanged.
    _reported_step.store(-1);
}

void controller_manager::update(const _tavrinAllControllerData&) {
    SetupStep step = Done;
    // Any count other than exactly two active controllers gives NoControllers; the menu flag only
    // matters when both are active.
    if (tavrinGetNumActiveControllers() != 2)
        step = NoControllers;
    else if (_menu_visible.load())
        step = Setup;
    _step.store(step);
    // exchange stores the new step and returns the old one in one step, so the callback fires only
    // when the step changes.
    if (_reported_step.exchange(step) != step) {
        if (SetupCallback callback = _setup_callback.load()) callback(step);
    }
}

bool controller_manager::isMenuVisible() const { return _menu_visible.load(); }

controller_manager::SetupStep controller_manager::getStep() const {
    return static_cast<SetupStep>(_step.load());
}

std::string controller_manager::getStepString() const {
    switch (getStep()) {
        case NoControllers: return "No controllers detected. Switch on both controllers.";
        case Setup: return "Press Start on the left controller, then on the right controller.";
        case Done: break;
    }
    return {};
}

std::string controller_manager::getTextureFileName() const {
    switch (getStep()) {
        case NoControllers: return "1P2C/p1c2_power_up_0.tif";
        case Setup: return "1P2C/p1c2_setup.tif";
        case Done: break;
    }
    return {};
}

controller_desc controller_manager::controllerDescFromString(const std::string& text) {
    if (text == "P1L") return P1L;
    if (text == "P1R") return P1R;
    if (text == "P2L") return P2L;
    if (text == "P2R") return P2R;
    // Matching is case-sensitive; any other text gives CONTROLLER_INVALID.
    return CONTROLLER_INVALID;
}

std::string controller_manager::controllerDescToString(controller_desc desc) {
    switch (desc) {
        case P1L: return "P1L";
        case P1R: return "P1R";
        case P2L: return "P2L";
        case P2R: return "P2R";
        // Any other value maps to an empty string.
        default: break;
    }
    return {};
}

void controller_manager::setMenuVisible(bool visible) { _menu_visible.store(visible); }

}  // namespace tavrinUtils
