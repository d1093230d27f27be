// Velocity in millimetres per second from the clock's timestamps.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/tavrin_utils/Derivatives.h"
#include "platform/tavrin_utils/Time.h"

namespace {

using tavrinUtils::Derivatives;
using tavrinUtils::Time;

// The test clock is pinned at a fixed base so each sample's time is exact; TearDown restores the
// real clock for later tests.
class DerivativesTest : public ::testing::Test {
protected:
    void SetUp() override { Time::setTestClock(1000000.0); }
    void TearDown() override { Time::useRealClock(); }

    // Takes one sample: moves the clock to base plus ms, then feeds a record holding only this
    // position.
    void at(double ms, float x, float y, float z) {
        Time::setTestClock(1000000.0 + ms);
        _tavrinControllerData record{};
        record.position[0] = x;
        record.position[1] = y;
        record.position[2] = z;
        derivatives.update(record);
    }

    Derivatives derivatives{0, 0, 0};
};

void expectVelocity(const tavrinMath::Vector3& v, float x, float y, float z) {
    EXPECT_FLOAT_EQ(v.x, x);
    EXPECT_FLOAT_EQ(v.y, y);
    EXPECT_FLOAT_EQ(v.z, z);
}

// Worked numbers: 5 mm over 5 ms is 1 mm per ms, reported as 1000 per second; the next step moves
// y by -10 and z by +10 over 10 ms, giving -1000 and 1000.
TEST_F(DerivativesTest, VelocityIsDistanceOverRealTime) {
    at(0, 0, 0, -300);
    expectVelocity(derivatives.getVelocity(), 0, 0, 0);
    at(5, 5, 0, -300);  // 5 mm in 5 ms
    expectVelocity(derivatives.getVelocity(), 1000, 0, 0);
    at(15, 5, -10, -290);  // the step is 10 ms, whatever the frame rate
    expectVelocity(derivatives.getVelocity(), 0, -1000, 1000);
}

// If the sample at the repeated time became the base, the step to 20 ms would give (20 - 500) / 10
// ms, which is -48000 per second; measuring from x=10 at 10 ms gives 1000.
TEST_F(DerivativesTest, ZeroTimeStepKeepsTheLastVelocityAndNeverGivesInfinity) {
    at(0, 0, 0, 0);
    at(10, 10, 0, 0);
    at(10, 500, 0, 0);  // same clock value: no new velocity
    const tavrinMath::Vector3 v = derivatives.getVelocity();
    EXPECT_TRUE(std::isfinite(v.x));
    expectVelocity(v, 1000, 0, 0);
    at(20, 20, 0, 0);  // measured from the last sample taken at a new time
    expectVelocity(derivatives.getVelocity(), 1000, 0, 0);
}

// The step back to 50 ms gives no new velocity, so 1000 remains; then 999 to 1009 over 10 ms gives
// 1000, showing the 50 ms sample became the new base.
TEST_F(DerivativesTest, ClockGoingBackwardsStartsOver) {
    at(100, 0, 0, 0);
    at(110, 10, 0, 0);
    at(50, 999, 0, 0);
    expectVelocity(derivatives.getVelocity(), 1000, 0, 0);
    at(60, 1009, 0, 0);
    expectVelocity(derivatives.getVelocity(), 1000, 0, 0);
}

// A separate object with its own clock steps: 10 mm over 10 ms is 1000 per second, and the x
// offset of 50 brings it to 950.
TEST_F(DerivativesTest, OffsetIsSubtractedFromTheVelocity) {
    Derivatives biased(0, 0, 100);
    biased.setOffset(50, 0, 0);
    Time::setTestClock(1000000.0);
    _tavrinControllerData record{};
    biased.update(record);
    Time::setTestClock(1000010.0);
    record.position[0] = 10;
    biased.update(record);
    expectVelocity(biased.getVelocity(), 950, 0, 0);
}

}  // namespace
