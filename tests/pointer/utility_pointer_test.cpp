// The utility library's view angles and pointer: directions, centre,
// sensitivity, acceleration, slide and locks.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "PointerScene.h"
#include "platform/tavrin/RestFrame.h"
#include "platform/tavrin_utils/FPSViewAngles.h"
#include "platform/tavrin_utils/SdkMousePointer.h"

namespace pointertest {
namespace {

using tavrinUtils::FPSViewAngles;
using SdkPointer = tavrinUtils::MousePointer;

// Builds a record at rest whose rotation matrix is replaced by the orientation for the given yaw,
// pitch and roll in degrees, with positive values meaning right, up and clockwise.
_tavrinControllerData record(double yawRight, double pitchUp = 0.0, double rollClockwise = 0.0)
{
    _tavrinControllerData r = tavrin::restRecord();
    const std::array<float, 9> m = orientation(yawRight, pitchUp, rollClockwise);
    std::copy(m.begin(), m.end(), r.rotationMatrix);
    return r;
}

// A record whose rotation matrix is all zero, so it has no pointing direction; the view angles and
// the pointer must keep their last values on it.
_tavrinControllerData noDirection()
{
    _tavrinControllerData r = tavrin::restRecord();
    std::fill(std::begin(r.rotationMatrix), std::end(r.rotationMatrix), 0.0f);
    return r;
}

// View angles come in these units per degree, so each expected value is degrees times kUnit.
constexpr float kUnit = FPSViewAngles::kUnitsPerDegree;

TEST(ViewAnglesTest, AnglesFollowTheControllerWithGainsOffsetsAndInversion)
{
    struct Parameter {
        int index;
        float value;
    };
    struct Case {
        const char* name;
        std::vector<Parameter> parameters;
        double yaw, pitch, roll;
        float x, y, z;
    };
    // Turning right or pointing up gives a negative x or y, and rolling clockwise gives a positive
    // z. Parameter 1 scales yaw and parameter 2 scales pitch, so yaw -10 at 1.3 gives 13 degrees
    // and pitch -5 at 2.0 gives 10. Parameter 15 set to 1 flips pitch's sign, and parameters 13
    // and 14 add 5 and -2 degrees to x and y.
    const Case cases[] = {
        {"ahead", {}, 0, 0, 0, 0, 0, 0},
        {"turned right", {}, 30, 0, 0, -30 * kUnit, 0, 0},
        {"pointing up", {}, 0, 20, 0, 0, -20 * kUnit, 0},
        {"rolled clockwise", {}, 0, 0, 25, 0, 0, 25 * kUnit},
        {"gains", {{1, 1.3f}, {2, 2.0f}}, -10, -5, 0, 13 * kUnit, 10 * kUnit, 0},
        {"pitch inverted", {{15, 1.0f}}, 0, 20, 0, 0, 20 * kUnit, 0},
        {"offsets", {{13, 5.0f}, {14, -2.0f}}, 0, 0, 0, 5 * kUnit, -2 * kUnit, 0},
    };
    for (const Case& c : cases) {
        FPSViewAngles angles;
        for (const Parameter& p : c.parameters)
            angles.setParameter(p.index, p.value);
        const _tavrinControllerData r = record(c.yaw, c.pitch, c.roll);
        angles.update(r, r, 0.0);
        const tavrinMath::Vector3 a = angles.getViewAngles();
        EXPECT_NEAR(a.x, c.x, 1e-4f) << c.name;
        EXPECT_NEAR(a.y, c.y, 1e-4f) << c.name;
        EXPECT_NEAR(a.z, c.z, 1e-4f) << c.name;
    }
}

TEST(ViewAnglesTest, YawCountsWholeTurnsAndKeepsItsValueWithoutADirection)
{
    FPSViewAngles angles;
    // Steps of 30 degrees carry the yaw past a whole turn, and x keeps counting: 390 degrees reads
    // -390 units, not -30.
    for (int degrees = 0; degrees <= 420; degrees += 30) {
        const _tavrinControllerData r = record(degrees);
        angles.update(r, r, 0.0);
        EXPECT_NEAR(angles.getViewAngles().x, -degrees * kUnit, 1e-3f) << degrees;
    }
    // Straight up: no yaw to read, the last one stays.
    const _tavrinControllerData up = record(420, 90);
    angles.update(up, up, 0.0);
    EXPECT_NEAR(angles.getViewAngles().x, -420 * kUnit, 1e-3f);
    EXPECT_NEAR(angles.getViewAngles().y, -90 * kUnit, 1e-3f);
    // A broken record changes nothing.
    const _tavrinControllerData broken = noDirection();
    angles.update(broken, broken, 0.0);
    EXPECT_NEAR(angles.getViewAngles().y, -90 * kUnit, 1e-3f);
}

TEST(ViewAnglesTest, SmoothingTakesAShareOfEachNewAngle)
{
    FPSViewAngles angles;
    // With smoothing 0.5, each update moves the angle halfway to the new one: 0 then 10 degrees
    // gives 5, and 10 again gives 7.5.
    angles.setParameter(FPSViewAngles::SMOOTHING, 0.5f);
    const _tavrinControllerData ahead = record(0);
    const _tavrinControllerData left = record(-10);
    angles.update(ahead, ahead, 0.0);
    angles.update(left, left, 0.0);
    EXPECT_NEAR(angles.getViewAngles().x, 5 * kUnit, 1e-4f);
    angles.update(left, left, 0.0);
    EXPECT_NEAR(angles.getViewAngles().x, 7.5f * kUnit, 1e-4f);
}

// A direction in degrees, and the position expected after it as fractions of the screen.
struct Step {
    double yaw;
    double pitch;
    float x;
    float y;
};

void expectSteps(SdkPointer& pointer, const std::vector<Step>& steps, const char* name)
{
    // All steps go to one pointer in order, so each expectation depends on the state the earlier
    // steps left.
    for (size_t i = 0; i < steps.size(); ++i) {
        const tavrinMath::Vector2 p = pointer.update(record(steps[i].yaw, steps[i].pitch));
        EXPECT_NEAR(p.x, steps[i].x, 1e-4f) << name << " step " << i;
        EXPECT_NEAR(p.y, steps[i].y, 1e-4f) << name << " step " << i;
    }
}

TEST(SdkPointerTest, MapsDirectionsAroundTheCentre)
{
    struct Case {
        const char* name;
        float sensitivity;
        bool slide;
        std::vector<Step> steps;
    };
    // At sensitivity 1 the screen spans 60 degrees across and 33.75 degrees up, so 15 degrees is
    // 15/60 = 0.25 past the centre. Without slide, positions clamp to 0..1; with slide they go on,
    // so 45 degrees gives 1.25 and 360 gives 0.5 + 360/60 = 6.5. When held, 170 degrees gives
    // 0.6667, as 10 degrees right would; 190 acts like 10 degrees left, and 360 like straight
    // ahead. At 90 degrees up, x returns to 0.5.
    const Case cases[] = {
        {"ahead is the centre", 1, false, {{0, 0, 0.5f, 0.5f}}},
        {"a quarter across and up", 1, false, {{15, 0, 0.75f, 0.5f}, {0, 8.4375, 0.5f, 0.75f}}},
        {"left and down", 1, false, {{-6, -3.375, 0.4f, 0.4f}}},
        {"sensitivity needs less turning", 2, false, {{7.5, 0, 0.75f, 0.5f}}},
        {"held inside without slide", 1, false, {{45, -30, 1.0f, 0.0f}, {15, 0, 0.75f, 0.5f}}},
        {"free with slide", 1, true, {{45, 0, 1.25f, 0.5f}, {-36, 0, -0.1f, 0.5f}}},
        {"slide follows whole turns", 1, true,
         {{0, 0, 0.5f, 0.5f}, {90, 0, 2.0f, 0.5f}, {170, 0, 3.3333f, 0.5f}, {190, 0, 3.6667f, 0.5f},
          {360, 0, 6.5f, 0.5f}}},
        {"held: behind comes back to the middle", 1, false,
         {{90, 0, 1.0f, 0.5f}, {170, 0, 0.6667f, 0.5f}, {190, 0, 0.3333f, 0.5f}, {360, 0, 0.5f, 0.5f}}},
        {"held: straight up is the top's middle", 1, false, {{40, 60, 1.0f, 1.0f}, {40, 90, 0.5f, 1.0f}}},
    };
    for (const Case& c : cases) {
        SdkPointer pointer;
        pointer.setSensitivity(c.sensitivity);
        pointer.setSlideEnabled(c.slide);
        expectSteps(pointer, c.steps, c.name);
    }
}

TEST(SdkPointerTest, TheShareAcrossFallsOnlyBeyondSixtyDegreesUpOrDown)
{
    constexpr double kRadiansPerDegree = 3.14159265358979323846 / 180.0;
    // Values on either side of 59 and 60 degrees probe where the share starts to fall, and the
    // 0.25-degree sweep below 89.9 covers the rest, each tried both up and down.
    std::vector<double> elevations = {58.999, 59.0, 59.001, 59.999, 60.0, 60.001};
    for (double e = 0.0; e < 89.9; e += 0.25)
        elevations.push_back(e);
    for (double e : elevations) {
        for (double sign : {1.0, -1.0}) {
            const double elevation = sign * e;
            // The share is the squared ratio cos(e)/cos(60), capped at 1, so 10 degrees of yaw
            // moves the full 10/60 up to 60 degrees of elevation; at 75 degrees the share is about
            // 0.268, which puts x at about 0.5447.
            const double share = std::cos(elevation * kRadiansPerDegree) / std::cos(60.0 * kRadiansPerDegree);
            const double expected = 0.5 + 10.0 * std::min(1.0, share * share) / 60.0;
            SdkPointer pointer;
            EXPECT_NEAR(pointer.update(record(10, elevation)).x, expected, 1e-6) << elevation;
        }
    }
}

TEST(SdkPointerTest, WindowLockSlidesTheSidesOfARelativePointer)
{
    struct Case {
        const char* name;
        bool slide;
        bool clientBounds;
        std::vector<Step> steps;
    };
    // Window: the middle half across; client: the left half of it.
    const SdkPointer::Bounds window{0.25f, 0.0f, 0.75f, 1.0f};
    const SdkPointer::Bounds client{0.25f, 0.0f, 0.5f, 1.0f};
    // With slide, 30 degrees stops at the window's right side, 0.75, and turning back 3 degrees
    // moves 0.05 at once, then 15 degrees more moves a further 0.25. With client bounds, the right
    // side is 0.5. Up and down, 30 degrees clamps at 1.0, and turning 5 degrees back gives 1 -
    // 5/33.75. Without slide the window does not confine the pointer: 30 degrees reaches the
    // screen edge 1.0, and 27 degrees maps straight to 0.5 + 27/60 = 0.95.
    const Case cases[] = {
        {"sides slide", true, false, {{30, 0, 0.75f, 0.5f}, {27, 0, 0.7f, 0.5f}, {12, 0, 0.45f, 0.5f}}},
        {"at the client rectangle", true, true, {{30, 0, 0.5f, 0.5f}, {-30, 0, 0.25f, 0.5f}, {-27, 0, 0.3f, 0.5f}}},
        {"up and down too", true, false, {{0, 30, 0.5f, 1.0f}, {0, 25, 0.5f, 1.0f - 5 / 33.75f}}},
        {"without slide only the region holds", false, false, {{30, 0, 1.0f, 0.5f}, {27, 0, 0.95f, 0.5f}}},
    };
    for (const Case& c : cases) {
        SdkPointer pointer;
        pointer.setSlideEnabled(c.slide);
        pointer.setLockRelativeToWindow(true);
        pointer.setLockRelativeToClientBounds(c.clientBounds);
        pointer.setWindowBounds(window, client);
        expectSteps(pointer, c.steps, c.name);
    }
}

TEST(SdkPointerTest, RecentringMakesTheCurrentDirectionTheCentre)
{
    SdkPointer pointer;
    pointer.setSlideEnabled(true);
    pointer.update(record(10, 5));
    // setCenter makes the last update's direction, (10, 5), the new centre, so turning to 25
    // degrees is 15 to the right, giving 0.75.
    pointer.setCenter();
    EXPECT_NEAR(pointer.getPosition().x, 0.5f, 1e-6f);
    expectSteps(pointer, {{10, 5, 0.5f, 0.5f}, {25, 5, 0.75f, 0.5f}}, "screen centre");

    // The window's centre, of the client rectangle when locked to it.
    pointer.setWindowBounds({0.5f, 0.0f, 1.0f, 0.5f}, {0.6f, 0.1f, 0.8f, 0.3f});
    // setWindowCenter uses the latest update's direction, here straight ahead, and places it at
    // the window's centre (0.75, 0.25). After locking to client bounds it places that direction at
    // the client's centre (0.7, 0.2), and 6 degrees right then moves 6/60 = 0.1.
    pointer.update(record(0));
    pointer.setWindowCenter();
    expectSteps(pointer, {{0, 0, 0.75f, 0.25f}}, "window centre");
    pointer.setLockRelativeToClientBounds(true);
    pointer.setWindowCenter();
    expectSteps(pointer, {{0, 0, 0.7f, 0.2f}, {6, 0, 0.8f, 0.2f}}, "client centre");
}

TEST(SdkPointerTest, AccelerationTakesFastTurnsFurther)
{
    struct Case {
        const char* name;
        float acceleration;
        std::vector<double> yaws;
        float x;
    };
    // With acceleration 1, each step of d degrees moves d * (1 + |d|) sixtieths: four 1-degree
    // steps give 8/60, and one 4-degree step gives 20/60. Coming back in four 1-degree steps
    // removes 8, leaving 12/60. With acceleration off, or set negative, only the total of 4/60
    // counts.
    const Case cases[] = {
        {"off: slow", 0, {0, 1, 2, 3, 4}, 0.5f + 4 / 60.0f},
        {"off: fast", 0, {0, 4}, 0.5f + 4 / 60.0f},
        {"on: slow", 1, {0, 1, 2, 3, 4}, 0.5f + 4 * (1 + 1) / 60.0f},
        {"on: fast", 1, {0, 4}, 0.5f + 4 * (1 + 4) / 60.0f},
        {"on: fast there, slow back", 1, {0, 4, 3, 2, 1, 0}, 0.5f + (4 * 4 - 4) / 60.0f},
        {"negative is off", -1, {0, 4}, 0.5f + 4 / 60.0f},
    };
    for (const Case& c : cases) {
        SdkPointer pointer;
        pointer.setSlideEnabled(true);
        pointer.setAcceleration(c.acceleration);
        tavrinMath::Vector2 p;
        for (double yaw : c.yaws)
            p = pointer.update(record(yaw));
        EXPECT_NEAR(p.x, c.x, 1e-4f) << c.name;
    }
}

TEST(SdkPointerTest, ABrokenRecordOrAVerticalControllerKeepsTheLastValues)
{
    SdkPointer pointer;
    pointer.setSlideEnabled(true);
    // 12 degrees right is 0.5 + 12/60 = 0.7, the value the broken record must leave in place.
    expectSteps(pointer, {{12, 0, 0.7f, 0.5f}}, "before");
    const tavrinMath::Vector2 p = pointer.update(noDirection());
    EXPECT_NEAR(p.x, 0.7f, 1e-5f);
    // Straight up: the yaw stays, the pitch follows.
    expectSteps(pointer, {{12, 90, 0.7f, 0.5f + 90 / 33.75f}}, "vertical");
}

}  // namespace
}  // namespace pointertest
