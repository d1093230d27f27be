// The millisecond clock: real readings start far above 0; the test clock is
// exactly what tests set.
#include <gtest/gtest.h>

#include <thread>

#include "platform/tavrin_utils/Time.h"

namespace {

using tavrinUtils::Time;

TEST(Time, RealClockStartsFarAboveZeroAndNeverGoesBack) {
    Time::useRealClock();
    EXPECT_FALSE(Time::isTestClock());
    const double first = Time::getTimeInMilliseconds();
    EXPECT_GE(first, 1e6);
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    const double later = Time::getTimeInMilliseconds();
    EXPECT_GE(later - first, 19.0);
    EXPECT_LT(later - first, 5000.0);
}

TEST(Time, TestClockIsSetAndAdvancedThenRealClockReturns) {
    Time::setTestClock(1000000.0);
    EXPECT_TRUE(Time::isTestClock());
    EXPECT_EQ(Time::getTimeInMilliseconds(), 1000000.0);
    Time::advanceTestClock(5.0);
    Time::advanceTestClock(2.5);
    EXPECT_EQ(Time::getTimeInMilliseconds(), 1000007.5);
    Time::useRealClock();
    EXPECT_FALSE(Time::isTestClock());
    EXPECT_GE(Time::getTimeInMilliseconds(), 1e6);
}

}  // namespace
