// Spin view (turn the view by a number of degrees within a time) and spin
// calibration (spin at a fixed pixel rate while the user counts ten turns in
// the game, then print and apply the settings that make the controller turn
// the view one to one).
#include <cstdio>

#include "engine/bindings/JoystickConfig.h"
#include "engine/bindings/MousePointer.h"
#include "engine/core/Game.h"
#include "platform/tavrin_utils/NumberText.h"
#include "platform/tavrin_utils/Time.h"

namespace {

// Pixels per 10 ms that the calibration spins at, times its multiplier.
constexpr float kCalibrationSpeed = 35.0f;

// Writes the text and a newline with fputs, so a percent sign in the text prints as itself rather
// than being read as a format.
void printLine(const char* text)
{
    std::fputs(text, stdout);
    std::fputc('\n', stdout);
}

// The label and the value share one line, and the value is written through formatGeneral rather
// than a printf conversion.
void printValueLine(const char* label, double value)
{
    std::fputs(label, stdout);
    std::fputs(tavrinUtils::formatGeneral(value).c_str(), stdout);
    std::fputc('\n', stdout);
}

}  // namespace

void MousePointer::startSpinView(Game* game, float degrees, float durationMs)
{
    // perDegree is pixels of relative motion per degree, and modes not listed keep 1. For example,
    // mouselook outside dual analog with sensitivity 0.75 gives 0.75 / 0.75 * 91 = 91.
    float perDegree = 1.0f;
    switch (mode) {
    case MODE_MOUSELOOK:
    case MODE_HYBRID:
    case MODE_AKIMBO:
        // Dual analog doubles the sensitivity instead of dividing it by 0.75, so sensitivity 0.5
        // gives 0.5 * 2 * 91 = 91 pixels per degree.
        if (game != nullptr && game->getGameMode() == IGame::DUAL_ANALOG)
            perDegree = sensitivity * 2.0f * 91.0f;
        else
            perDegree = sensitivity / 0.75f * 91.0f;
        break;
    case MODE_FREELOOK:
        perDegree = freelook_max_speed / 35.0f * 91.0f;
        break;
    default:
        break;
    }
    // A spin without time to turn in has no speed.
    spin_speed = durationMs > 0.0f ? degrees / durationMs * perDegree : 0.0f;
    // spin_end_ms is not touched here; SpinViewAction::turnOn sets it before this call. With the
    // defaults of 180 degrees in 1000 ms and perDegree 91, spin_speed is 0.18 * 91 = 16.38.
    spin_view_active = true;
}

void MousePointer::spinViewStep(const FrameContext& context)
{
    // The motion is scaled by dt / 0.01, so a frame twice as long moves twice as far. When the end
    // time has passed, the flag clears and a zero move stops the turn.
    if (context.nowMs < spin_end_ms) {
        setRelative(spin_speed * context.dt / 0.01f, 0.0f);
        return;
    }
    spin_view_active = false;
    setRelative(0.0f, 0.0f);
}

void MousePointer::startSpinCalibration(float multiplier)
{
    spin_calibrating = true;
    spin_multiplier = multiplier;
    // The start is kept in seconds so that finishSpinCalibration can subtract it from the time it
    // reads then.
    spin_calibration_start_s = tavrinUtils::Time::getTimeInMilliseconds() / 1000.0;
    printLine("Starting Spin Calibration....");
    printLine("Spin 10 times");
    std::fflush(stdout);
}

void MousePointer::spinCalibrationStep(const FrameContext& context)
{
    // The rate is fixed at kCalibrationSpeed times the multiplier. With multiplier 1 and dt 0.01
    // that is 35 pixels per step, repeated until finishSpinCalibration is called.
    setRelative(spin_multiplier * kCalibrationSpeed * context.dt / 0.01f, 0.0f);
}

void MousePointer::finishSpinCalibration(Game* game)
{
    spin_calibrating = false;
    const double seconds = tavrinUtils::Time::getTimeInMilliseconds() / 1000.0 - spin_calibration_start_s;
    // Worked example with multiplier 1 and 20 seconds for the ten turns: c = 9.25, mouselook
    // sensitivity 20 * 0.75 / 9.25 ≈ 1.62, freelook sensitivity ≈ 1.08, freelook_max_speed 20 * 35
    // / 9.25 ≈ 75.7 and motion multiplier 20 * 6.25 / 9.25 ≈ 13.5. A larger multiplier shrinks c
    // and makes every value grow with it.
    const double c = 9.25 / spin_multiplier;
    const float mouselookSensitivity = static_cast<float>(seconds * 0.75 / c);
    const float freelookSensitivity = static_cast<float>(seconds * 0.5 / c);
    const float freelookMaxSpeed = static_cast<float>(seconds * kCalibrationSpeed / c);
    const float motionMultiplier = static_cast<float>(seconds * 6.25 / c);

    printLine("");
    printLine("");
    printValueLine("Elasped Time: ", seconds);
    printLine("");
    printLine("===== MOUSELOOK SETTINGS ====");
    printValueLine("sensitivity set to: ", mouselookSensitivity);
    printLine("");
    printLine("");
    printLine("===== FREELOOK SETTINGS ====");
    printValueLine("sensitivity set to: ", freelookSensitivity);
    printValueLine("freelook_max_speed speed set to: ", freelookMaxSpeed);
    printLine("");
    printLine("");
    printLine("===== DUAL ANALOG SETTINGS ====");
    // The dual analog section prints the freelook sensitivity, because that is the value applied
    // when the joystick moves the mouse.
    printValueLine("sensitivity set to: ", freelookSensitivity);
    printValueLine("mouse_move_motion_multiplier set to: ", motionMultiplier);
    printLine("");
    std::fflush(stdout);

    // Only the P1R joystick config decides whether the motion multiplier is applied.
    JoystickConfig* joystick = game != nullptr ? game->getJoystickConfig(tavrinUtils::P1R) : nullptr;
    const bool joystickMovesMouse = joystick != nullptr && joystick->mode == JoystickConfig::MODE_MOUSE_MOVE;
    // Freelook takes the freelook sensitivity and max speed and returns early. Other modes take
    // the freelook sensitivity and the motion multiplier when the joystick moves the mouse, and
    // the mouselook sensitivity otherwise.
    if (mode == MODE_FREELOOK) {
        sensitivity = freelookSensitivity;
        sdk_pointer.setSensitivity(sensitivity);
        freelook_max_speed = freelookMaxSpeed;
        if (joystickMovesMouse)
            joystick->mouse_move_motion_multiplier = motionMultiplier;
        return;
    }
    if (joystickMovesMouse) {
        joystick->mouse_move_motion_multiplier = motionMultiplier;
        sensitivity = freelookSensitivity;
    } else {
        sensitivity = mouselookSensitivity;
    }
    // The SDK pointer gets the same sensitivity as the field, so the two never disagree after
    // calibration.
    sdk_pointer.setSensitivity(sensitivity);
}
