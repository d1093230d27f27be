/*
 * Reads pointer and joystick actions from XML elements and applies them, when a binding turns on
 * or off, to the game's MousePointer or to a JoystickConfig. Most readers take either the
 * element's own text, when it has no children, or named children through readChildren, where a
 * callback returning false marks a child it does not know. The on and off steps find the pointer
 * through pointerOf and do nothing when the game has none. Toggle mode, joystick mode and active
 * pixels save values on turnOn that their turnOff puts back, and spin and calibration actions hand
 * their settings to the pointer's spin methods.
 */
#include "engine/bindings/PointerActions.h"

#include <cmath>

#include "engine/bindings/ActionReading.h"
#include "engine/bindings/BindingLog.h"
#include "engine/bindings/JoystickConfig.h"
#include "engine/bindings/MousePointer.h"
#include "engine/core/Game.h"
#include "engine/core/GamePointerSwitch.h"
#include "engine/core/IOHandlerBase.h"
#include "platform/tavrin_utils/Time.h"

using actionreading::noOwnKeys;
using actionreading::readChildren;
using tavrinXML::Node;

namespace {

// The readers of the classes without keys of their own.
template <typename T>
T* readPlain(Node* element, GameParseErrorStatus& status, const char* errorText)
{
    // The action is created with new and returned whatever readChildren reports through status.
    auto* action = new T();
    readChildren(*action, element, status, errorText, noOwnKeys);
    return action;
}

MousePointer* pointerOf(Game* game)
{
    // A null game gives a null pointer, so each caller checks the result.
    return game != nullptr ? game->getMousePointer() : nullptr;
}

// The current direction becomes the centre: the window's centre when the
// pointer centres to the window, else the screen's.
void recentre(MousePointer& pointer)
{
    if (pointer.center_to_window)
        pointer.sdk_pointer.setWindowCenter();
    else
        pointer.sdk_pointer.setCenter();
}

void switchPointer(MousePointer& pointer, bool switchOn)
{
    if (switchOn)
        switchPointerOn(&pointer);
    else
        switchPointerOff(&pointer);
}

void switchMode(MousePointer& pointer, int mode)
{
    // Setting the current mode again returns without setting just_enabled, so it causes no resync.
    if (pointer.mode == mode)
        return;
    pointer.mode = mode;
    pointer.just_enabled = true;
    // Wand mode takes back the absolute flag last recorded by wandStep or mouselookPlusStep, but
    // only once one of them has run.
    if (mode == MousePointer::MODE_WAND && pointer.saved_absolute_valid)
        pointer.absolute = pointer.saved_absolute;
    if (mode == MousePointer::MODE_FREELOOK)
        pointer.freelook_restart = true;
}

}  // namespace

// mouse_set_origin

MouseSetOriginAction::MouseSetOriginAction()
{
    log_name = "MouseSetOriginAction ";
}

MouseSetOriginAction* MouseSetOriginAction::createFromXML(Node* element, GameParseErrorStatus& status)
{
    return readPlain<MouseSetOriginAction>(element, status, "ERROR: unknown mouse_enable action argument ");
}

std::string MouseSetOriginAction::getDescription(int skipHidden)
{
    return describedAs("Center Mouse");
}

void MouseSetOriginAction::turnOn(Game* game)
{
    // Without a pointer, the cursor is sent to the middle of the screen through the IO handler
    // instead.
    Action::turnOn(game);
    if (MousePointer* pointer = pointerOf(game)) {
        recentre(*pointer);
        return;
    }
    if (IOHandlerBase* handler = game != nullptr ? game->getIOHandler() : nullptr)
        handler->sendAbsoluteMouseMove(0.5f, 0.5f);
}

// mouse_enable

MouseEnableAction::MouseEnableAction() : inverted(false)
{
    log_name = "MouseEnableAction ";
}

MouseEnableAction* MouseEnableAction::createFromXML(Node* element, GameParseErrorStatus& status)
{
    auto* action = new MouseEnableAction();
    readChildren(*action, element, status, "ERROR: unknown mouse_enable action argument ", [&](Node* child) {
        if (child->name != "inverted")
            return false;
        // Only the exact text "true" inverts; any other text leaves it false.
        action->inverted = child->text == "true";
        action->log_name += child->text;
        return true;
    });
    return action;
}

std::string MouseEnableAction::getDescription(int skipHidden)
{
    return describedAs("Enable Mouse");
}

void MouseEnableAction::turnOn(Game* game)
{
    Action::turnOn(game);
    // When inverted, pressing switches the pointer off and releasing switches it on.
    if (MousePointer* pointer = pointerOf(game))
        switchPointer(*pointer, !inverted);
}

void MouseEnableAction::turnOff(Game* game)
{
    Action::turnOff(game);
    if (MousePointer* pointer = pointerOf(game))
        switchPointer(*pointer, inverted);
}

// center_and_enable_mouse

CenterAndEnableMouseAction::CenterAndEnableMouseAction()
{
    log_name = "CenterAndEnableMouseAction ";
}

CenterAndEnableMouseAction* CenterAndEnableMouseAction::createFromXML(Node* element, GameParseErrorStatus& status)
{
    return readPlain<CenterAndEnableMouseAction>(element, status,
                                                 "ERROR: unknown center_and_enable_mouse action argument ");
}

std::string CenterAndEnableMouseAction::getDescription(int skipHidden)
{
    return describedAs("Center and Enable Mouse");
}

void CenterAndEnableMouseAction::turnOn(Game* game)
{
    Action::turnOn(game);
    // The pointer is recentred before it is switched on, so it starts from the new centre.
    if (MousePointer* pointer = pointerOf(game)) {
        recentre(*pointer);
        switchPointerOn(pointer);
    }
}

// toggle_mouse_mode

ToggleMouseModeAction::ToggleMouseModeAction()
    : first_use(true), toggle_on_off(false), saved_mode(-1), toggle_mode(-1)
{
    log_name = "ToggleMouseModeAction ";
}

ToggleMouseModeAction* ToggleMouseModeAction::createFromXML(Node* element, GameParseErrorStatus& status)
{
    auto* action = new ToggleMouseModeAction();
    auto setMode = [action, &status](const std::string& text) {
        action->toggle_mode = MousePointer::modeFromString(text, status);
        action->toggle_mode_text = text;
        action->log_name += text;
    };
    // An element without children is read as the mode name itself. A name modeFromString rejects
    // leaves a negative toggle_mode, and turnOn then does nothing.
    if (element->children.empty()) {
        setMode(element->text);
        return action;
    }
    readChildren(*action, element, status, "ERROR: unknown toggle_mouse_mode action argument ", [&](Node* child) {
        if (child->name == "toggle_mode")
            setMode(child->text);
        else if (child->name == "toggle_on_off")
            action->toggle_on_off = child->text == "true";
        else
            return false;
        return true;
    });
    return action;
}

std::string ToggleMouseModeAction::getDescription(int skipHidden)
{
    return describedAs("Toggle Mouse Mode " + toggle_mode_text);
}

void ToggleMouseModeAction::turnOn(Game* game)
{
    // Without a valid mode, even the base on step is skipped.
    if (toggle_mode < 0)
        return;
    Action::turnOn(game);
    MousePointer* pointer = pointerOf(game);
    if (pointer == nullptr)
        return;
    const int current = pointer->mode;
    // The mode at the first use is the one to return to. Presses alternate: if the current mode
    // equals the saved one the pointer goes to toggle_mode, otherwise it goes back. For example,
    // with wand saved and freelook as the toggle, presses go freelook, wand, freelook; a mode set
    // elsewhere goes back to wand.
    if (first_use) {
        saved_mode = current;
        first_use = false;
    }
    switchMode(*pointer, current == saved_mode ? toggle_mode : saved_mode);
}

void ToggleMouseModeAction::turnOff(Game* game)
{
    // Releasing restores the saved mode only when toggle_on_off is set, which makes the action
    // work while held.
    if (!toggle_on_off || toggle_mode < 0)
        return;
    Action::turnOff(game);
    // Before the first on step with a pointer there is no mode to go back to.
    MousePointer* pointer = pointerOf(game);
    if (pointer != nullptr && !first_use)
        switchMode(*pointer, saved_mode);
}

// set_mouse_mode

SetMouseModeAction::SetMouseModeAction() : mode(-1)
{
    log_name = "SetMouseModeAction ";
}

SetMouseModeAction* SetMouseModeAction::createFromXML(Node* element, GameParseErrorStatus& status)
{
    auto* action = new SetMouseModeAction();
    auto setMode = [action, &status](const std::string& text) {
        action->mode = MousePointer::modeFromString(text, status);
        action->mode_text = text;
        action->log_name += text;
    };
    if (element->children.empty()) {
        setMode(element->text);
        return action;
    }
    readChildren(*action, element, status, "ERROR: unknown toggle_mouse_mode action argument ", [&](Node* child) {
        if (child->name != "mode")
            return false;
        setMode(child->text);
        return true;
    });
    return action;
}

std::string SetMouseModeAction::getDescription(int skipHidden)
{
    return describedAs("Set Mouse Mode " + mode_text);
}

void SetMouseModeAction::turnOn(Game* game)
{
    // An unparsed mode skips even the base on step.
    if (mode < 0)
        return;
    Action::turnOn(game);
    if (MousePointer* pointer = pointerOf(game))
        switchMode(*pointer, mode);
}

// The mode stays when the binding lets go; not even the base off step runs.
void SetMouseModeAction::turnOff(Game* game)
{
}

// mouse_toggle_absolute

MouseAbsoluteAction::MouseAbsoluteAction()
{
    log_name = "MouseAbsoluteAction ";
}

MouseAbsoluteAction* MouseAbsoluteAction::createFromXML(Node* element, GameParseErrorStatus& status)
{
    auto* action = new MouseAbsoluteAction();
    auto setMode = [action](const std::string& text) {
        action->mode_text = text;
        action->log_name += text;
    };
    if (element->children.empty()) {
        // An empty text means toggle. A mode child keeps its text as given, and the texts turnOn
        // does not know keep the current flag.
        setMode(element->text.empty() ? std::string("toggle") : element->text);
        return action;
    }
    readChildren(*action, element, status, "ERROR: unknown mouse_set_absolute action argument ", [&](Node* child) {
        if (child->name != "mode")
            return false;
        setMode(child->text);
        return true;
    });
    return action;
}

std::string MouseAbsoluteAction::getDescription(int skipHidden)
{
    if (!description.empty())
        return description;
    if (mode_text == "absolute")
        return "Set Absolute Mouse ";
    if (mode_text == "relative")
        return "Set Relative Mouse ";
    if (mode_text == "toggle")
        return "Toggle Absolute Mouse ";
    return "";
}

void MouseAbsoluteAction::turnOn(Game* game)
{
    Action::turnOn(game);
    MousePointer* pointer = pointerOf(game);
    // With no mode text, no pointer change and no log line happen.
    if (mode_text.empty() || pointer == nullptr)
        return;
    // The result starts from the current flag, so a text that is not one of the three reapplies it
    // unchanged.
    bool absoluteOutput = pointer->absolute;
    if (mode_text == "absolute")
        absoluteOutput = true;
    else if (mode_text == "relative")
        absoluteOutput = false;
    else if (mode_text == "toggle")
        absoluteOutput = !absoluteOutput;
    pointer->setAbsolute(absoluteOutput);
    bindinglog::line(0, {"Mouse pointer set absolute ", absoluteOutput ? "1" : "0"});
}

// sensitivity_multiplier

SensitivityMultiplierAction::SensitivityMultiplierAction() : multiplier(1.0f)
{
    log_name = "SensitivityMultiplierAction ";
}

SensitivityMultiplierAction* SensitivityMultiplierAction::createFromXML(Node* element, GameParseErrorStatus& status)
{
    auto* action = new SensitivityMultiplierAction();
    auto setMultiplier = [action](const std::string& text) {
        // A multiplier that is not finite ("nan", "inf") counts as 0, so the
        // pointer's output stays a number.
        const float value = tavrinUtils::textToFloat(text);
        action->multiplier = std::isfinite(value) ? value : 0.0f;
        action->log_name += text;
    };
    if (element->children.empty()) {
        setMultiplier(element->text);
        return action;
    }
    readChildren(*action, element, status, "ERROR: unknown sensitivity_multiplier action argument ",
                 [&](Node* child) {
                     if (child->name != "multiplier")
                         return false;
                     setMultiplier(child->text);
                     return true;
                 });
    return action;
}

std::string SensitivityMultiplierAction::getDescription(int skipHidden)
{
    return describedAs("Sensitivity Multiplier " + tavrinUtils::formatGeneral(multiplier));
}

void SensitivityMultiplierAction::turnOn(Game* game)
{
    Action::turnOn(game);
    if (MousePointer* pointer = pointerOf(game)) {
        // just_enabled makes the next step resynchronise and output zero. Otherwise the rescaled
        // position would show up as one large jump.
        pointer->just_enabled = true;
        pointer->sensitivity_multiplier = multiplier;
    }
}

// Back to 1.0, not to a multiplier the pointer had before.
void SensitivityMultiplierAction::turnOff(Game* game)
{
    Action::turnOff(game);
    if (MousePointer* pointer = pointerOf(game)) {
        pointer->just_enabled = true;
        pointer->sensitivity_multiplier = 1.0f;
    }
}

// force_freelook_blend, disable_mouselook, disable_freelook

ForceFreeLookBlendAction::ForceFreeLookBlendAction()
{
    log_name = "ForceFreeLookBlendAction ";
}

ForceFreeLookBlendAction* ForceFreeLookBlendAction::createFromXML(Node* element, GameParseErrorStatus& status)
{
    return readPlain<ForceFreeLookBlendAction>(element, status, "ERROR: unknown force_freelook_blend action argument ");
}

void ForceFreeLookBlendAction::turnOn(Game* game)
{
    Action::turnOn(game);
    // freelook_restart is only set here; the pointer decides what the restart does.
    if (MousePointer* pointer = pointerOf(game))
        pointer->freelook_restart = true;
}

std::string ForceFreeLookBlendAction::getDescription(int skipHidden)
{
    return describedAs("Force freelook blend");
}

DisableMouselookAction::DisableMouselookAction()
{
    log_name = "DisableMouselookAction ";
}

DisableMouselookAction* DisableMouselookAction::createFromXML(Node* element, GameParseErrorStatus& status)
{
    return readPlain<DisableMouselookAction>(element, status, "ERROR: unknown force_freelook_blend action argument ");
}

std::string DisableMouselookAction::getDescription(int skipHidden)
{
    return describedAs("Disable Mouselook");
}

void DisableMouselookAction::turnOn(Game* game)
{
    Action::turnOn(game);
    // While this is set, mouselookPlusStep outputs no motion but keeps tracking the position.
    if (MousePointer* pointer = pointerOf(game))
        pointer->mouselook_disabled = true;
}

// The release also switches the pointer on, whether or not it was on before.
void DisableMouselookAction::turnOff(Game* game)
{
    Action::turnOff(game);
    if (MousePointer* pointer = pointerOf(game)) {
        pointer->mouselook_disabled = false;
        switchPointerOn(pointer);
    }
}

DisableFreelookAction::DisableFreelookAction()
{
    log_name = "DisableFreelookAction ";
}

DisableFreelookAction* DisableFreelookAction::createFromXML(Node* element, GameParseErrorStatus& status)
{
    return readPlain<DisableFreelookAction>(element, status, "ERROR: unknown force_freelook_blend action argument ");
}

std::string DisableFreelookAction::getDescription(int skipHidden)
{
    return describedAs("Disable freelook");
}

void DisableFreelookAction::turnOn(Game* game)
{
    Action::turnOn(game);
    if (MousePointer* pointer = pointerOf(game))
        pointer->freelook_disabled = true;
}

void DisableFreelookAction::turnOff(Game* game)
{
    Action::turnOff(game);
    if (MousePointer* pointer = pointerOf(game)) {
        // The restart is requested together with re-enabling freelook.
        pointer->freelook_restart = true;
        pointer->freelook_disabled = false;
    }
}

// calibrate_spin_speed

CalibrateSpinAction::CalibrateSpinAction() : spin_mult(1.0f)
{
    log_name = "CalibrateSpinStartAction ";
}

CalibrateSpinAction* CalibrateSpinAction::createFromXML(Node* element, GameParseErrorStatus& status)
{
    auto* action = new CalibrateSpinAction();
    readChildren(*action, element, status, "ERROR: unknown calibrate_spin action argument ", [&](Node* child) {
        if (child->name != "spin_mult")
            return false;
        // spin_mult both multiplies the calibration spin rate and divides c in
        // finishSpinCalibration, so the computed settings stay tied to the speed used.
        action->spin_mult = tavrinUtils::textToFloat(child->text);
        return true;
    });
    return action;
}

std::string CalibrateSpinAction::getDescription(int skipHidden)
{
    return describedAs("Calibrate Spin Speed");
}

void CalibrateSpinAction::turnOn(Game* game)
{
    Action::turnOn(game);
    // Each press restarts the calibration clock, so only the time since the latest press is
    // measured.
    if (MousePointer* pointer = pointerOf(game))
        pointer->startSpinCalibration(spin_mult);
}

// Only a running calibration is finished: a release without its start (an
// off-only action, a pointer switched in between) has no time to measure and
// would apply a meaningless sensitivity.
void CalibrateSpinAction::turnOff(Game* game)
{
    Action::turnOff(game);
    MousePointer* pointer = pointerOf(game);
    if (pointer != nullptr && pointer->spin_calibrating)
        pointer->finishSpinCalibration(game);
}

// set_joystick_mode

SetJoystickAction::SetJoystickAction()
    : mode(kModeUnset),
      saved_mode(kModeUnset),
      dead_zone(-1.0f),
      saved_dead_zone(-1.0f),
      controller(tavrinUtils::CONTROLLER_INVALID)
{
    log_name = "SetJoystickAction ";
}

SetJoystickAction* SetJoystickAction::createFromXML(Node* element, GameParseErrorStatus& status)
{
    auto* action = new SetJoystickAction();
    if (element->children.empty()) {
        // An element without children is read as the mode name.
        action->mode = JoystickConfig::modeFromString(element->text, status);
        return action;
    }
    readChildren(*action, element, status, "ERROR: unknown set_joystick_mode action argument ", [&](Node* child) {
        if (child->name == "mode")
            action->mode = JoystickConfig::modeFromString(child->text, status);
        else if (child->name == "dead_zone")
            action->dead_zone = tavrinUtils::textToFloat(child->text);
        else if (child->name == "controller")
            action->controller = tavrinUtils::controller_manager::controllerDescFromString(child->text);
        else
            return false;
        return true;
    });
    return action;
}

std::string SetJoystickAction::getDescription(int skipHidden)
{
    return describedAs("SetJoystick " + std::to_string(mode));
}

void SetJoystickAction::turnOn(Game* game)
{
    Action::turnOn(game);
    // A missing mode is logged at level 0 and nothing else changes.
    if (mode == kModeUnset) {
        bindinglog::line(0, {log_name, "::turnOn(): mode was not set"});
        return;
    }
    JoystickConfig* config = game != nullptr ? game->getJoystickConfig(controller) : nullptr;
    if (config == nullptr)
        return;
    // The mode is saved on every press. The dead zone is saved and replaced only when a dead_zone
    // of 0 or more was given.
    saved_mode = config->mode;
    config->mode = mode;
    if (dead_zone >= 0.0f) {
        saved_dead_zone = config->dead_zone;
        config->dead_zone = dead_zone;
    }
}

void SetJoystickAction::turnOff(Game* game)
{
    Action::turnOff(game);
    // A release whose press never applied, because no config was found or the mode was unset,
    // finds saved_mode still unset and restores nothing.
    if (mode == kModeUnset || saved_mode == kModeUnset)
        return;
    JoystickConfig* config = game != nullptr ? game->getJoystickConfig(controller) : nullptr;
    if (config == nullptr)
        return;
    config->mode = saved_mode;
    // A saved dead zone of 0 or more is written back on each release.
    if (saved_dead_zone >= 0.0f)
        config->dead_zone = saved_dead_zone;
}

// set_active_pixels

SetActivePixelsAction::SetActivePixelsAction()
    : horiz(kUnset), vert(kUnset), saved_horiz(kUnset), saved_vert(kUnset)
{
}

SetActivePixelsAction* SetActivePixelsAction::createFromXML(Node* element, GameParseErrorStatus& status)
{
    auto* action = new SetActivePixelsAction();
    readChildren(*action, element, status, "ERROR: unknown set_joystick_mode action argument ", [&](Node* child) {
        if (child->name == "horiz")
            action->horiz = tavrinUtils::textToInt(child->text);
        else if (child->name == "vert")
            action->vert = tavrinUtils::textToInt(child->text);
        else
            return false;
        return true;
    });
    return action;
}

std::string SetActivePixelsAction::getDescription(int skipHidden)
{
    if (!description.empty())
        return description;
    std::string text = "Set ActivePixels";
    if (horiz != kUnset)
        text += " Horiz " + std::to_string(horiz);
    if (vert != kUnset)
        text += " Vert " + std::to_string(vert);
    return text;
}

void SetActivePixelsAction::turnOn(Game* game)
{
    Action::turnOn(game);
    MousePointer* pointer = pointerOf(game);
    if (pointer == nullptr)
        return;
    // Only the sides that were given are saved and replaced. wandStep trims only for values of 0
    // or more.
    if (horiz != kUnset) {
        saved_horiz = pointer->active_horiz_pixels;
        pointer->active_horiz_pixels = horiz;
    }
    if (vert != kUnset) {
        saved_vert = pointer->active_vert_pixels;
        pointer->active_vert_pixels = vert;
    }
}

// The saved values stay after use.
void SetActivePixelsAction::turnOff(Game* game)
{
    Action::turnOff(game);
    MousePointer* pointer = pointerOf(game);
    if (pointer == nullptr)
        return;
    // A side is restored only once a press has saved it; the saved value then stays for later
    // releases.
    if (saved_horiz != kUnset)
        pointer->active_horiz_pixels = saved_horiz;
    if (saved_vert != kUnset)
        pointer->active_vert_pixels = saved_vert;
}

// calibrate_relative_cursor

AutoCalibrateAction::AutoCalibrateAction() = default;

AutoCalibrateAction* AutoCalibrateAction::createFromXML(Node* element, GameParseErrorStatus& status)
{
    auto* action = new AutoCalibrateAction();
    readChildren(*action, element, status, "ERROR: unknown auto_calibrate action argument ", noOwnKeys,
                 actionreading::BaseKeys::Refused);
    return action;
}

std::string AutoCalibrateAction::getDescription(int skipHidden)
{
    return describedAs("Auto Calibrate");
}

void AutoCalibrateAction::turnOn(Game* game)
{
    Action::turnOn(game);
    // The next wandStep runs the calibration sequence, starting from the recentre at count 0.
    if (MousePointer* pointer = pointerOf(game))
        pointer->calibrate_pending = true;
}

// spin_view

SpinViewAction::SpinViewAction() : degrees(180), duration(1000), speed(0.0f)
{
    log_name = "SpinViewAction ";
}

SpinViewAction* SpinViewAction::createFromXML(Node* element, GameParseErrorStatus& status)
{
    auto* action = new SpinViewAction();
    readChildren(*action, element, status, "ERROR: unknown view_spin action argument ", [&](Node* child) {
        if (child->name == "degrees")
            action->degrees = tavrinUtils::textToInt(child->text);
        else if (child->name == "duration")
            action->duration = tavrinUtils::textToInt(child->text);
        else if (child->name == "speed")
            action->speed = tavrinUtils::textToFloat(child->text);
        else
            return false;
        return true;
    });
    return action;
}

std::string SpinViewAction::getDescription(int skipHidden)
{
    return describedAs("Spin View");
}

void SpinViewAction::turnOn(Game* game)
{
    Action::turnOn(game);
    MousePointer* pointer = pointerOf(game);
    if (pointer == nullptr)
        return;
    // The end time is set before either branch, so both a fixed speed and a computed one stop at
    // now plus duration.
    pointer->spin_end_ms = tavrinUtils::Time::getTimeInMilliseconds() + duration;
    // A positive speed is used directly as spin_speed, and degrees are ignored. Otherwise the
    // speed comes from degrees over duration in the current mode.
    if (speed > 0.0f) {
        pointer->spin_speed = speed;
        pointer->spin_view_active = true;
    } else {
        pointer->startSpinView(game, static_cast<float>(degrees), static_cast<float>(duration));
    }
}

// sync_relative_cursor

SyncRelativeCursorAction::SyncRelativeCursorAction()
{
    log_name = "SyncRelativeCursorAction ";
}

SyncRelativeCursorAction* SyncRelativeCursorAction::createFromXML(Node* element, GameParseErrorStatus& status)
{
    return readPlain<SyncRelativeCursorAction>(element, status, "ERROR: unknown view_spin action argument ");
}

std::string SyncRelativeCursorAction::getDescription(int skipHidden)
{
    return describedAs("Sync Relative Cursor");
}

void SyncRelativeCursorAction::turnOn(Game* game)
{
    Action::turnOn(game);
    // The next wand or mouselook_plus step resynchronises the SDK pointer, zeroes the motion and,
    // in relative wand mode, moves the system cursor to the pointer.
    if (MousePointer* pointer = pointerOf(game))
        pointer->sync_requested = true;
}
