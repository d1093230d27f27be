/*
 * Range checks a mouse-settings backend applies: speed within 1..20; thresholds only non-negative,
 * with level 0 to 2.
 */
#include "platform/os/MouseSettings.h"

namespace velkaro::os {

bool isValidMouseSpeed(int speed) {
    return speed >= kMinMouseSpeed && speed <= kMaxMouseSpeed;
}

bool isValidMouseAcceleration(const MouseAcceleration& acceleration) {
    return acceleration.threshold1 >= 0 && acceleration.threshold2 >= 0 &&
           acceleration.level >= 0 && acceleration.level <= 2;
}

}  // namespace velkaro::os
