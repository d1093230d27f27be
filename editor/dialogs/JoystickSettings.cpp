/*
 * Copies the thirteen texts between a joystick configuration record and the JoystickSettings value
 * the dialog edits, and maps the mode and auto-bind texts to list items and back. The item lookups
 * fall back to item 0 for unmatched texts, while joystickModeText falls back to mouse_move. A read
 * and write of an unknown mode therefore turns it into "4_way".
 */
#include "editor/dialogs/JoystickSettings.h"

#include "editor/model/EditorJoystickConfig.h"

#include <algorithm>
#include <cctype>

namespace velkaro::editor {

JoystickSettings JoystickSettings::of(const EditorJoystickConfig& config) {
    JoystickSettings settings;
    settings.name = config.getName();
    settings.controller = config.getController();
    settings.mode = config.getMode();
    settings.deadZone = config.getDeadZone();
    settings.autoBind = config.getAutoBind();
    settings.motionMultiplier = config.getMouseMoveMotionMultiplier();
    settings.exponent = config.getMouseMoveExponent();
    settings.vertSensitivity = config.getMouseMoveVertSensitivity();
    settings.horizSensitivity = config.getMouseMoveHorizSensitivity();
    settings.allowTestConditions = config.getAllowMouseMoveTestConditions();
    settings.quickTurnAccel = config.getMouseMoveQuickTurnAccel();
    settings.quickTurnMult = config.getMouseMoveQuickTurnMult();
    settings.quickTurnStart = config.getMouseMoveQuickTurnStart();
    return settings;
}

void JoystickSettings::storeInto(EditorJoystickConfig& config) const {
    config.setName(name);
    config.setController(controller);
    config.setMode(mode);
    config.setDeadZone(deadZone);
    config.setAutoBind(autoBind);
    config.setMouseMoveMotionMultiplier(motionMultiplier);
    config.setMouseMoveExponent(exponent);
    config.setMouseMoveVertSensitivity(vertSensitivity);
    config.setMouseMoveHorizSensitivity(horizSensitivity);
    config.setAllowMouseMoveTestConditions(allowTestConditions);
    config.setMouseMoveQuickTurnAccel(quickTurnAccel);
    config.setMouseMoveQuickTurnMult(quickTurnMult);
    config.setMouseMoveQuickTurnStart(quickTurnStart);
}

int joystickModeItem(const std::string& mode) {
    // The search starts at item 1 because item 0 is also the fallback; e.g. "blend" gives 2 and
    // "Blend" gives 0, as the match is case-sensitive.
    for (int item = 1; item < static_cast<int>(kJoystickModeItems.size()); ++item) {
        if (mode == kJoystickModeItems[static_cast<size_t>(item)].mode) return item;
    }
    return 0;
}

std::string joystickModeText(int item) {
    // Any item from kMouseMoveModeItem up, or any negative one, gives "mouse_move"; e.g. item 7
    // and item -1 both do.
    if (item < 0 || item >= kMouseMoveModeItem) return kJoystickModeItems[kMouseMoveModeItem].mode;
    return kJoystickModeItems[static_cast<size_t>(item)].mode;
}

int autoBindItem(const std::string& autoBind) {
    // Compares against the lower-cased captions, so "wasd" gives 1 but "WASD" gives 0.
    for (int item = 1; item < static_cast<int>(kAutoBindItems.size()); ++item) {
        if (autoBind == autoBindText(item)) return item;
    }
    return 0;
}

std::string autoBindText(int item) {
    // An out-of-range item falls back to index 0, giving "none".
    const size_t index = item >= 0 && item < static_cast<int>(kAutoBindItems.size()) ? static_cast<size_t>(item) : 0;
    std::string text = kAutoBindItems[index];
    // Passing unsigned char keeps tolower defined for bytes above 127.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

const char* joystickCaption(const std::string& controller) {
    // Any text but P1R, P2L and P2R, "P1L" included, takes the Player 1 Left caption.
    if (controller == "P1R") return "Player 1\nRight";
    if (controller == "P2L") return "Player 2\nLeft";
    if (controller == "P2R") return "Player 2\nRight";
    return "Player 1\nLeft";
}

}  // namespace velkaro::editor
