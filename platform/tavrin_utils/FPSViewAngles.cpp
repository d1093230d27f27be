#include "platform/tavrin_utils/FPSViewAngles.h"

#include <cmath>

namespace tavrinUtils {

namespace {

constexpr double kDegreesPerRadian = 57.29577951308232;
// Below this a direction's length counts as 0.
constexpr double kNoDirection = 1e-6;

// The angle brought into (-180, 180].
double wrapDegrees(double angle)
{
    angle = std::fmod(angle, 360.0);
    if (angle > 180.0)
        angle -= 360.0;
    else if (angle <= -180.0)
        angle += 360.0;
    return angle;
}

}  // namespace

FPSViewAngles::FPSViewAngles()
{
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

void FPSViewAngles::update(const _tavrinControllerData& view, const _tavrinControllerData& aim, double timeStep)
{
    const float* m = view.rotationMatrix;
    double fx = -m[6], fy = -m[7], fz = -m[8];
    const double length = std::sqrt(fx * fx + fy * fy + fz * fz);
    if (!(length > kNoDirection) || !std::isfinite(length))
        return;
    fx /= length;
    fy /= length;
    fz /= length;

    const double horizontal = std::hypot(fx, fz);
    _pitch = std::atan2(-fy, horizontal) * kDegreesPerRadian;
    if (horizontal > kNoDirection) {
        const double rawYaw = std::atan2(-fx, -fz) * kDegreesPerRadian;
        _yaw = _has_direction ? _yaw + wrapDegrees(rawYaw - _last_raw_yaw) : rawYaw;
        _last_raw_yaw = rawYaw;
        _has_direction = true;

        // Roll: the controller's up axis against the world's up direction
        // taken square to the pointing direction.
        double rx = -fx * fy, ry = 1.0 - fy * fy, rz = -fz * fy;
        const double rLength = std::sqrt(rx * rx + ry * ry + rz * rz);
        const double ux = m[3], uy = m[4], uz = m[5];
        if (rLength > kNoDirection) {
            rx /= rLength;
            ry /= rLength;
            rz /= rLength;
            const double sine = (ry * uz - rz * uy) * fx + (rz * ux - rx * uz) * fy + (rx * uy - ry * ux) * fz;
            const double cosine = rx * ux + ry * uy + rz * uz;
            if (sine != 0.0 || cosine != 0.0)
                _roll = std::atan2(sine, cosine) * kDegreesPerRadian;
        }
    }

    const double unit = kUnitsPerDegree;
    double pitch = (_pitch + _parameters[PITCH_OFFSET]) * _parameters[PITCH_GAIN] * unit;
    if (_parameters[INVERT_PITCH] != 0.0f)
        pitch = -pitch;
    const tavrinMath::Vector3 fresh(static_cast<float>((_yaw + _parameters[YAW_OFFSET]) * _parameters[YAW_GAIN] * unit),
                                    static_cast<float>(pitch), static_cast<float>(_roll * unit));

    float weight = _parameters[SMOOTHING];
    if (!(weight > 0.0f && weight <= 1.0f))
        weight = 1.0f;
    if (_has_output && weight < 1.0f)
        _angles = _angles + (fresh - _angles) * weight;
    else
        _angles = fresh;
    _has_output = true;
}

}  // namespace tavrinUtils
