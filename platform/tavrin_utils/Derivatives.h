// Velocity of a controller's position, in millimetres per second, from the
// positions of successive updates and the clock's real timestamps.
#pragma once

#include "platform/tavrin/tavrin.h"
#include "platform/tavrin_utils/tavrinMath.h"

namespace tavrinUtils {

class Derivatives {
public:
    Derivatives(float x, float y, float z);
    // Offset subtracted from every position before differentiating.
    void setOffset(float x, float y, float z);
    void update(const _tavrinControllerData& record);
    tavrinMath::Vector3 getVelocity() const;

private:
    tavrinMath::Vector3 _offset;
    tavrinMath::Vector3 _last_position;
    tavrinMath::Vector3 _velocity;
    double _last_time_ms = 0.0;
    bool _has_sample = false;
};

}  // namespace tavrinUtils
