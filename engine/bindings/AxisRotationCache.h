// A rotation about a fixed axis by an angle that comes from a setting, built
// again only when the angle changes: pointer modes need it every frame, and
// the sine and cosine of an unchanged angle would be worked out every frame.
// Angles are compared bit for bit (a zero's sign and not-a-number included),
// so the kept rotation is exactly the one that would be built again.
#pragma once

#include <cstring>

#include "engine/bindings/VectorMath.h"

class AxisRotationCache {
public:
    // The axis must be a unit vector.
    explicit AxisRotationCache(const tavrinMath::Vector3& axis) : axis_(axis) {}

    // Matrix3x3::rotation(angle, axis).
    const Matrix3x3& rotation(float angle)
    {
        if (!built_ || std::memcmp(&angle, &angle_, sizeof angle) != 0) {
            matrix_ = Matrix3x3::rotation(angle, axis_);
            angle_ = angle;
            built_ = true;
        }
        return matrix_;
    }

private:
    tavrinMath::Vector3 axis_;
    bool built_ = false;
    float angle_ = 0.0f;
    Matrix3x3 matrix_;
};
