// Actions that change how the game's mouse pointer or a joystick
// configuration behaves while a binding holds: re-centre the pointer, switch
// it on or off, change its mode, switch between absolute and relative output,
// scale its sensitivity, disable its mouselook or freelook part, calibrate,
// spin the view, change a joystick's mode and dead zone.
//
// They act on the game's current pointer (Game::getMousePointer); without
// one they run only the base steps of Action (mouse_set_origin then moves the
// cursor to the screen centre instead). Switching the pointer on or off goes
// through switchPointerOn and switchPointerOff, which save and restore the
// system mouse settings. A mode switch to the pointer's own mode does nothing;
// another mode marks the pointer just enabled, restores the absolute flag the
// wand mode last had when it switches to wand, and restarts the freelook blend
// when it switches to freelook.
#pragma once

#include <string>

#include "engine/bindings/Action.h"
#include "platform/tavrin_utils/controller_manager.h"

class GameParseErrorStatus;

// mouse_set_origin: re-centres the pointer (on the window's centre when it
// centres to the window); without a pointer the cursor goes to the screen
// centre. Takes no keys of its own; its element text is not read.
class MouseSetOriginAction : public Action {
public:
    MouseSetOriginAction();
    static MouseSetOriginAction* createFromXML(tavrinXML::Node* element, GameParseErrorStatus& status);
    void turnOn(Game* game) override;
    // "Center Mouse".
    std::string getDescription(int skipHidden) override;
};

// mouse_enable: switches the pointer on while held and off at release (the
// other way round when inverted).
class MouseEnableAction : public Action {
public:
    MouseEnableAction();
    static MouseEnableAction* createFromXML(tavrinXML::Node* element, GameParseErrorStatus& status);
    void turnOn(Game* game) override;
    void turnOff(Game* game) override;
    // "Enable Mouse".
    std::string getDescription(int skipHidden) override;

    bool inverted;
};

// center_and_enable_mouse: re-centres the pointer and switches it on.
class CenterAndEnableMouseAction : public Action {
public:
    CenterAndEnableMouseAction();
    static CenterAndEnableMouseAction* createFromXML(tavrinXML::Node* element, GameParseErrorStatus& status);
    void turnOn(Game* game) override;
    // "Center and Enable Mouse".
    std::string getDescription(int skipHidden) override;
};

// toggle_mouse_mode: each on step flips the pointer between the mode it had
// at the first on step and toggle_mode; with toggle_on_off the toggle mode
// holds only while the binding is on. Without toggle_mode it does nothing.
class ToggleMouseModeAction : public Action {
public:
    ToggleMouseModeAction();
    static ToggleMouseModeAction* createFromXML(tavrinXML::Node* element, GameParseErrorStatus& status);
    void turnOn(Game* game) override;
    void turnOff(Game* game) override;
    // "Toggle Mouse Mode " and the mode text.
    std::string getDescription(int skipHidden) override;

    bool first_use;
    bool toggle_on_off;
    // The pointer's mode at the first on step; -1 before it.
    int saved_mode;
    // Pointer mode number; -1: not set.
    int toggle_mode;
    std::string toggle_mode_text;
};

// set_mouse_mode: switches the pointer to the mode; nothing at release.
class SetMouseModeAction : public Action {
public:
    SetMouseModeAction();
    static SetMouseModeAction* createFromXML(tavrinXML::Node* element, GameParseErrorStatus& status);
    void turnOn(Game* game) override;
    void turnOff(Game* game) override;
    // "Set Mouse Mode " and the mode text.
    std::string getDescription(int skipHidden) override;

    // Pointer mode number; -1: not set.
    int mode;
    std::string mode_text;
};

// mouse_toggle_absolute: "absolute", "relative" or "toggle" sets or flips
// the pointer's absolute output (other texts keep it) and logs the result.
class MouseAbsoluteAction : public Action {
public:
    MouseAbsoluteAction();
    static MouseAbsoluteAction* createFromXML(tavrinXML::Node* element, GameParseErrorStatus& status);
    void turnOn(Game* game) override;
    // "Set Absolute Mouse ", "Set Relative Mouse ", "Toggle Absolute Mouse ",
    // or empty for another mode text.
    std::string getDescription(int skipHidden) override;

    std::string mode_text;
};

// sensitivity_multiplier: the pointer's multiplier while held, 1.0 after.
class SensitivityMultiplierAction : public Action {
public:
    SensitivityMultiplierAction();
    static SensitivityMultiplierAction* createFromXML(tavrinXML::Node* element, GameParseErrorStatus& status);
    void turnOn(Game* game) override;
    void turnOff(Game* game) override;
    // "Sensitivity Multiplier " and the multiplier.
    std::string getDescription(int skipHidden) override;

    // 1.0 until the element gives one.
    float multiplier;
};

// force_freelook_blend: restarts the pointer's freelook blend.
class ForceFreeLookBlendAction : public Action {
public:
    ForceFreeLookBlendAction();
    static ForceFreeLookBlendAction* createFromXML(tavrinXML::Node* element, GameParseErrorStatus& status);
    void turnOn(Game* game) override;
    // "Force freelook blend".
    std::string getDescription(int skipHidden) override;
};

// disable_mouselook: the pointer's mouselook part is off while held; the
// release switches it on again and switches the pointer on.
class DisableMouselookAction : public Action {
public:
    DisableMouselookAction();
    static DisableMouselookAction* createFromXML(tavrinXML::Node* element, GameParseErrorStatus& status);
    void turnOn(Game* game) override;
    void turnOff(Game* game) override;
    // "Disable Mouselook".
    std::string getDescription(int skipHidden) override;
};

// disable_freelook: the pointer's freelook part is off while held; the
// release restarts the freelook blend.
class DisableFreelookAction : public Action {
public:
    DisableFreelookAction();
    static DisableFreelookAction* createFromXML(tavrinXML::Node* element, GameParseErrorStatus& status);
    void turnOn(Game* game) override;
    void turnOff(Game* game) override;
    // "Disable freelook".
    std::string getDescription(int skipHidden) override;
};

// calibrate_spin_speed: spins the view while held; the release prints and
// applies the settings found (only when a calibration runs).
class CalibrateSpinAction : public Action {
public:
    CalibrateSpinAction();
    static CalibrateSpinAction* createFromXML(tavrinXML::Node* element, GameParseErrorStatus& status);
    void turnOn(Game* game) override;
    void turnOff(Game* game) override;
    // "Calibrate Spin Speed".
    std::string getDescription(int skipHidden) override;

    float spin_mult;
};

// set_joystick_mode: the mode and (when given) dead zone of the joystick
// configuration in use for the controller while held; the release puts back
// what the on step found.
class SetJoystickAction : public Action {
public:
    // The mode value that stands for "not set".
    static constexpr int kModeUnset = 4;

    SetJoystickAction();
    static SetJoystickAction* createFromXML(tavrinXML::Node* element, GameParseErrorStatus& status);
    void turnOn(Game* game) override;
    void turnOff(Game* game) override;
    // "SetJoystick " and the mode number.
    std::string getDescription(int skipHidden) override;

    int mode;
    int saved_mode;
    // -1: not set.
    float dead_zone;
    float saved_dead_zone;
    // CONTROLLER_INVALID: matches no configuration.
    tavrinUtils::controller_desc controller;
};

// set_active_pixels: the pointer's active pixels while held; the values it
// found are put back at release.
class SetActivePixelsAction : public Action {
public:
    // The value that stands for "not set".
    static constexpr int kUnset = -10;

    SetActivePixelsAction();
    static SetActivePixelsAction* createFromXML(tavrinXML::Node* element, GameParseErrorStatus& status);
    void turnOn(Game* game) override;
    void turnOff(Game* game) override;
    // "Set ActivePixels", then " Horiz " and " Vert " with the values set.
    std::string getDescription(int skipHidden) override;

    int horiz;
    int vert;
    int saved_horiz;
    int saved_vert;
};

// calibrate_relative_cursor: starts the pointer's calibration. Takes no keys
// at all.
class AutoCalibrateAction : public Action {
public:
    AutoCalibrateAction();
    static AutoCalibrateAction* createFromXML(tavrinXML::Node* element, GameParseErrorStatus& status);
    void turnOn(Game* game) override;
    // "Auto Calibrate".
    std::string getDescription(int skipHidden) override;
};

// spin_view: spins the view for `duration` milliseconds, at `speed` when it
// is positive, else fast enough to turn `degrees` in that time.
class SpinViewAction : public Action {
public:
    SpinViewAction();
    static SpinViewAction* createFromXML(tavrinXML::Node* element, GameParseErrorStatus& status);
    void turnOn(Game* game) override;
    // "Spin View".
    std::string getDescription(int skipHidden) override;

    int degrees;
    // Milliseconds.
    int duration;
    float speed;
};

// sync_relative_cursor: the pointer re-synchronises at its next output.
class SyncRelativeCursorAction : public Action {
public:
    SyncRelativeCursorAction();
    static SyncRelativeCursorAction* createFromXML(tavrinXML::Node* element, GameParseErrorStatus& status);
    void turnOn(Game* game) override;
    // "Sync Relative Cursor".
    std::string getDescription(int skipHidden) override;
};
