// The number text rules of every number box.
#include <gtest/gtest.h>

#include "gui/ClampedNumberText.h"

#include <string>

namespace {

struct FormatCase {
    float lower;
    float upper;
    const char* text;
    bool threeDecimals;
    const char* expected;
};

const FormatCase kFormatCases[] = {
    // Screening: any character above '9' makes the text 0.
    {0, 10, "abc", true, "0.000"},
    {0, 10, "12a", true, "0.000"},
    {0, 10, "1e3", true, "0.000"},
    {0, 10, "1,5", true, "1.000"},
    {0, 0, "4,5", false, "4"},
    // Clamping, and none when both limits are 0.
    {0, 0, "-3.5", true, "-3.500"},
    {0, 5, "-3.5", true, "0.000"},
    {1, 5, "7", false, "5"},
    {5, 1, "3", false, "1"},
    {-2, 2, "-2", true, "-2.000"},
    // Reading.
    {0, 0, "", true, "0.000"},
    {0, 0, "  2.25", true, "2.250"},
    {0, 0, "0.1", true, "0.100"},
    {0, 0, "123456789", false, "123456792"},
    {0, 0, "\xC3\xA9", true, "0.000"},
    // Numbers beyond a float become the limit on their side, or 0 without
    // limits; an infinity is never written.
    {0, 0, "1000000000000000000000000000000000000000", true, "0.000"},
    {0, 0, "-1000000000000000000000000000000000000000", false, "0"},
    {0, 32767, "1000000000000000000000000000000000000000", true, "32767.000"},
    {-5, 5, "-1000000000000000000000000000000000000000", false, "-5"},
    {0, 0, "340282346638528859811704183484516925440", true, "340282346638528859811704183484516925440.000"},
};

TEST(FormatClampedFloat, ScreensReadsClampsAndFormats) {
    for (const FormatCase& c : kFormatCases) {
        EXPECT_EQ(FormatClampedFloat(c.lower, c.upper, c.text, c.threeDecimals), c.expected)
            << "limits " << c.lower << " " << c.upper << " text \"" << c.text << "\"";
    }
}

struct StepCase {
    float step;
    const char* text;
    int change;
    const char* expected;
};

const StepCase kStepCases[] = {
    {0.1f, "1.2", 1, "1.300"},
    {0.1f, "1.2", -1, "1.100"},
    {1.0f, "x", 1, "1.000"},
    {1.0f, "1e3", 1, "1001.000"},  // no screening when stepping
    {0.1f, "abc", -3, "-0.300"},
    {0.1f, "nan", 1, "0.100"},
};

TEST(StepSpinValue, AddsTheChangeTimesTheStep) {
    for (const StepCase& c : kStepCases) {
        EXPECT_EQ(StepSpinValue(c.step, c.text, c.change), c.expected) << "text \"" << c.text << "\"";
    }
}

// What a box shows after an arrow step: the step result through the field's
// rules. An overflowing step lands on the limit, never on 0 or "inf".
TEST(StepSpinValue, OverflowingStepEndsOnTheLimit) {
    const struct {
        const char* text;
        int change;
        float lower, upper;
        const char* expected;
    } cases[] = {
        {"1e39", 1, 0, 32767, "32767.000"},
        {"-1e39", -1, -10, 10, "-10.000"},
        {"1e39", 1, 0, 0, "0.000"},
        {"inf", -1, 0, 100, "100.000"},
        {"32767.000", 1, 0, 32767, "32767.000"},
        {"0.050", -1, 0, 32767, "0.000"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FormatClampedFloat(c.lower, c.upper, StepSpinValue(0.1f, c.text, c.change), true), c.expected)
            << c.text;
    }
}

}  // namespace
