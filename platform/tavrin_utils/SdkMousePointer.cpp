/*
 * Turns each pointing direction into a position in fractions of the region. update reads the step
 * from _motion and derives the folded offset from the centre direction. It then either uses that
 * offset directly, held in [0, 1], or adds steps to a sliding offset. Acceleration shifts the
 * centre point before the position is formed, and window locking drags the centre point when the
 * position is held at an edge. recentre and resynchronise reset the state that update builds on.
 */
#include "platform/tavrin_utils/SdkMousePointer.h"

#include <algorithm>
#include <cmath>

namespace tavrinUtils {

namespace {

// The value held inside [low, high]; low wins when the range is empty.
float hold(float value, float low, float high)
{
    // hold(5, 0, 1) gives 1; with low 0.8 and high 0.2 the result is 0.8.
    return std::max(low, std::min(value, high));
}

// The share of a yaw difference that counts across at an elevation.
double yawShare(double elevation)
{
    // Well inside kFullYawElevation the share is above 1 by far: no cosine
    // is needed to know that the answer is 1.
    if (std::fabs(elevation) < MousePointer::kFullYawElevation - 1.0)
        return 1.0;
    constexpr double kRadiansPerDegree = 0.017453292519943295;
    static const double kFullCosine = std::cos(MousePointer::kFullYawElevation * kRadiansPerDegree);
    const double share = std::cos(elevation * kRadiansPerDegree) / kFullCosine;
    // At elevation 75, cos 75 / cos 60 = 0.2588 / 0.5 = 0.518, which squared is 0.268, so a yaw
    // difference counts about a quarter.
    return std::min(1.0, share * share);
}

// A centre point moved by an acceleration shift, but not further outside
// [0, 1] than it was.
float shifted(float centre, double shift)
{
    const float moved = centre + static_cast<float>(shift);
    // With centre 1.2 and a shift of +0.1, the result stays 1.2; with centre 0.5, it is held in
    // [0, 1].
    return hold(moved, std::min(centre, 0.0f), std::max(centre, 1.0f));
}

}  // namespace

tavrinMath::Vector2 MousePointer::update(const PointingDirection& direction)
{
    PointingStep step;
    // A direction of length 0 yields no step and leaves all state untouched.
    if (!_motion.update(direction, step))
        return _position;
    // Read before clearing, so this whole update treats the step as absent.
    const bool fresh = _fresh;
    _fresh = false;

    double pointedX = 0.0;
    double pointedY = 0.0;
    pointedOffset(pointedX, pointedY);
    // After a fresh start the slide begins again from the pointed offset, so the position does not
    // jump.
    if (_slide && !fresh) {
        _slide_x += step.yaw;
        _slide_y += step.pitch;
    } else {
        _slide_x = pointedX;
        _slide_y = pointedY;
    }

    if (!fresh && _acceleration > 0.0f) {
        // Acceleration 0.1 and a step of 2 degrees of yaw give extra 0.2, which shifts the centre
        // by 2 * 0.2 / 60 ≈ 0.0067 at sensitivity 1; a negative acceleration skips this block.
        const double extra = _acceleration * std::hypot(step.yaw, step.pitch);
        _centre_x = shifted(_centre_x, _sensitivity * step.yaw * extra / kFieldWidthDegrees);
        _centre_y = shifted(_centre_y, _sensitivity * step.pitch * extra / kFieldHeightDegrees);
    }

    const double offsetX = _slide ? _slide_x : pointedX;
    const double offsetY = _slide ? _slide_y : pointedY;
    float x = _centre_x + static_cast<float>(_sensitivity * offsetX / kFieldWidthDegrees);
    float y = _centre_y + static_cast<float>(_sensitivity * offsetY / kFieldHeightDegrees);

    if (!_slide) {
        x = hold(x, 0.0f, 1.0f);
        y = hold(y, 0.0f, 1.0f);
    } else if (_lock_to_window) {
        const Bounds& bounds = lockBounds();
        const float heldX = hold(x, bounds.left, bounds.right);
        const float heldY = hold(y, bounds.bottom, bounds.top);
        // Moving the centre point by the clamped amount keeps x at the edge, so turning back moves
        // the pointer at once.
        _centre_x += heldX - x;
        _centre_y += heldY - y;
        x = heldX;
        y = heldY;
    }
    _position = tavrinMath::Vector2(x, y);
    return _position;
}

void MousePointer::pointedOffset(double& across, double& up) const
{
    double yaw = wrapDegrees(_motion.yaw() - _centre_yaw);
    // Folds what lies behind back towards the middle: 150 becomes 30 and -120 becomes -60.
    if (yaw > 90.0)
        yaw = 180.0 - yaw;
    else if (yaw < -90.0)
        yaw = -180.0 - yaw;
    across = yaw * yawShare(_motion.elevation());
    up = _motion.elevation() - _centre_elevation;
}

void MousePointer::setWindowBounds(const Bounds& window, const Bounds& client)
{
    _window = window;
    _client = client;
}

void MousePointer::setCenter()
{
    recentre(0.5f, 0.5f);
}

void MousePointer::setWindowCenter()
{
    const Bounds& bounds = lockBounds();
    recentre((bounds.left + bounds.right) * 0.5f, (bounds.bottom + bounds.top) * 0.5f);
}

void MousePointer::resynchronise()
{
    _motion.restart();
    _fresh = true;
}

void MousePointer::recentre(float x, float y)
{
    _centre_yaw = _motion.yaw();
    _centre_elevation = _motion.elevation();
    _slide_x = 0.0;
    _slide_y = 0.0;
    _centre_x = x;
    _centre_y = y;
    _position = tavrinMath::Vector2(x, y);
}

}  // namespace tavrinUtils
