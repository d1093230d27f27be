// The system's only clock, in milliseconds. Real runs read a steady clock;
// tests install a test clock. A clock value of 0 means "no timer" to its
// readers, so the real clock and test clocks both start far above 0: the
// real clock reads 1000000 at its first use and counts up from there.
#pragma once

namespace tavrinUtils {

class Time {
public:
    static double getTimeInMilliseconds();

    // Test clock: from now on getTimeInMilliseconds returns the value set
    // here until useRealClock is called.
    static void setTestClock(double milliseconds);
    static void advanceTestClock(double milliseconds);
    static void useRealClock();
    static bool isTestClock();
};

}  // namespace tavrinUtils
