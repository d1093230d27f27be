// The small vector and matrix maths of the gesture conditions and the pointer
// modes. Axes are those of the controller frame: x to the right, y up, z
// towards the user, so a controller pointing ahead points along (0, 0, -1).
// Every function here is NaN-free for finite input: inverse cosines and sines
// take clamped arguments, and a vector of length 0 has no direction.
#pragma once

#include "platform/tavrin_utils/tavrinMath.h"

// Nine floats m[0]..m[8] read as three columns of three (column j is m[3j],
// m[3j+1], m[3j+2]), the layout of a controller record's rotationMatrix.
class Matrix3x3 {
public:
    // The identity.
    Matrix3x3();
    // Copies the nine floats in memory order.
    explicit Matrix3x3(const float rotationMatrix[9]);

    // The matrix applied to a vector: result_i = m[i] x + m[3+i] y + m[6+i] z.
    // Inline: conditions and pointer modes apply matrices every frame.
    tavrinMath::Vector3 operator*(const tavrinMath::Vector3& v) const
    {
        return {m[0] * v.x + m[3] * v.y + m[6] * v.z, m[1] * v.x + m[4] * v.y + m[7] * v.z,
                m[2] * v.x + m[5] * v.y + m[8] * v.z};
    }
    // The product: (A * B) * v == A * (B * v).
    Matrix3x3 operator*(const Matrix3x3& other) const;
    Matrix3x3 transpose() const;
    // A nearly orthonormal matrix (a product of rotations with rounding
    // errors) made a rotation again, through a unit quaternion and back. A
    // matrix with a column of length 0 becomes the identity.
    Matrix3x3 orthonormalized() const;

    // The right-handed rotation by the angle (radians) about a unit axis
    // (Rodrigues' formula).
    static Matrix3x3 rotation(float angle, const tavrinMath::Vector3& axis);

    // Element of a row and a column.
    float at(int row, int column) const { return m[3 * column + row]; }

    float m[9];
};

// Lengths up to this count as 0: what is left of a unit vector projected
// along itself is rounding noise, whose direction means nothing.
constexpr float kNoDirectionLength = 1e-6f;

// Makes the vector a unit vector. A vector of length 0 (up to
// kNoDirectionLength) or not finite has no direction: it becomes (0, 0, 0)
// and the result is false.
bool normalize(tavrinMath::Vector3& v);

// acos and asin of an argument clamped to [-1, 1] (rounding can push a dot
// product of unit vectors just past 1).
float clampedAcos(float x);
float clampedAsin(float x);

// A plane: the equation a x + b y + c z + d = 0, a unit normal and three of
// its points; point1 is the origin used by the projection.
class Plane {
public:
    // The plane z = 0.
    Plane();
    // The plane through the point with the normal: a, b, c are the normal as
    // given, d = -(normal . point); normal is made a unit vector; point2 and
    // point3 are further points of the plane (they coincide with point1 for a
    // few normals, which only computeFromPoints would mind).
    Plane(const tavrinMath::Vector3& point, const tavrinMath::Vector3& normalVector);

    // Equation and normal from point1..point3 (unit length; left unscaled
    // when the points are on one line).
    void computeFromPoints();
    // The point projected onto the plane along the normal.
    tavrinMath::Vector3 projectPoint(const tavrinMath::Vector3& q) const;

    double a;
    double b;
    double c;
    double d;
    tavrinMath::Vector3 normal;
    tavrinMath::Vector3 point1;
    tavrinMath::Vector3 point2;
    tavrinMath::Vector3 point3;
};

// The process-wide plane, set to the plane through (0, 0, 0), (1, 0, 0) and
// (1, 1, 0) (z = 0) at every call.
Plane& defaultPlane();
