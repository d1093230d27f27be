#include "platform/tavrin_utils/PointingMotion.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace tavrinUtils {

namespace {

constexpr double kDegreesPerRadian = 57.29577951308232;
constexpr double kRadiansPerDegree = 1.0 / kDegreesPerRadian;
// Below this a length counts as 0.
constexpr double kNoLength = 1e-6;

// Element of a row and a column of a record's matrix (columns of three).
double at(const float* m, int row, int column)
{
    return m[3 * column + row];
}

// The rotation vector (axis times angle, radians) of the rotation that takes
// orientation a to orientation b: b * transpose(a). A half turn has no
// usable axis and gives 0, as does anything not finite.
void rotationBetween(const float* a, const float* b, double w[3])
{
    double r[3][3];
    for (int i = 0; i < 3; ++i) {
        for (int k = 0; k < 3; ++k) {
            r[i][k] = 0.0;
            for (int j = 0; j < 3; ++j)
                r[i][k] += at(b, i, j) * at(a, k, j);
        }
    }
    // The skew part holds sin(angle) times the axis, the trace the cosine.
    const double v[3] = {(r[2][1] - r[1][2]) * 0.5, (r[0][2] - r[2][0]) * 0.5, (r[1][0] - r[0][1]) * 0.5};
    const double sine = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
    const double cosine = (r[0][0] + r[1][1] + r[2][2] - 1.0) * 0.5;
    double scale = 0.0;
    if (sine > 1e-12)
        scale = std::atan2(sine, cosine) / sine;
    else if (cosine > 0.0)
        scale = 1.0;
    for (int i = 0; i < 3; ++i)
        w[i] = std::isfinite(v[i] * scale) ? v[i] * scale : 0.0;
}

}  // namespace

PointingDirection::PointingDirection(const _tavrinControllerData& record) : matrix(record.rotationMatrix)
{
    const float* m = record.rotationMatrix;
    x = -m[6];
    y = -m[7];
    z = -m[8];
    length = std::sqrt(x * x + y * y + z * z);
    usable = length > kNoLength && std::isfinite(length);
    if (!usable)
        return;
    elevation = std::asin(std::clamp(y / length, -1.0, 1.0)) * kDegreesPerRadian;
    hasYaw = hypotAbove(x, z, kNoLength * length);
    if (hasYaw)
        yaw = std::atan2(x, -z) * kDegreesPerRadian;
}

bool PointingMotion::update(const PointingDirection& direction, PointingStep& step)
{
    step = PointingStep();
    if (!direction.usable)
        return false;

    const float* m = direction.matrix;
    const double elevation = direction.elevation;
    const double yaw = direction.hasYaw ? direction.yaw : _yaw;

    if (!_has_previous) {
        _heading = yaw;
        _reversed = false;
    } else if (std::max(std::fabs(elevation), std::fabs(_elevation)) <= kPolarElevation) {
        step.yaw = wrapDegrees(yaw - _yaw);
        step.pitch = _reversed ? _elevation - elevation : elevation - _elevation;
        _heading = wrapDegrees(yaw + (_reversed ? 180.0 : 0.0));
    } else {
        double w[3];
        rotationBetween(_previous, m, w);
        const double heading = _heading * kRadiansPerDegree;
        step.yaw = -w[1] * kDegreesPerRadian;
        step.pitch = (w[0] * std::cos(heading) + w[2] * std::sin(heading)) * kDegreesPerRadian;
        _heading = wrapDegrees(_heading + step.yaw);
        if (direction.hasYaw)
            _reversed = std::fabs(wrapDegrees(yaw - _heading)) > 90.0;
    }

    std::memcpy(_previous, m, sizeof _previous);
    _has_previous = true;
    _yaw = yaw;
    _elevation = elevation;
    return true;
}

}  // namespace tavrinUtils
