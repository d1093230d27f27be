// The joystick sector must answer exactly as turning the stick and asking
// atan2f does, also on and next to the sector's edges, for sticks of length
// 0, negative dead zones and values that are no number.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "engine/bindings/JoystickSector.h"
#include "engine/bindings/VectorMath.h"

namespace {

constexpr float kPi = 3.14159265358979323846f;

// The sector test written out in full: a fresh turn and atan2f.
bool direct(float directionAngle, float halfAngle, float x, float y, float deadZone)
{
    const Matrix3x3 turn = Matrix3x3::rotation(directionAngle, tavrinMath::Vector3(0.0f, 0.0f, 1.0f));
    const tavrinMath::Vector3 v = turn * tavrinMath::Vector3(x, y, 0.0f);
    return v.length() > deadZone && std::fabs(std::atan2(v.y, v.x)) < halfAngle;
}

// Stick positions at many angles and lengths, with the float neighbours of
// the points on every sector edge of every direction.
std::vector<std::pair<float, float>> sticks()
{
    std::vector<std::pair<float, float>> points;
    const float lengths[] = {1e-30f, 0.03f, 0.05f, 0.0500001f, 0.3f, 0.7071f, 1.0f, 1.5f};
    for (float length : lengths) {
        for (int step = 0; step < 2880; ++step) {
            const float angle = 2.0f * kPi * static_cast<float>(step) / 2880.0f;
            const float x = length * std::cos(angle);
            const float y = length * std::sin(angle);
            points.emplace_back(x, y);
            points.emplace_back(std::nextafter(x, 2.0f), y);
            points.emplace_back(x, std::nextafter(y, -2.0f));
        }
    }
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const std::pair<float, float> specials[] = {{0.0f, 0.0f}, {-0.0f, 0.0f}, {0.0f, -0.0f}, {-0.0f, -0.0f},
                                                {1.0f, 0.0f}, {-1.0f, 0.0f}, {0.0f, 1.0f}, {0.0f, -1.0f},
                                                {1.0f, 1.0f}, {-1.0f, 1.0f}, {1.0f, -1.0f}, {-1.0f, -1.0f},
                                                {inf, 0.0f}, {inf, inf}, {-inf, 1.0f}, {nan, 0.5f},
                                                {0.5f, nan}, {1e-45f, 0.0f}, {-1e-45f, 1e-45f}};
    for (const auto& special : specials)
        points.push_back(special);
    return points;
}

TEST(JoystickSector, AnswersAsTurningAndAtan2Do)
{
    // Every direction's turn with the half-angles of 4_way, 8_way and blend.
    const float directionAngles[] = {
        kPi, 0.0f, 3.0f * kPi / 2.0f, kPi / 2.0f, 5.0f * kPi / 4.0f, 7.0f * kPi / 4.0f, 3.0f * kPi / 4.0f, kPi / 4.0f,
    };
    const float halfAngles[] = {kPi / 4.0f, kPi / 8.0f, kPi / 2.0f * 1.5f * 0.5f};
    const float deadZones[] = {0.05f, 0.0f, -1.0f, 0.7071f};
    const auto points = sticks();

    JoystickSector sector;
    for (float halfAngle : halfAngles) {
        for (float directionAngle : directionAngles) {
            sector.aim(directionAngle, halfAngle);
            for (float deadZone : deadZones) {
                int differences = 0;
                for (const auto& [x, y] : points) {
                    if (sector.holds(x, y, deadZone) != direct(directionAngle, halfAngle, x, y, deadZone)) {
                        if (++differences <= 5)
                            ADD_FAILURE() << "stick " << x << "," << y << " turn " << directionAngle << " half-angle "
                                          << halfAngle << " dead zone " << deadZone;
                    }
                }
                EXPECT_EQ(differences, 0);
            }
        }
    }
}

// A sector aimed anew takes the new direction and half-angle.
TEST(JoystickSector, FollowsANewAim)
{
    JoystickSector sector;
    sector.aim(0.0f, kPi / 4.0f);
    EXPECT_TRUE(sector.holds(1.0f, 0.0f, 0.05f));
    sector.aim(kPi, kPi / 4.0f);
    EXPECT_FALSE(sector.holds(1.0f, 0.0f, 0.05f));
    EXPECT_TRUE(sector.holds(-1.0f, 0.0f, 0.05f));
    sector.aim(kPi, kPi / 8.0f);
    EXPECT_FALSE(sector.holds(-1.0f, 0.6f, 0.05f));
    sector.aim(kPi, kPi / 4.0f);
    EXPECT_TRUE(sector.holds(-1.0f, 0.6f, 0.05f));
}

}  // namespace
