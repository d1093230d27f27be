// The number rules of the filter dialogs, in the C locale and in a German one
// (where the C library and Qt write "4,5"): screening, clamps, formats,
// arrow steps and their acceleration; and the pitch calibration's maths.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

#include "runtime/app/FilterNumberRules.h"
#include "runtime/app/PitchCalibration.h"
#include "tests/runtime_app/NumericLocale.h"

namespace {

using filterrules::FilterBox;

// Runs each test in the C locale and in a German one.
class NumberRules : public ::testing::TestWithParam<const char*> {
protected:
    // Sets the locale for one test and skips the test where the system lacks the German locale;
    // the rule functions are called without any widget.
    void SetUp() override
    {
        locale_ = std::make_unique<NumericLocale>(GetParam());
        if (!locale_->active())
            GTEST_SKIP() << "no locale " << GetParam() << " on this system";
    }
    void TearDown() override { locale_.reset(); }

private:
    // Kept only so that the locale holds for the whole test.
    std::unique_ptr<NumericLocale> locale_;
};

// A typed text, the kind of box it is typed in, and the text the check leaves.
struct CheckCase {
    const char* typed;
    FilterBox box;
    const char* shown;
};

// A range box allows 0 to 1600 and a value box 0 to 1. A readable text already in range comes back
// as typed ("350.7", ".25"); others are rewritten, ranges as whole numbers and values with three
// decimals. Empty, unreadable and 44-digit texts give 0 or 1600, and a value box also gives
// "0.000" for "0", a trailing space, "1e-3" and "nan".
TEST_P(NumberRules, CustomFilterCheckClampsAndRewritesOnlyWhatChanged)
{
    const CheckCase cases[] = {
        {"2000", FilterBox::Range, "1600"},
        {"1600", FilterBox::Range, "1600"},
        {"-5", FilterBox::Range, "0"},
        {"abc", FilterBox::Range, "0"},
        {"350", FilterBox::Range, "350"},
        {"350.7", FilterBox::Range, "350.7"},
        {"", FilterBox::Range, "0"},
        {"99999999999999999999999999999999999999999999", FilterBox::Range, "1600"},
        {"0.5", FilterBox::Value, "0.5"},
        {"1.2", FilterBox::Value, "1.000"},
        {"0", FilterBox::Value, "0.000"},
        {"0,5", FilterBox::Value, "0.000"},
        {"4,5", FilterBox::Value, "1.000"},
        {".25", FilterBox::Value, ".25"},
        {"0.5 ", FilterBox::Value, "0.000"},
        {"1e-3", FilterBox::Value, "0.000"},
        {"nan", FilterBox::Value, "0.000"},
    };
    for (const CheckCase& c : cases)
        EXPECT_EQ(filterrules::checkedCustomFilterText(c.typed, c.box), c.shown) << '"' << c.typed << '"';
}

// Here every result has three decimals, so even "4.5" becomes "4.500". The maximum is a parameter,
// 50 for the rate and 1 for filter values, and the minimum is 0.
TEST_P(NumberRules, DynamicFilterCheckAlwaysWritesThreeDecimals)
{
    const struct {
        const char* typed;
        float maximum;
        const char* shown;
    } cases[] = {
        {"75", 50.0f, "50.000"}, {"4,5", 50.0f, "4.000"}, {"4.5", 50.0f, "4.500"}, {"x", 50.0f, "0.000"},
        {"-1", 1.0f, "0.000"},   {"0.98", 1.0f, "0.980"}, {"1.5", 1.0f, "1.000"},  {"", 1.0f, "0.000"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(filterrules::checkedDynamicFilterText(c.typed, c.maximum), c.shown) << '"' << c.typed << '"';
}

// The text is read, moved by steps times step, clamped to 0..maximum and written with three
// decimals. kFilterValueStep moves 0.500 to 0.505, and kRateStep moves "4,5", read as 4, to 4.010.
// Unreadable text and "nan" start from 0, and "1e999" less one step gives 0.995, as if it started
// from 1.
TEST_P(NumberRules, ArrowStepsClampAndKeepThreeDecimals)
{
    using filterrules::kFilterValueStep;
    using filterrules::kRateStep;
    const struct {
        const char* text;
        int steps;
        float step;
        float maximum;
        const char* result;
    } cases[] = {
        {"0.500", 1, kFilterValueStep, 1.0f, "0.505"},
        {"0.998", 1, kFilterValueStep, 1.0f, "1.000"},
        {"1.000", 1, kFilterValueStep, 1.0f, "1.000"},
        {"0.002", -1, kFilterValueStep, 1.0f, "0.000"},
        {"0.500", 10, kFilterValueStep, 1.0f, "0.550"},
        {"abc", 1, kFilterValueStep, 1.0f, "0.005"},
        {"nan", 1, kFilterValueStep, 1.0f, "0.005"},
        {"1e999", -1, kFilterValueStep, 1.0f, "0.995"},
        {"4,5", 1, kRateStep, 50.0f, "4.010"},
        {"49.995", 1, kRateStep, 50.0f, "50.000"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(filterrules::steppedValueText(c.text, c.steps, c.step, c.maximum), c.result)
            << '"' << c.text << "\" " << c.steps;

    // Ranges step by whole numbers between 0 and 1600, so "350.9" up one gives 351 and "x" up
    // twenty gives 20.
    const struct {
        const char* text;
        int steps;
        const char* result;
    } ranges[] = {{"350", 1, "351"},  {"350.9", 1, "351"}, {"1600", 1, "1600"},
                  {"0", -1, "0"},     {"x", 20, "20"},     {"1590", 20, "1600"}};
    for (const auto& c : ranges)
        EXPECT_EQ(filterrules::steppedRangeText(c.text, c.steps), c.result) << '"' << c.text << "\" " << c.steps;
}

INSTANTIATE_TEST_SUITE_P(Locales, NumberRules, ::testing::Values("C", "de_DE.UTF-8"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             return std::string(info.param) == "C" ? std::string("C") : std::string("German");
                         });

// Maps a held time in milliseconds to a step count: 1 below 3000, 10 from 3000 to 3999, and 20
// from 4000 on.
TEST(NumberRulesAcceleration, StepsGrowWhileAnArrowIsHeld)
{
    const std::pair<long long, int> cases[] = {{0, 1}, {2500, 1}, {2999, 1}, {3000, 10}, {3999, 10}, {4000, 20},
                                               {60000, 20}};
    for (const auto& [held, steps] : cases)
        EXPECT_EQ(filterrules::acceleratedSteps(held), steps) << held << " ms";
}

// Zeroes the whole record, then copies the given floats into rotationMatrix in order; the list
// must not be longer than rotationMatrix.
_tavrinControllerData recordWithRotation(std::initializer_list<float> matrix)
{
    _tavrinControllerData record{};
    std::copy(matrix.begin(), matrix.end(), record.rotationMatrix);
    return record;
}

// The pitch comes from the last three entries, negated to give forward. Entries (0, -1, 0) give
// forward (0, 1, 0), straight up at π/2, while a zero column or NaNs give no pitch.
TEST(PitchCalibrationMaths, PitchOfTheForwardDirection)
{
    const float c = std::cos(0.5f);
    const float s = std::sin(0.5f);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const struct {
        const char* what;
        _tavrinControllerData record;
        std::optional<float> pitch;
    } cases[] = {
        {"level", recordWithRotation({1, 0, 0, 0, 1, 0, 0, 0, 1}), 0.0f},
        // Tilted up by 0.5 rad about x: forward is (0, sin, -cos).
        {"tilted up", recordWithRotation({1, 0, 0, 0, c, s, 0, -s, c}), 0.5f},
        {"tilted down", recordWithRotation({1, 0, 0, 0, c, -s, 0, s, c}), -0.5f},
        {"straight up", recordWithRotation({1, 0, 0, 0, 0, 1, 0, -1, 0}), 1.5707964f},
        // A forward column scaled by 3 still gives the same direction.
        {"unnormalised", recordWithRotation({1, 0, 0, 0, c, s, 0, -3 * s, 3 * c}), 0.5f},
        {"no length", recordWithRotation({1, 0, 0, 0, 1, 0, 0, 0, 0}), std::nullopt},
        {"not a number", recordWithRotation({1, 0, 0, 0, 1, 0, nan, nan, nan}), std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::optional<float> pitch = measuredPitch(c.record);
        // ASSERT stops the test before an absent pitch is dereferenced; 1e-5 allows for float
        // rounding in the trigonometry.
        ASSERT_EQ(pitch.has_value(), c.pitch.has_value());
        if (pitch) {
            EXPECT_NEAR(*pitch, *c.pitch, 1e-5);
        }
    }
    // 0.5 rad is 28.65 degrees, so wholeDegrees cuts toward zero, giving 28 and -28.
    EXPECT_EQ(wholeDegrees(0.5f), 28);
    EXPECT_EQ(wholeDegrees(-0.5f), -28);
}

// The controller calibrated is the hand without the pointer: P1L gives P1R, P1R gives P1L, and an
// empty name gives P1L. The prompt names that hand.
TEST(PitchCalibrationMaths, TheHandWithoutThePointerIsCalibrated)
{
    EXPECT_EQ(calibrationController("P1L"), tavrinUtils::P1R);
    EXPECT_EQ(calibrationController("P1R"), tavrinUtils::P1L);
    EXPECT_EQ(calibrationController(""), tavrinUtils::P1L);
    EXPECT_EQ(calibrationPrompt(tavrinUtils::P1R),
              QStringLiteral("Put the right controller in a neutral position and press calibrate."));
    EXPECT_EQ(calibrationPrompt(tavrinUtils::P1L),
              QStringLiteral("Put the left controller in a neutral position and press calibrate."));
}

}  // namespace
