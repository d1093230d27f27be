#include "engine/bindings/JoystickSector.h"

#include <cmath>

namespace {

// Far above atan2f's rounding (a few units in the last place, about 1e-7
// radians here) and far below any angle a user could tell apart.
constexpr double kEdgeMargin = 1e-4;

}  // namespace

void JoystickSector::aim(float directionAngle, float halfAngle)
{
    if (aimed_ && directionAngle == directionAngle_ && halfAngle == halfAngle_)
        return;
    aimed_ = true;
    directionAngle_ = directionAngle;
    halfAngle_ = halfAngle;
    turn_ = Matrix3x3::rotation(directionAngle, tavrinMath::Vector3(0.0f, 0.0f, 1.0f));
    innerSin_ = std::sin(halfAngle - kEdgeMargin);
    innerCos_ = std::cos(halfAngle - kEdgeMargin);
    outerSin_ = std::sin(halfAngle + kEdgeMargin);
    outerCos_ = std::cos(halfAngle + kEdgeMargin);
}

bool JoystickSector::holds(float x, float y, float deadZone) const
{
    const tavrinMath::Vector3 v = turn_ * tavrinMath::Vector3(x, y, 0.0f);
    if (!(v.length() > deadZone))
        return false;
    // For an angle a in (0, pi/2) and the vector's angle t = atan2(|y|, x) in
    // [0, pi]: |v| sin(a - t) = x sin a - |y| cos a, positive exactly when
    // t < a. Within the margin of the edge (or for no number, or a vector of
    // length 0) atan2f decides.
    const double along = v.x;
    const double across = std::fabs(static_cast<double>(v.y));
    if (along * innerSin_ - across * innerCos_ > 0.0)
        return true;
    if (along * outerSin_ - across * outerCos_ < 0.0)
        return false;
    return std::fabs(std::atan2(v.y, v.x)) < halfAngle_;
}
