/*
 * Accumulates view yaw and pitch from PointingMotion steps, starting from the direction's own yaw
 * and elevation on the first usable update, and adds the record's roll. It then maps all three
 * into view units with offsets, gains and optional pitch inversion, and blends the result into the
 * previous output by the smoothing weight. Parameters sit in a 32-slot array that setParameter and
 * getParameter guard by index.
 */
#include "platform/tavrin_utils/FPSViewAngles.h"

#include <cmath>

namespace tavrinUtils {

namespace {

constexpr double kDegreesPerRadian = 57.29577951308232;
// Below this a length counts as 0.
constexpr double kNoDirection = 1e-6;

// The controller's roll about its pointing direction, degrees: its up axis
// against the world's up direction taken square to the pointing direction.
// False when the controller points straight up or down (no such direction).
bool rollDegrees(const PointingDirection& direction, double& roll)
{
    if (!direction.usable)
        return false;
    const double fx = direction.x / direction.length;
    const double fy = direction.y / direction.length;
    const double fz = direction.z / direction.length;
    if (!hypotAbove(fx, fz, kNoDirection))
        return false;
    double rx = -fx * fy, ry = 1.0 - fy * fy, rz = -fz * fy;
    const double rLength = std::sqrt(rx * rx + ry * ry + rz * rz);
    if (!(rLength > kNoDirection))
        return false;
    rx /= rLength;
    ry /= rLength;
    rz /= rLength;
    const float* m = direction.matrix;
    const double ux = m[3], uy = m[4], uz = m[5];
    // Sine is the triple product (r × u)·f and cosine is r·u, so atan2 gives the signed angle
    // about f from the reference up direction to the controller's up axis (matrix column 1).
    const double sine = (ry * uz - rz * uy) * fx + (rz * ux - rx * uz) * fy + (rx * uy - ry * ux) * fz;
    const double cosine = rx * ux + ry * uy + rz * uz;
    if ((sine == 0.0 && cosine == 0.0) || !std::isfinite(sine) || !std::isfinite(cosine))
        return false;
    roll = std::atan2(sine, cosine) * kDegreesPerRadian;
    return true;
}

}  // namespace

FPSViewAngles::FPSViewAngles()
{
    // Gains and smoothing start at 1, so a fresh object passes angles through unscaled and
    // unsmoothed; every other slot starts at 0.
    _parameters[YAW_GAIN] = 1.0f;
    _parameters[PITCH_GAIN] = 1.0f;
    _parameters[SMOOTHING] = 1.0f;
}

void FPSViewAngles::setMode(int mode)
{
    _mode = mode;
}

void FPSViewAngles::setParameter(int index, float value)
{
    if (index >= 0 && index < kParameterCount)
        _parameters[index] = value;
}

float FPSViewAngles::getParameter(int index) const
{
    return index >= 0 && index < kParameterCount ? _parameters[index] : 0.0f;
}

void FPSViewAngles::update(const PointingDirection& view)
{
    PointingStep step;
    if (!_motion.update(view, step))
        return;
    if (_has_direction) {
        _yaw += step.yaw;
        _pitch += step.pitch;
    } else {
        _yaw = _motion.yaw();
        _pitch = _motion.elevation();
        _has_direction = true;
    }
    // When rollDegrees returns false, _roll keeps its previous value.
    rollDegrees(view, _roll);

    const double unit = kUnitsPerDegree;
    // The view's yaw is positive to the left, its pitch positive downwards.
    double pitch = (-_pitch + _parameters[PITCH_OFFSET]) * _parameters[PITCH_GAIN] * unit;
    if (_parameters[INVERT_PITCH] != 0.0f)
        pitch = -pitch;
    const tavrinMath::Vector3 fresh(static_cast<float>((-_yaw + _parameters[YAW_OFFSET]) * _parameters[YAW_GAIN] * unit),
                                    static_cast<float>(pitch), static_cast<float>(_roll * unit));

    float weight = _parameters[SMOOTHING];
    if (!(weight > 0.0f && weight <= 1.0f))
        weight = 1.0f;
    // Example: weight 0.25, previous x 10, fresh x 20 gives 12.5; the first output is taken whole.
    if (_has_output && weight < 1.0f)
        _angles = _angles + (fresh - _angles) * weight;
    else
        _angles = fresh;
    _has_output = true;
}

}  // namespace tavrinUtils
