/*
 * Finite-difference velocity: update stores each record's position with the clock time, and from
 * the second sample on divides the position change by the elapsed milliseconds scaled to seconds;
 * getVelocity returns that minus a fixed offset.
 */
#include "platform/tavrin_utils/Derivatives.h"

#include <cmath>

#include "platform/tavrin_utils/Time.h"

namespace tavrinUtils {

Derivatives::Derivatives(float x, float y, float z) : _offset(x, y, z) {}

void Derivatives::setOffset(float x, float y, float z) { _offset = tavrinMath::Vector3(x, y, z); }

void Derivatives::update(const _tavrinControllerData& record) {
    const tavrinMath::Vector3 position(record.position[0], record.position[1], record.position[2]);
    const double now = Time::getTimeInMilliseconds();
    if (_has_sample) {
        const double step_ms = now - _last_time_ms;
        if (step_ms == 0.0) return;  // no time passed: keep the last velocity and sample
        // A negative step keeps the old velocity but still stores the new sample below, so the
        // next update differences from it.
        if (step_ms > 0.0) {
            // E.g. 5 mm moved over a 10 ms step: per_second is 100, velocity 500 mm/s.
            const float per_second = static_cast<float>(1000.0 / step_ms);
            const tavrinMath::Vector3 velocity = (position - _last_position) * per_second;
            // A vanishing step cannot give a usable velocity: keep the last one.
            if (!std::isfinite(velocity.x) || !std::isfinite(velocity.y) || !std::isfinite(velocity.z)) return;
            _velocity = velocity;
        }
    }
    _last_position = position;
    _last_time_ms = now;
    _has_sample = true;
}

tavrinMath::Vector3 Derivatives::getVelocity() const { return _velocity - _offset; }

}  // namespace tavrinUtils
