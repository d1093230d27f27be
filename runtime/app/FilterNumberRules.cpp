/*
 * The check functions screen the text first, read it with the shared number conversion, clamp it
 * and format it. The step functions read the text without screening, add the steps and then clamp
 * and format the same way. clamped is the one place where the limits are applied, and it also
 * turns NaN into 0.
 */
#include "runtime/app/FilterNumberRules.h"

#include <algorithm>
#include <cmath>

#include "platform/tavrin_utils/NumberText.h"

namespace filterrules {

namespace {

bool isNumberCharacter(char c)
{
    return (c >= '0' && c <= '9') || c == '.' || c == ',';
}

// 0..maximum; the bounds themselves included, as "not greater than 0" and
// "not less than the maximum" read.
float clamped(float value, float maximum)
{
    // NaN fails every comparison, so it needs its own test. It becomes 0, as do negative values
    // and -0.
    if (std::isnan(value) || value <= 0.0f)
        return 0.0f;
    if (value >= maximum)
        return maximum;
    return value;
}

}  // namespace

std::string screenedText(const std::string& text)
{
    // An empty text passes unchanged, since all_of holds when there are no characters.
    return std::all_of(text.begin(), text.end(), isNumberCharacter) ? text : std::string("0");
}

std::string checkedCustomFilterText(const std::string& text, FilterBox box)
{
    const float read = tavrinUtils::textToFloat(screenedText(text));
    const float maximum = box == FilterBox::Range ? kMaxRange : 1.0f;
    const float value = clamped(read, maximum);
    // With the value box, "0.50" stays as typed, "2" clamps to 1 and becomes "1.000", and "0"
    // becomes "0.000".
    if (value == read && value != 0.0f)
        return text;
    return tavrinUtils::formatFixed(value, box == FilterBox::Range ? 0 : 3);
}

std::string checkedDynamicFilterText(const std::string& text, float maximum)
{
    return tavrinUtils::formatFixed(clamped(tavrinUtils::textToFloat(screenedText(text)), maximum), 3);
}

std::string steppedValueText(const std::string& text, int steps, float step, float maximum)
{
    float value = tavrinUtils::textToFloat(text);
    // Infinity steps from the maximum; NaN and minus infinity step from 0.
    if (!std::isfinite(value))
        value = std::isinf(value) && value > 0.0f ? maximum : 0.0f;
    // With maximum 1, "0.998" plus one step of 0.005 is 1.003, which clamps to "1.000".
    return tavrinUtils::formatFixed(clamped(value + static_cast<float>(steps) * step, maximum), 3);
}

std::string steppedRangeText(const std::string& text, int steps)
{
    // The sum is taken in long long so that a number near the int limit plus the steps cannot
    // overflow. For example, 1595 + 10 = 1605, which clamps to "1600".
    const long long value = static_cast<long long>(tavrinUtils::textToInt(text)) + steps;
    return std::to_string(std::clamp<long long>(value, 0, static_cast<long long>(kMaxRange)));
}

int acceleratedSteps(long long heldMs)
{
    // The larger threshold is tested first, so 4500 ms gives 20 and not 10.
    if (heldMs >= 4000)
        return 20;
    if (heldMs >= 3000)
        return 10;
    return 1;
}

}  // namespace filterrules
