#include "platform/tavrin_utils/SdkMousePointer.h"

#include <algorithm>
#include <cmath>

namespace tavrinUtils {

namespace {

constexpr double kDegreesPerRadian = 57.29577951308232;
constexpr double kNoDirection = 1e-6;

double wrapDegrees(double angle)
{
    angle = std::fmod(angle, 360.0);
    if (angle > 180.0)
        angle -= 360.0;
    else if (angle <= -180.0)
        angle += 360.0;
    return angle;
}

// The value held inside [low, high]; low wins when the range is empty.
float hold(float value, float low, float high)
{
    return std::max(low, std::min(value, high));
}

}  // namespace

tavrinMath::Vector2 MousePointer::update(const _tavrinControllerData& record)
{
    const float* m = record.rotationMatrix;
    double fx = -m[6], fy = -m[7], fz = -m[8];
    const double length = std::sqrt(fx * fx + fy * fy + fz * fz);
    if (!(length > kNoDirection) || !std::isfinite(length))
        return _position;
    fx /= length;
    fy /= length;
    fz /= length;

    const double horizontal = std::hypot(fx, fz);
    const double pitch = std::atan2(fy, horizontal) * kDegreesPerRadian;
    double yaw = _yaw;
    if (horizontal > kNoDirection) {
        const double rawYaw = std::atan2(fx, -fz) * kDegreesPerRadian;
        yaw = _has_direction ? _yaw + wrapDegrees(rawYaw - _last_raw_yaw) : rawYaw;
        _last_raw_yaw = rawYaw;
    }

    if (_has_direction && _acceleration > 0.0f) {
        const double stepYaw = yaw - _yaw;
        const double stepPitch = pitch - _pitch;
        const double extra = _acceleration * std::hypot(stepYaw, stepPitch);
        _centre_x += static_cast<float>(_sensitivity * stepYaw * extra / kFieldWidthDegrees);
        _centre_y += static_cast<float>(_sensitivity * stepPitch * extra / kFieldHeightDegrees);
    }
    _yaw = yaw;
    _pitch = pitch;
    _has_direction = true;

    float x = _centre_x + static_cast<float>(_sensitivity * (_yaw - _centre_yaw) / kFieldWidthDegrees);
    float y = _centre_y + static_cast<float>(_sensitivity * (_pitch - _centre_pitch) / kFieldHeightDegrees);

    if (!_slide) {
        x = hold(x, 0.0f, 1.0f);
        y = hold(y, 0.0f, 1.0f);
    } else if (_lock_to_window) {
        const Bounds& bounds = lockBounds();
        const float heldX = hold(x, bounds.left, bounds.right);
        const float heldY = hold(y, bounds.bottom, bounds.top);
        _centre_x += heldX - x;
        _centre_y += heldY - y;
        x = heldX;
        y = heldY;
    }
    _position = tavrinMath::Vector2(x, y);
    return _position;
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

void MousePointer::recentre(float x, float y)
{
    _centre_yaw = _yaw;
    _centre_pitch = _pitch;
    _centre_x = x;
    _centre_y = y;
    _position = tavrinMath::Vector2(x, y);
}

}  // namespace tavrinUtils
