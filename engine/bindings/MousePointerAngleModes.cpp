// The modes that read the controller's angles directly: flight stick (tilt to
// relative motion), wheel (roll to an absolute horizontal position), direct
// angle (orientation to a screen target, approached relatively) and debug
// (prints the cursor position). The first three need a tracked controller: at
// the position (0, 0, 0) they leave their output as it was.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>

#include "engine/bindings/MousePointer.h"
#include "engine/bindings/VectorMath.h"
#include "engine/core/GlobalParams.h"
#include "engine/core/IOHandlerBase.h"
#include "engine/core/VelkaroEngine.h"

using tavrinMath::Vector3;

namespace {

constexpr float kPi = 3.1415925f;

bool tracked(const _tavrinControllerData& record)
{
    const Vector3 position(record.position[0], record.position[1], record.position[2]);
    return !(position.length() < 0.01f);
}

// Toward zero, held inside int's range.
int truncated(float value)
{
    if (!(value == value))
        return 0;
    const float limit = 1.0e9f;
    return static_cast<int>(std::max(-limit, std::min(value, limit)));
}

// The plane through the origin with the given normal.
const Plane& planeThroughOrigin(int axis)
{
    static const Plane kPlanes[3] = {
        Plane(Vector3(0.0f, 0.0f, 0.0f), Vector3(1.0f, 0.0f, 0.0f)),
        Plane(Vector3(0.0f, 0.0f, 0.0f), Vector3(0.0f, 1.0f, 0.0f)),
        Plane(Vector3(0.0f, 0.0f, 0.0f), Vector3(0.0f, 0.0f, 1.0f)),
    };
    return kPlanes[axis];
}

// The stick's deflection on one axis: the angle between the projected
// direction and the neutral axis, a third of a half turn for full deflection,
// squared with its sign. A projection of length 0 gives no deflection.
float stickDeflection(Vector3 projected, float neutralComponent(const Vector3&), bool negative(const Vector3&))
{
    if (!normalize(projected))
        return 0.0f;
    float t = std::min(clampedAcos(neutralComponent(projected)) / kPi * 3.0f, 1.0f);
    if (negative(projected))
        t = -t;
    return t * std::fabs(t);
}

}  // namespace

void MousePointer::flightStickStep(const FrameContext& context)
{
    absolute = false;
    const _tavrinControllerData& record = *context.record;
    if (!tracked(record))
        return;

    const float pitchOffset = context.params != nullptr ? context.params->tilt_gesture_pitch_offset : 0.0f;
    const Vector3 f = Matrix3x3(record.rotationMatrix) * Vector3(0.0f, 0.0f, -1.0f);
    // The stick's neutral position: tipped up by 45 degrees.
    static const Matrix3x3 kNeutral = Matrix3x3::rotation(0.785398f, Vector3(1.0f, 0.0f, 0.0f));
    const Vector3 g = _level.rotation(pitchOffset) * (kNeutral * f);

    const float pitch = stickDeflection(
        planeThroughOrigin(0).projectPoint(g), [](const Vector3& a) { return a.y; },
        [](const Vector3& a) { return a.z > 0.0f; });
    const float yaw = stickDeflection(
        planeThroughOrigin(2).projectPoint(g), [](const Vector3& b) { return b.y; },
        [](const Vector3& b) { return b.x < 0.0f; });

    const float s = sensitivity_multiplier * sensitivity;
    setRelative(yaw * s * horiz_sensitivity_scale, pitch * s * vert_sensitivity_scale);
}

void MousePointer::wheelStep(const FrameContext& context)
{
    absolute = true;
    const _tavrinControllerData& record = *context.record;
    if (!tracked(record))
        return;

    Vector3 v = planeThroughOrigin(2).projectPoint(Matrix3x3(record.rotationMatrix) * Vector3(-1.0f, 0.0f, 0.0f));
    if (!normalize(v))
        return;  // the controller's side points along the screen's normal: no roll to read
    float t = clampedAcos(v.y) / kPi;
    if (v.x < 0.0f)
        t = -t;
    abs_x = (t * 0.5f + 0.5f) * sensitivity * sensitivity_multiplier;
    abs_y = 0.5f;
}

void MousePointer::directAngleStep(const FrameContext& context)
{
    absolute = false;
    const _tavrinControllerData& record = *context.record;
    if (!tracked(record))
        return;

    const Vector3 f = (Matrix3x3(record.rotationMatrix) * directAngleOffsetTransposed()) * Vector3(0.0f, 0.0f, -1.0f);

    float py = 0.0f;
    Vector3 a = planeThroughOrigin(0).projectPoint(f);
    if (normalize(a)) {
        float t = clampedAcos(-a.z) / kPi;
        if (a.y < 0.0f)
            t = -t;
        py = t * 5.0f * sensitivity * sensitivity_multiplier * vert_sensitivity_scale;
    }
    float px = 0.0f;
    Vector3 b = planeThroughOrigin(1).projectPoint(f);
    if (normalize(b)) {
        float t = clampedAcos(-b.z) / kPi;
        if (b.x < 0.0f)
            t = -t;
        px = t * 5.0f * sensitivity * sensitivity_multiplier * horiz_sensitivity_scale;
    }

    // Target pixel, y downwards.
    const float W = static_cast<float>(context.width);
    const float H = static_cast<float>(context.height);
    const int tx = std::min(truncated((px * 0.5f + 0.5f) * W), context.width - 1);
    const int ty = std::min(truncated(H - H * (py * 0.5f + 0.5f)), context.height - 1);

    int cx = 0;
    int cy = 0;
    context.io->getMousePos(&cx, &cy);
    if (record.buttons & TAVRIN_BUTTON_3) {
        setRelative(0.0f, 0.0f);
        return;
    }
    // Half of the remaining distance each frame.
    setRelative(static_cast<float>(truncated(static_cast<float>(std::max(tx, 0) - cx) * 0.5f)),
                static_cast<float>(truncated(static_cast<float>(cy - std::max(ty, 0)) * 0.5f)));
}

const Matrix3x3& MousePointer::directAngleOffsetTransposed()
{
    if (_offset_built && std::memcmp(_offset_angles, angle_mode_offset, sizeof _offset_angles) == 0)
        return _offset_transposed;
    const Matrix3x3 ry = Matrix3x3::rotation(angle_mode_offset[0], Vector3(0.0f, 1.0f, 0.0f));
    const Matrix3x3 rx = Matrix3x3::rotation(angle_mode_offset[1], Vector3(1.0f, 0.0f, 0.0f));
    const Matrix3x3 rz = Matrix3x3::rotation(angle_mode_offset[2], Vector3(0.0f, 0.0f, -1.0f));
    _offset_transposed = (rz * rx * ry).orthonormalized().transpose();
    std::memcpy(_offset_angles, angle_mode_offset, sizeof _offset_angles);
    _offset_built = true;
    return _offset_transposed;
}

void MousePointer::debugStep(const FrameContext& context)
{
    absolute = false;
    setRelative(0.0f, 0.0f);
    int x = 0;
    int y = 0;
    context.io->getMousePos(&x, &y);
    if (VelkaroEngine::_debug_mode >= 0)
        VelkaroEngine::DebugLog("mouse pos " + std::to_string(x) + " " + std::to_string(y), 0);
}
