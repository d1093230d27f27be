// The engine's vector maths: the column layout of the controller's matrix,
// right-handed rotations, planes and projections, and no NaN anywhere.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/bindings/VectorMath.h"

namespace {

using tavrinMath::Vector3;

constexpr float kPi = 3.14159265f;

// Compares component by component within 1e-5, tagging each failure with what.
void expectNear(const Vector3& actual, const Vector3& expected, const char* what)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-5f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-5f) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-5f) << what;
}

TEST(MatrixTest, ReadsTheNineFloatsAsColumns)
{
    const float values[9] = {1, 2, 3, 4, 5, 6, 7, 8, 9};
    // The nine floats are read column by column: multiplying by a unit axis picks out one column,
    // and at(1, 2), row 1 of column 2 counting from 0, is the eighth value, 8.
    const Matrix3x3 m(values);
    expectNear(m * Vector3(1, 0, 0), Vector3(1, 2, 3), "first column");
    expectNear(m * Vector3(0, 1, 0), Vector3(4, 5, 6), "second column");
    // The pointing direction of a record is minus its last column.
    expectNear(m * Vector3(0, 0, -1), Vector3(-7, -8, -9), "pointing");
    EXPECT_FLOAT_EQ(m.at(1, 2), 8.0f);
}

TEST(MatrixTest, RotationsAreRightHanded)
{
    struct Case {
        const char* name;
        float degrees;
        Vector3 axis;
        Vector3 input;
        Vector3 expected;
    };
    const Case cases[] = {
        {"z turns x to y", 90, {0, 0, 1}, {1, 0, 0}, {0, 1, 0}},
        {"x turns y to z", 90, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}},
        {"y turns z to x", 90, {0, 1, 0}, {0, 0, 1}, {1, 0, 0}},
        {"x tips ahead upwards", 45, {1, 0, 0}, {0, 0, -1}, {0, std::sqrt(0.5f), -std::sqrt(0.5f)}},
        {"minus x tips ahead downwards", 90, {-1, 0, 0}, {0, 0, -1}, {0, -1, 0}},
        {"zero angle", 0, {0, 1, 0}, {0.3f, -2, 5}, {0.3f, -2, 5}},
    };
    for (const Case& c : cases)
        expectNear(Matrix3x3::rotation(c.degrees * kPi / 180.0f, c.axis) * c.input, c.expected, c.name);
}

TEST(MatrixTest, ProductTransposeAndOrthonormalization)
{
    const Matrix3x3 a = Matrix3x3::rotation(0.7f, Vector3(0, 1, 0));
    const Matrix3x3 b = Matrix3x3::rotation(-0.4f, Vector3(1, 0, 0));
    const Vector3 v(0.2f, -0.5f, 0.9f);
    // Applying (a * b) to v equals applying b first and then a.
    expectNear((a * b) * v, a * (b * v), "product applies the right factor first");
    expectNear((a * a.transpose()) * v, v, "the transpose undoes a rotation");

    // A rotation with rounding errors comes back as a rotation close to it.
    const Matrix3x3 rotation = a * b;
    Matrix3x3 rounded = rotation;
    // Each element i is nudged by (i % 3 - 1) thousandths: -0.001, 0 or +0.001. The cleaned matrix
    // must be orthonormal again and must move v by less than 3e-3 from the exact rotation.
    for (int i = 0; i < 9; ++i)
        rounded.m[i] += 0.001f * static_cast<float>(i % 3 - 1);
    const Matrix3x3 cleaned = rounded.orthonormalized();
    expectNear((cleaned * cleaned.transpose()) * v, v, "orthonormal again");
    const Vector3 moved = cleaned * v - rotation * v;
    EXPECT_LT(moved.length(), 3e-3f);

    // Nothing to take a rotation from: the identity, never NaN.
    const float zeros[9] = {};
    // An all-zero matrix orthonormalizes to the identity, so v comes back unchanged.
    expectNear(Matrix3x3(zeros).orthonormalized() * v, v, "zero matrix");
}

TEST(VectorTest, ZeroLengthVectorsHaveNoDirection)
{
    struct Case {
        const char* name;
        Vector3 input;
        bool direction;
        Vector3 expected;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // normalize returns whether v had a direction, and otherwise sets v to zero. A length of 1e-5
    // still normalizes, while a length of about 9e-8, or any NaN component, counts as no
    // direction.
    const Case cases[] = {
        {"three four", {3, 4, 0}, true, {0.6f, 0.8f, 0}},
        {"short", {0, 0, -1e-5f}, true, {0, 0, -1}},
        {"zero", {0, 0, 0}, false, {0, 0, 0}},
        {"rounding noise", {8e-8f, 0, -4e-8f}, false, {0, 0, 0}},
        {"not a number", {nan, 1, 0}, false, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        Vector3 v = c.input;
        EXPECT_EQ(normalize(v), c.direction) << c.name;
        expectNear(v, c.expected, c.name);
    }
}

TEST(VectorTest, InverseCosineAndSineTakeRoundingPastOne)
{
    // Arguments past ±1 are clamped first: acos of just over 1 is 0, acos of -1.2 is pi, and asin
    // of 1.5 is pi/2.
    EXPECT_FLOAT_EQ(clampedAcos(1.0000001f), 0.0f);
    EXPECT_FLOAT_EQ(clampedAcos(-1.2f), kPi);
    EXPECT_FLOAT_EQ(clampedAsin(1.5f), kPi / 2);
    EXPECT_NEAR(clampedAcos(0.5f), kPi / 3, 1e-6f);
}

TEST(PlaneTest, ProjectsAlongItsUnitNormal)
{
    // Built from a point and a normal of length 2: c keeps that normal's raw z of 2, and d is
    // -(normal · point) = -(2 * 5) = -10, while normal becomes the unit vector.
    const Plane plane(Vector3(0, 0, 5), Vector3(0, 0, 2));
    EXPECT_DOUBLE_EQ(plane.c, 2.0);
    EXPECT_DOUBLE_EQ(plane.d, -10.0);
    expectNear(plane.normal, Vector3(0, 0, 1), "normal");
    expectNear(plane.projectPoint(Vector3(1, 2, 9)), Vector3(1, 2, 5), "projection");
    // Its other points lie in it.
    expectNear(plane.projectPoint(plane.point2), plane.point2, "point2");
    expectNear(plane.projectPoint(plane.point3), plane.point3, "point3");

    const Plane slanted(Vector3(1, 1, 1), Vector3(1, 1, 0));
    // (3, 1, 7) lies 2/√2 from the plane along (1, 1, 0)/√2, so projecting subtracts (1, 1, 0),
    // giving (2, 0, 7).
    expectNear(slanted.projectPoint(Vector3(3, 1, 7)), Vector3(2, 0, 7), "slanted");
}

TEST(PlaneTest, DefaultPlaneIsZEqualsZero)
{
    Plane& plane = defaultPlane();
    plane.normal = Vector3(1, 0, 0);  // a caller may have changed it
    // Each call returns the same object, reset to z = 0 with normal (0, 0, 1), c 1 and d 0, so the
    // caller's change does not carry into the next call.
    Plane& again = defaultPlane();
    EXPECT_EQ(&plane, &again);
    expectNear(again.normal, Vector3(0, 0, 1), "normal");
    EXPECT_DOUBLE_EQ(again.c, 1.0);
    EXPECT_DOUBLE_EQ(again.d, 0.0);
    expectNear(again.projectPoint(Vector3(4, -2, 7)), Vector3(4, -2, 0), "projection");
}

}  // namespace
