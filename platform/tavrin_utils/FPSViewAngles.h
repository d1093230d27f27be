// View angles of a first-person view driven by a controller's orientation:
// where the controller points becomes where the view looks.
//
// Angles (getViewAngles), in view units:
//   x  yaw:   positive when the controller turns to the left
//   y  pitch: positive when it points down (inverted by parameter 15)
//   z  roll:  positive when it is rolled clockwise as seen from behind
// A view unit is kUnitsPerDegree (7/15) of a degree times the angle's gain
// (parameters 1 and 2; roll has none). With the usual gain of 1.3 one degree
// is about 0.607 units, so a view that turns 20 pixels per unit turns 12.13
// pixels per degree, the rate that a timed spin of the view assumes.
//
// Yaw is continuous: it counts whole turns instead of jumping from +180 to
// -180 degrees, so differences between updates stay small. When the
// controller points straight up or down its yaw and roll have no direction
// and keep their last values; a record whose pointing direction has length 0
// changes nothing.
//
// Parameters (setParameter index, start value):
//   1  yaw gain                     1.0
//   2  pitch gain                   1.0
//   13 yaw offset, degrees          0.0   added before the gain
//   14 pitch offset, degrees        0.0   added before the gain
//   15 invert pitch                 0.0   non-zero: pitch positive upwards
//   23 smoothing weight             1.0   share of a new angle taken at each
//                                         update; 1 takes it whole, values
//                                         outside (0, 1] count as 1
// Other indices are kept and read back but change nothing.
//
// Mode (setMode): 0, angles from the view record's orientation, is the only
// mode; other values are kept and act as 0.
#pragma once

#include "platform/tavrin/tavrin.h"
#include "platform/tavrin_utils/tavrinMath.h"

namespace tavrinUtils {

class FPSViewAngles {
public:
    enum Parameter {
        YAW_GAIN = 1,
        PITCH_GAIN = 2,
        YAW_OFFSET = 13,
        PITCH_OFFSET = 14,
        INVERT_PITCH = 15,
        SMOOTHING = 23,
    };
    static constexpr int kParameterCount = 32;
    static constexpr float kUnitsPerDegree = 7.0f / 15.0f;

    FPSViewAngles();

    void setMode(int mode);
    int getMode() const { return _mode; }
    // Indices outside 0..kParameterCount-1 are ignored (read back as 0).
    void setParameter(int index, float value);
    float getParameter(int index) const;

    // New angles from the view record. The aim record and the time step
    // (seconds) are accepted for the callers that pass them; mode 0 uses
    // neither.
    void update(const _tavrinControllerData& view, const _tavrinControllerData& aim, double timeStep);
    // The angles of the latest update; (0, 0, 0) before the first.
    tavrinMath::Vector3 getViewAngles() const { return _angles; }

private:
    int _mode = 0;
    float _parameters[kParameterCount] = {};
    // Angles of the latest direction, degrees; yaw continuous, the raw
    // yaw (-180 to 180) kept to follow it.
    bool _has_direction = false;
    double _last_raw_yaw = 0.0;
    double _yaw = 0.0;
    double _pitch = 0.0;
    double _roll = 0.0;
    bool _has_output = false;
    tavrinMath::Vector3 _angles;
};

}  // namespace tavrinUtils
