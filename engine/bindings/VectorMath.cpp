/*
 * Implements the matrices, vector helpers and planes declared in VectorMath.h, with every matrix
 * stored column by column in m. The matrix product, transpose and quaternion clean-up each build a
 * fresh result and never change their operands. normalize is the shared guard against
 * directionless vectors: Plane uses it for its normal, and orthonormalized applies the same length
 * test to each column. defaultPlane hands every caller the same static Plane and resets its points
 * and equation at each call, so changes a caller makes last only until the next call.
 */
#include "engine/bindings/VectorMath.h"

#include <algorithm>
#include <cmath>

using tavrinMath::Vector3;

Matrix3x3::Matrix3x3() : m{1.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f, 0.0f, 1.0f} {}

Matrix3x3::Matrix3x3(const float rotationMatrix[9])
{
    std::copy(rotationMatrix, rotationMatrix + 9, m);
}

// Column j of the product is this matrix applied to column j of other, which is what makes (A * B)
// * v equal A * (B * v).
Matrix3x3 Matrix3x3::operator*(const Matrix3x3& other) const
{
    Matrix3x3 product;
    for (int column = 0; column < 3; ++column) {
        const Vector3 source(other.m[3 * column], other.m[3 * column + 1], other.m[3 * column + 2]);
        const Vector3 result = *this * source;
        product.m[3 * column] = result.x;
        product.m[3 * column + 1] = result.y;
        product.m[3 * column + 2] = result.z;
    }
    return product;
}

Matrix3x3 Matrix3x3::transpose() const
{
    Matrix3x3 result;
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column)
            result.m[3 * column + row] = at(column, row);
    }
    return result;
}

Matrix3x3 Matrix3x3::orthonormalized() const
{
    for (int column = 0; column < 3; ++column) {
        const Vector3 c(m[3 * column], m[3 * column + 1], m[3 * column + 2]);
        // A column of length 0 or a non-finite one gives the identity before any square root or
        // division runs.
        if (!(c.length() > kNoDirectionLength) || !std::isfinite(c.length()))
            return Matrix3x3();
    }
    // Quaternion (w, x, y, z) of the matrix, taken from its largest diagonal
    // combination so that the square root stays well away from 0.
    const double m00 = at(0, 0), m11 = at(1, 1), m22 = at(2, 2);
    // Identity example: the trace is 3, s = sqrt(4) * 2 = 4, w = 1 and x = y = z = 0, so the
    // identity comes back unchanged.
    const double trace = m00 + m11 + m22;
    double w, x, y, z;
    if (trace > 0.0) {
        const double s = std::sqrt(trace + 1.0) * 2.0;
        w = 0.25 * s;
        x = (at(2, 1) - at(1, 2)) / s;
        y = (at(0, 2) - at(2, 0)) / s;
        z = (at(1, 0) - at(0, 1)) / s;
    } else if (m00 > m11 && m00 > m22) {
        const double s = std::sqrt(std::max(1.0 + m00 - m11 - m22, 0.0)) * 2.0;
        // s is 0 only when the clamped radicand is 0; w = 1 with x = y = z = 0 is then the
        // identity quaternion.
        w = s > 0.0 ? (at(2, 1) - at(1, 2)) / s : 1.0;
        x = 0.25 * s;
        y = s > 0.0 ? (at(0, 1) + at(1, 0)) / s : 0.0;
        z = s > 0.0 ? (at(0, 2) + at(2, 0)) / s : 0.0;
    } else if (m11 > m22) {
        const double s = std::sqrt(std::max(1.0 + m11 - m00 - m22, 0.0)) * 2.0;
        w = s > 0.0 ? (at(0, 2) - at(2, 0)) / s : 1.0;
        x = s > 0.0 ? (at(0, 1) + at(1, 0)) / s : 0.0;
        y = 0.25 * s;
        z = s > 0.0 ? (at(1, 2) + at(2, 1)) / s : 0.0;
    } else {
        const double s = std::sqrt(std::max(1.0 + m22 - m00 - m11, 0.0)) * 2.0;
        w = s > 0.0 ? (at(1, 0) - at(0, 1)) / s : 1.0;
        x = s > 0.0 ? (at(0, 2) + at(2, 0)) / s : 0.0;
        y = s > 0.0 ? (at(1, 2) + at(2, 1)) / s : 0.0;
        z = 0.25 * s;
    }
    const double length = std::sqrt(w * w + x * x + y * y + z * z);
    // After the column check this is a last guard: a zero or non-finite quaternion also gives the
    // identity.
    if (!(length > 0.0) || !std::isfinite(length))
        return Matrix3x3();
    w /= length;
    x /= length;
    y /= length;
    z /= length;

    Matrix3x3 result;
    auto set = [&result](int row, int column, double value) {
        result.m[3 * column + row] = static_cast<float>(value);
    };
    set(0, 0, 1.0 - 2.0 * (y * y + z * z));
    set(0, 1, 2.0 * (x * y - z * w));
    set(0, 2, 2.0 * (x * z + y * w));
    set(1, 0, 2.0 * (x * y + z * w));
    set(1, 1, 1.0 - 2.0 * (x * x + z * z));
    set(1, 2, 2.0 * (y * z - x * w));
    set(2, 0, 2.0 * (x * z - y * w));
    set(2, 1, 2.0 * (y * z + x * w));
    set(2, 2, 1.0 - 2.0 * (x * x + y * y));
    return result;
}

Matrix3x3 Matrix3x3::rotation(float angle, const Vector3& axis)
{
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    const float t = 1.0f - c;
    const float x = axis.x, y = axis.y, z = axis.z;
    // Listed column by column. For pi/2 about (0, 0, 1): c = 0, s = 1, t = 1, so column 0 is (0,
    // 1, 0) and x turns into y.
    const float columns[9] = {
        c + x * x * t,     x * y * t + z * s, x * z * t - y * s,
        x * y * t - z * s, c + y * y * t,     y * z * t + x * s,
        x * z * t + y * s, y * z * t - x * s, c + z * z * t,
    };
    return Matrix3x3(columns);
}

bool normalize(Vector3& v)
{
    const float length = v.length();
    if (!(length > kNoDirectionLength) || !std::isfinite(length)) {
        v = Vector3();
        return false;
    }
    v = Vector3(v.x / length, v.y / length, v.z / length);
    return true;
}

float clampedAcos(float x)
{
    return std::acos(std::clamp(x, -1.0f, 1.0f));
}

float clampedAsin(float x)
{
    return std::asin(std::clamp(x, -1.0f, 1.0f));
}

Plane::Plane() : Plane(Vector3(0.0f, 0.0f, 0.0f), Vector3(0.0f, 0.0f, 1.0f)) {}

// a, b, c and d use the normal as given, so the equation is scaled by its length; only normal
// itself is made a unit vector.
Plane::Plane(const Vector3& point, const Vector3& normalVector)
    : a(normalVector.x),
      b(normalVector.y),
      c(normalVector.z),
      d(-normalVector.dot(point)),
      normal(normalVector)
{
    normalize(normal);
    const Vector3& k = normal;
    // e is always perpendicular to k, since e . k cancels to 0. For k = (0, 0, 1), e = (1, 0, 0)
    // and e x k = (0, -1, 0).
    const Vector3 e(k.z * k.z - k.y * k.x, k.x * k.x - k.z * k.y, k.y * k.y - k.x * k.z);
    point1 = point;
    point2 = point + e;
    point3 = point + e.cross(k);
}

void Plane::computeFromPoints()
{
    const Vector3 along2 = point2 - point1;
    const Vector3 along3 = point3 - point1;
    const Vector3 n = along2.cross(along3);
    a = n.x;
    b = n.y;
    c = n.z;
    // Any of the three points would do for d, since all lie on the plane. The later division only
    // runs for a nonzero normal.
    d = -(a * point2.x + b * point2.y + c * point2.z);
    const double length = std::sqrt(a * a + b * b + c * c);
    if (length > 0.0) {
        a /= length;
        b /= length;
        c /= length;
        d /= length;
    }
    Vector3 unit2 = along2;
    Vector3 unit3 = along3;
    normalize(unit2);
    normalize(unit3);
    // The cross of the two unit directions has length equal to the sine of their angle, hence the
    // final normalize.
    normal = unit2.cross(unit3);
    normalize(normal);
}

Vector3 Plane::projectPoint(const Vector3& q) const
{
    // Removes the part of q - point1 along the normal; this is a true projection only while normal
    // has unit length.
    return q - normal * normal.dot(q - point1);
}

Plane& defaultPlane()
{
    // Points (1, 0, 0) and (1, 1, 0) give the cross (0, 0, 1) and d = 0, which is the plane z = 0.
    static Plane plane;
    plane.point1 = Vector3(0.0f, 0.0f, 0.0f);
    plane.point2 = Vector3(1.0f, 0.0f, 0.0f);
    plane.point3 = Vector3(1.0f, 1.0f, 0.0f);
    plane.computeFromPoints();
    return plane;
}
