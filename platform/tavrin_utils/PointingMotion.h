// How the direction a controller points moves from one record to the next,
// as a turn to the right and a turn up, in degrees: what the view angles and a
// sliding pointer add up, so that they move with the wrist.
//
// The pointing direction f is the record's rotation matrix applied to
// (0, 0, -1). Its yaw is atan2(f.x, -f.z) (positive to the right, undefined
// straight up and down), its elevation asin(f.y) (positive up).
//
// Away from straight up and down (both records within kPolarElevation of the
// horizontal) a step is exact: the yaw's change taken the short way round and
// the elevation's change. The steps of a motion that stays there add up to
// the change between its ends, whole turns included: yaw is continuous.
//
// Near straight up or down the yaw says nothing about the wrist: a small
// circle drawn around straight up sweeps every yaw, and passing straight up
// swings it by half a turn at once. There the step comes from the rotation
// that takes the previous orientation to the new one, as a rotation vector w
// (axis times angle): the yaw step is the part of w about the vertical axis
// (turned to the right: -w.y), the pitch step the part about the horizontal
// axis square to the tracked heading (cos H, 0, sin H). Neither is larger
// than the angle the controller turned, so motion stays in proportion to the
// wrist's, and passing over the top gives upward steps all the way: no flip.
//
// The tracked heading H is the yaw the motion faces. It is the controller's
// yaw away from the poles; near them it turns with the yaw steps. A
// controller that went over the top (or under the bottom) points away from
// the heading, more than a quarter turn from it; then the elevation counts
// the other way round: an elevation that falls while the controller goes on
// over and down behind is a step upward, and H stays half a turn from the
// controller's yaw until it passes a pole again.
//
// A record whose pointing direction has no length or is not finite changes
// nothing. The first record, and the first after restart(), is a step of 0.
//
// A record's yaw and elevation are read once into a PointingDirection, which
// every motion that follows the same record can share (a pointer and a view
// driven by one hand): the arcsine and arctangent are the costly part of a
// step.
#pragma once

#include <cmath>

#include "platform/tavrin/tavrin.h"

namespace tavrinUtils {

// Where a record's controller points.
struct PointingDirection {
    // Reads the record's rotation matrix, which must outlive the direction.
    explicit PointingDirection(const _tavrinControllerData& record);

    const float* matrix;
    // The pointing direction (0, 0, -1) turned by the matrix, and its length.
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
    double length = 0.0;
    // The length is finite and above 0. Otherwise the record has no usable
    // direction and the fields below stay 0.
    bool usable = false;
    // Not straight up or down: the yaw is defined.
    bool hasYaw = false;
    // Degrees to the right (0 without one) and up.
    double yaw = 0.0;
    double elevation = 0.0;
};

struct PointingStep {
    // Degrees to the right.
    double yaw = 0.0;
    // Degrees up.
    double pitch = 0.0;
};

class PointingMotion {
public:
    // Elevation, degrees, beyond which steps come from the rotation.
    static constexpr double kPolarElevation = 70.0;

    // The step from the previous usable record to this one. False, with a
    // step of 0, when the record has no usable direction.
    bool update(const _tavrinControllerData& record, PointingStep& step)
    {
        return update(PointingDirection(record), step);
    }
    bool update(const PointingDirection& direction, PointingStep& step);
    // The next usable record starts afresh: its step is 0 and the heading is
    // its own yaw.
    void restart() { _has_previous = false; }

    // The direction of the latest usable record, degrees; before the first,
    // straight ahead. Straight up or down the yaw keeps its last value.
    double yaw() const { return _yaw; }
    double elevation() const { return _elevation; }

private:
    bool _has_previous = false;
    float _previous[9] = {};
    double _yaw = 0.0;
    double _elevation = 0.0;
    // Yaw the motion faces, degrees.
    double _heading = 0.0;
    // The controller points away from the heading (it passed a pole).
    bool _reversed = false;
};

// The angle brought into (-180, 180] degrees.
inline double wrapDegrees(double degrees)
{
    // Within a turn fmod would give the angle back unchanged.
    if (!(std::fabs(degrees) < 360.0))
        degrees = std::fmod(degrees, 360.0);
    if (degrees > 180.0)
        degrees -= 360.0;
    else if (degrees <= -180.0)
        degrees += 360.0;
    return degrees;
}

// std::hypot(a, b) > limit, for a limit of at least 0. hypot is asked only
// when a * a + b * b lies within a factor of 4 of limit * limit: further
// away the sum's rounding cannot change the answer.
inline bool hypotAbove(double a, double b, double limit)
{
    const double squares = a * a + b * b;
    const double limitSquared = limit * limit;
    if (squares > 4.0 * limitSquared)
        return true;
    if (squares < 0.25 * limitSquared)
        return false;
    return std::hypot(a, b) > limit;
}

}  // namespace tavrinUtils
