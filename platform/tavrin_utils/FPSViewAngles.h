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
// The first update takes the record's own yaw and pitch; from then on the
// angles move by the steps of the controller's pointing direction
// (PointingMotion.h). Away from straight up and down these are exactly its
// changes of yaw and pitch: yaw is continuous over whole turns, and a view
// comes back to its angles when the controller comes back to its direction
// without passing near straight up or down. Near straight up and down they
// come from the controller's own turn, so that passing over the top moves
// the view on in proportion to the wrist, without half a turn of yaw in one
// update. Pitch is not held to +-90 degrees: going on over the top goes on
// pitching up. Roll is the record's own; straight up or down it keeps its
// last value. A record whose pointing direction has length 0 changes nothing.
// restart() makes the next update a step of 0 (the angles stay where they
// are), for a view that is synchronised afresh or fed by another controller.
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
#include "platform/tavrin_utils/PointingMotion.h"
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
    void update(const _tavrinControllerData& view, const _tavrinControllerData& aim, double timeStep)
    {
        update(PointingDirection(view));
    }
    // The same from the view record's direction, read once for every user of
    // the record.
    void update(const PointingDirection& view);
    // The angles of the latest update; (0, 0, 0) before the first.
    tavrinMath::Vector3 getViewAngles() const { return _angles; }
    // The next update adds no motion: the angles go on from where they are.
    void restart() { _motion.restart(); }

private:
    int _mode = 0;
    float _parameters[kParameterCount] = {};
    PointingMotion _motion;
    // The view's yaw (to the right) and pitch (up), degrees, as the steps
    // added them up since the first update.
    bool _has_direction = false;
    double _yaw = 0.0;
    double _pitch = 0.0;
    double _roll = 0.0;
    bool _has_output = false;
    tavrinMath::Vector3 _angles;
};

}  // namespace tavrinUtils
