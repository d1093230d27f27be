// Velocity of a controller's position, in millimetres per second: the
// difference of the positions of the last two updates divided by the time
// between them, taken from the clock (Time::getTimeInMilliseconds) at each
// update. No smoothing. An update at the same clock value as the previous one
// gives no new velocity (the last one stays); a clock that went backwards
// starts over from the new sample.
#pragma once

#include "platform/tavrin/tavrin.h"
#include "platform/tavrin_utils/tavrinMath.h"

namespace tavrinUtils {

class Derivatives {
public:
    // The offset (see setOffset).
    Derivatives(float x, float y, float z);
    // Velocity (mm/s) subtracted from every measured velocity: a bias that
    // makes motion along it read slower and against it faster.
    void setOffset(float x, float y, float z);
    void update(const _tavrinControllerData& record);
    // Measured velocity minus the offset; the measured velocity is zero until
    // two updates at different clock values have been seen.
    tavrinMath::Vector3 getVelocity() const;

private:
    tavrinMath::Vector3 _offset;
    tavrinMath::Vector3 _last_position;
    tavrinMath::Vector3 _velocity;
    double _last_time_ms = 0.0;
    bool _has_sample = false;
};

}  // namespace tavrinUtils
