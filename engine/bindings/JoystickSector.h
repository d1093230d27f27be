// The sector of stick positions that holds one joystick direction: the stick
// turned by the direction's angle (so the direction lies along +x) must be
// longer than the dead zone and make an angle with +x below the half-angle.
// The turn matrix and the sector's edges are worked out once per direction
// and half-angle, not per frame, and the angle is read from two cross
// products rather than atan2f; a stick within a hair of an edge asks atan2f
// itself, so every answer is the one atan2f would give.
#pragma once

#include "engine/bindings/VectorMath.h"

class JoystickSector {
public:
    // The direction's turn (radians, about +z) and the half-angle (radians,
    // below pi/2); work is redone only when either changed.
    void aim(float directionAngle, float halfAngle);
    // Whether the stick (x, y), turned, is longer than deadZone and
    // |atan2f(y', x')| < the half-angle.
    bool holds(float x, float y, float deadZone) const;

private:
    bool aimed_ = false;
    float directionAngle_ = 0.0f;
    float halfAngle_ = 0.0f;
    Matrix3x3 turn_;
    // Sine and cosine of the half-angle less and plus the margin.
    double innerSin_ = 0.0;
    double innerCos_ = 1.0;
    double outerSin_ = 0.0;
    double outerCos_ = 1.0;
};
