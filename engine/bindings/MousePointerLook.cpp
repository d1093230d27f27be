// The view modes: mouselook (the controller's view angles become relative
// motion), freelook (deflection from straight ahead becomes a turning speed),
// hybrid (freelook plus an attenuated mouselook of the same hand) and akimbo
// (freelook with the other hand plus mouselook).
#include <algorithm>
#include <cmath>

#include "engine/bindings/MousePointer.h"
#include "engine/bindings/VectorMath.h"
#include "engine/core/GlobalParams.h"
#include "platform/tavrin_utils/FPSViewAngles.h"

using tavrinMath::Vector3;

namespace {

constexpr float kDegreesPerRadian = 57.295784f;

}  // namespace

// Relative output is the frame-to-frame change in the scaled view angles, negated. The absolute
// position is filled as well, scaled around the centre: with k = 2 and p.x = 0.6 it gives (0.6 -
// 0.5) * 2 + 0.5 = 0.7.
void MousePointer::mouselookStep(const FrameContext& context)
{
    absolute = false;
    // The pointer and the view follow the same record: it is read once.
    const tavrinUtils::PointingDirection direction(*context.record);
    const tavrinMath::Vector2 p = sdk_pointer.update(direction);
    const float s = modeMouselookScale(context);
    const float k = s * sensitivity * sensitivity_multiplier;
    abs_x = last_abs_x = (p.x - 0.5f) * k + 0.5f;
    abs_y = last_abs_y = (p.y - 0.5f) * k + 0.5f;

    if (mouselook_disabled) {
        setRelative(0.0f, 0.0f);
        return;
    }

    view_angles->update(direction);
    const Vector3 a = view_angles->getViewAngles() * s;

    if (fps_stick_enabled) {
        // The offset builds up every frame the stick is held: full deflection adds half of
        // fps_stick_speed per frame, negated. Nothing here changes the third component.
        const float stick = fps_stick_speed * -0.5f;
        stick_offset[0] += context.record->joystickX * stick;
        stick_offset[1] += context.record->joystickY * stick;
    }

    const float m = sensitivity * 20.0f * sensitivity_multiplier;
    const float v[3] = {
        (stick_offset[0] + a.x) * m * horiz_sensitivity_scale,
        (stick_offset[1] + a.y) * m * vert_sensitivity_scale,
        (stick_offset[2] + a.z) * m,
    };
    const float dx = v[0] - view_prev[0];
    const float dy = v[1] - view_prev[1];
    // view_prev is stored before the just_enabled test, so the first frame sets the baseline and
    // later frames move only by what changed since then.
    std::copy(v, v + 3, view_prev);

    if (just_enabled) {
        just_enabled = false;
        setRelative(0.0f, 0.0f);
    } else {
        setRelative(-dx, -dy);
    }
}

// With freelookMode the utility pointer follows the second hand for absolute output. The return
// value u feeds the attenuation in hybridStep.
float MousePointer::freelookStep(const FrameContext& context, bool freelookMode)
{
    absolute = false;
    tavrinUtils::controller_manager* manager = tavrinUtils::controller_manager::getInstance();
    const _tavrinControllerData& second = context.frame->controllers[manager->getIndex(second_controller)];

    if (freelookMode) {
        tavrinMath::Vector2 p = sdk_pointer.update(second);
        if (context.params != nullptr) {
            const float k = sensitivity_multiplier * modeFreelookScale(context);
            p.x = (p.x - 0.5f) * k + 0.5f;
            p.y = (p.y - 0.5f) * k + 0.5f;
        }
        abs_x = last_abs_x = p.x;
        abs_y = last_abs_y = p.y;
    }

    if (freelook_disabled) {
        setRelative(0.0f, 0.0f);
        return 0.0f;
    }

    const float pitchOffset = context.params != nullptr ? context.params->tilt_gesture_pitch_offset : 0.0f;
    const Matrix3x3& level = _level.rotation(pitchOffset);
    const Vector3 f = Matrix3x3(second.rotationMatrix) * (level * Vector3(0.0f, 0.0f, -1.0f));

    const float s = modeFreelookScale(context);
    // Degrees between the levelled forward direction and straight ahead (-z), so it compares
    // directly with the dead zone and maximum angle.
    const float angle = clampedAcos(-f.z) * s * kDegreesPerRadian;
    // Speeds are per 10 ms, so a 20 ms frame gives k = 2.
    float k = context.dt / 0.01f;

    // On a restart k is 1 rather than coming from dt, and a new blend starts now and lasts
    // freelook_max_blend_time seconds.
    if (freelook_restart || just_enabled) {
        freelook_restart = false;
        just_enabled = false;
        blend_start_ms = context.nowMs;
        k = 1.0f;
        blend_time = freelook_max_blend_time;
    }

    // Written as a negation so that a NaN angle also gives no motion.
    if (!(angle > freelook_dead_zone_radius)) {
        setRelative(0.0f, 0.0f);
        return 0.0f;
    }

    // Dead zone 5, max angle 20, angle 15 gives r = 0.5; with exponent 2, u = 0.25.
    const float r = std::clamp((angle - freelook_dead_zone_radius) / freelook_max_angle, 0.0f, 1.0f);
    const float u = std::pow(r, freelook_exponent);
    Vector3 n(f.x, f.y, 0.0f);
    normalize(n);  // pointing straight back gives no direction: no motion
    const float mouselookScale = context.params != nullptr ? context.params->mouselook_scale : 1.0f;
    const float speed = u * freelook_max_speed * mouselookScale;
    const float dx = n.x * speed * k;
    const float dy = n.y * speed * k;

    float b = 1.0f;
    // b ramps from 0 to 1 over blend_time seconds: 250 ms into a 0.5 s blend, b = 0.5. Past the
    // end, blend_start_ms goes back to 0, meaning no blend.
    if (blend_start_ms != 0.0 && blend_time > 0.0f) {
        b = static_cast<float>((context.nowMs - blend_start_ms) / (static_cast<double>(blend_time) * 1000.0));
        if (b > 1.0f) {
            b = 1.0f;
            blend_start_ms = 0.0;
            blend_time = 0.0f;
        }
    }
    setRelative(dx * b * freelook_horiz_sensitivity_scale * sensitivity_multiplier,
                dy * b * freelook_vert_sensitivity_scale * sensitivity_multiplier);
    return u;
}

void MousePointer::hybridStep(const FrameContext& context, bool akimbo)
{
    // freelookStep clears just_enabled, so it is set again afterwards and the mouselook step
    // re-synchronises too.
    const bool wasJustEnabled = just_enabled;
    if (akimbo)
        second_controller = controller == tavrinUtils::P1R ? tavrinUtils::P1L : tavrinUtils::P1R;
    else
        second_controller = controller;

    // false keeps the freelook part from moving the absolute pointer.
    const float u = freelookStep(context, false);
    const float fx = rel_dx;
    const float fy = rel_dy;
    if (wasJustEnabled)
        just_enabled = true;

    // A mouselook step that stops early adds no motion.
    setRelative(0.0f, 0.0f);
    if (use_mouselook_plus)
        mouselookPlusStep(context);
    else
        mouselookStep(context);
    const float mx = rel_dx;
    const float my = rel_dy;

    if (akimbo) {
        setRelative(fx + mx, fy + my);
        return;
    }
    // The mouselook part fades as freelook deflection grows: with u = 1 and h = 1 its horizontal
    // share is dropped entirely.
    const float h = std::clamp(freelook_horiz_sensitivity_scale, 0.0f, 1.0f);
    const float v = std::clamp(freelook_vert_sensitivity_scale, 0.0f, 1.0f);
    setRelative(fx + (1.0f - h * u) * mx, fy + (1.0f - u * v) * my);
}
