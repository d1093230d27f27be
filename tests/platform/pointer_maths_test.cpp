// The pointer's scalar helpers that stand in for library calls: each gives
// exactly the result of the call it replaces, bit for bit (sign of zero and
// not-a-number included), over sweeps of ordinary values, the edges where
// the shortcut hands over to the call, and values no controller sends.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <vector>

#include "platform/tavrin_utils/PointingMotion.h"
#include "platform/tavrin_utils/tavrinMath.h"

namespace {

template <typename T>
bool sameBits(T a, T b)
{
    if (std::isnan(a) && std::isnan(b))
        return true;
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// The angle brought into (-180, 180] the long way, through fmod.
double wrapDegreesThroughFmod(double degrees)
{
    degrees = std::fmod(degrees, 360.0);
    if (degrees > 180.0)
        degrees -= 360.0;
    else if (degrees <= -180.0)
        degrees += 360.0;
    return degrees;
}

TEST(PointerMathsTest, WrapDegreesEqualsTheFmodForm)
{
    const double inf = std::numeric_limits<double>::infinity();
    std::vector<double> angles = {0.0, -0.0, 180.0, -180.0, 360.0, -360.0, 540.0, -540.0, 720.0, -720.0,
                                  1e-300, -1e-300, 1e12, -1e12, 1e300, -1e300, inf, -inf,
                                  std::numeric_limits<double>::quiet_NaN()};
    for (double edge : {180.0, 360.0, 540.0}) {
        for (double sign : {1.0, -1.0}) {
            angles.push_back(std::nextafter(sign * edge, 0.0));
            angles.push_back(std::nextafter(sign * edge, sign * inf));
        }
    }
    // Steps of a controller sweep: small differences of yaws around whole
    // turns, and sums of yaw and half a turn.
    for (double a = -1100.0; a <= 1100.0; a += 0.173)
        angles.push_back(a);
    for (double a = -180.0; a <= 180.0; a += 0.0131)
        angles.push_back(a + 180.0);
    for (double angle : angles) {
        EXPECT_TRUE(sameBits(tavrinUtils::wrapDegrees(angle), wrapDegreesThroughFmod(angle)))
            << angle << " gives " << tavrinUtils::wrapDegrees(angle) << ", not " << wrapDegreesThroughFmod(angle);
    }
}

TEST(PointerMathsTest, HypotAboveAnswersAsHypotDoes)
{
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Shares of the limit around the factor of 2 either way where the
    // shortcut hands over to hypot, and around the limit itself.
    const double shares[] = {0.0, 0.25, 0.4999999, 0.5, 0.5000001, 0.7071067811865475, 0.7071067811865476,
                             0.999999999, 1.0, 1.000000001, 1.4142135623730951, 1.9999999, 2.0, 2.0000001, 3.0, 1e6};
    const double limits[] = {0.0, 1e-300, 1e-162, 1e-12, 1e-6, 1.0, 1e6, 1e32, 1e154, 1e300, inf};
    for (double limit : limits) {
        for (double a : shares) {
            for (double b : shares) {
                for (double sign : {1.0, -1.0}) {
                    const double x = sign * a * limit;
                    const double z = b * limit;
                    EXPECT_EQ(tavrinUtils::hypotAbove(x, z, limit), std::hypot(x, z) > limit)
                        << "hypot(" << x << ", " << z << ") against " << limit;
                }
            }
        }
    }
    // A direction's horizontal part against a millionth of its length, for
    // controllers tipped ever closer to straight up.
    for (double tip = 1e-3; tip > 1e-12; tip *= 0.83) {
        for (double heading = 0.0; heading < 6.3; heading += 0.7) {
            const double x = tip * std::sin(heading);
            const double z = -tip * std::cos(heading);
            const double length = std::sqrt(x * x + 1.0 + z * z);
            EXPECT_EQ(tavrinUtils::hypotAbove(x, z, 1e-6 * length), std::hypot(x, z) > 1e-6 * length) << tip;
        }
    }
    for (double odd : {nan, inf, -inf}) {
        EXPECT_EQ(tavrinUtils::hypotAbove(odd, 1.0, 1.0), std::hypot(odd, 1.0) > 1.0) << odd;
        EXPECT_EQ(tavrinUtils::hypotAbove(1.0, odd, 1e-6), std::hypot(1.0, odd) > 1e-6) << odd;
    }
    EXPECT_FALSE(tavrinUtils::hypotAbove(1.0, 1.0, nan));
}

TEST(PointerMathsTest, FractionOfEqualsFmodByOne)
{
    std::vector<float> values = {0.0f, -0.0f, 1.0f, -1.0f, 0.5f, -0.5f, 2.5f, -2.5f, 8388607.5f, -8388607.5f,
                                 8388608.0f, -8388608.0f, 16777217.0f, 1e30f, -1e30f,
                                 std::numeric_limits<float>::max(), -std::numeric_limits<float>::max(),
                                 std::numeric_limits<float>::denorm_min(), -std::numeric_limits<float>::denorm_min(),
                                 std::nextafter(1.0f, 0.0f), std::nextafter(-1.0f, 0.0f)};
    // Sub-pixel motions of a frame, and every sign and exponent: floats
    // taken at a fixed stride through all bit patterns.
    for (float v = -40.0f; v <= 40.0f; v += 0.0371f)
        values.push_back(v);
    for (std::uint64_t bits = 0; bits <= 0xffffffffull; bits += 10007) {
        const std::uint32_t pattern = static_cast<std::uint32_t>(bits);
        float v;
        std::memcpy(&v, &pattern, sizeof v);
        if (std::isfinite(v))
            values.push_back(v);
    }
    for (float v : values) {
        const float expected = std::fmod(v, 1.0f);
        const float actual = tavrinMath::fractionOf(v);
        if (!sameBits(actual, expected)) {
            ADD_FAILURE() << v << " gives " << actual << ", not " << expected;
            break;
        }
    }
}

}  // namespace
