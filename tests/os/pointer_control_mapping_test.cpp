#include <gtest/gtest.h>

#include "platform/os/PointerControlMapping.h"

namespace velkaro::os {
namespace {

TEST(PointerControlMapping, SettingsToPointerControl) {
    struct Case {
        MouseSettingsValues values;
        PointerControl control;
    };
    const Case cases[] = {
        {{10, {0, 0, 0}}, {1, 1, 0}},    // what a pointer game sets: unscaled
        {{10, {6, 10, 1}}, {2, 1, 6}},   // Windows defaults
        {{10, {4, 0, 1}}, {2, 1, 4}},
        {{10, {3, 9, 2}}, {4, 1, 3}},
        {{1, {0, 0, 0}}, {1, 32, 0}},
        {{6, {0, 0, 0}}, {1, 2, 0}},
        {{20, {0, 0, 0}}, {7, 2, 0}},
        {{20, {5, 8, 2}}, {14, 1, 5}},
        {{8, {2, 0, 1}}, {3, 2, 2}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(pointerControlForSettings(c.values), c.control)
            << c.values.speed << " level " << c.values.acceleration.level;
    }
}

TEST(PointerControlMapping, PointerControlToSettings) {
    struct Case {
        PointerControl control;
        MouseSettingsValues values;
    };
    const Case cases[] = {
        {{2, 1, 4}, {10, {4, 0, 1}}},    // the X server's defaults
        {{1, 1, 0}, {10, {0, 0, 0}}},
        {{1, 1, 7}, {10, {7, 0, 0}}},
        {{3, 2, 5}, {8, {5, 0, 1}}},
        {{4, 1, 3}, {10, {3, 3, 2}}},
        {{10, 1, 2}, {16, {2, 2, 2}}},
        {{1, 2, 0}, {6, {0, 0, 0}}},
        {{1, 100, 0}, {1, {0, 0, 0}}},   // slower than any speed: the slowest
        {{100, 1, 0}, {20, {0, 0, 2}}},  // faster than any: the fastest
        {{5, 3, 7}, {9, {7, 0, 1}}},     // 5/6 per doubling: nearest 28/32
        {{0, 0, -1}, {10, {0, 0, 0}}},   // nonsense reads as unscaled
    };
    for (const Case& c : cases) {
        MouseSettingsValues got = settingsForPointerControl(c.control);
        EXPECT_EQ(got, c.values) << c.control.accelNumerator << "/" << c.control.accelDenominator
                                 << " threshold " << c.control.threshold << " gave speed "
                                 << got.speed << " level " << got.acceleration.level;
    }
}

// Speed and level both scale the one X factor; the settings whose factor
// reads back as the same level (level 0 up to speed 10, level 1 from 7 to 13,
// level 2 from 10) come back unchanged.
TEST(PointerControlMapping, SettingsWithAnUnambiguousFactorRoundTrip) {
    const int lowest[] = {1, 7, 10};
    const int highest[] = {10, 13, 20};
    for (int level = 0; level <= 2; ++level) {
        for (int speed = lowest[level]; speed <= highest[level]; ++speed) {
            MouseSettingsValues values{speed, {5, level == 2 ? 5 : 0, level}};
            EXPECT_EQ(settingsForPointerControl(pointerControlForSettings(values)), values)
                << "speed " << speed << " level " << level;
        }
    }
}

}  // namespace
}  // namespace velkaro::os
