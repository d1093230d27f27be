/*
 * Cleans and steps the text of number boxes. FormatClampedFloat screens the text, reads it, clamps
 * it and writes it back. StepSpinValue adds one arrow step and always writes three decimals,
 * leaving any clamping to a later FormatClampedFloat.
 */
#include "gui/ClampedNumberText.h"

#include "platform/tavrin_utils/NumberText.h"

#include <cmath>

namespace {

bool screensToZero(const std::string& text) {
    for (const char c : text) {
        // Bytes from 0x80 up count as below '9' (they are negative as char).
        if (static_cast<signed char>(c) > '9') return true;
    }
    return false;
}

}  // namespace

std::string FormatClampedFloat(float lower, float upper, std::string text, bool threeDecimals) {
    if (screensToZero(text)) text.assign(1, '0');
    float value = tavrinUtils::textToFloat(text);
    const bool limited = !(lower == 0.0f && upper == 0.0f);
    if (std::isnan(value)) value = 0.0f;
    // With limits, an infinity is kept, so the clamps below turn it into the limit on its side.
    if (std::isinf(value) && !limited) value = 0.0f;
    if (limited) {
        // With lower 5 and upper 2, a value of 3 becomes 5 here, then 2 on the next line.
        if (value <= lower) value = lower;
        if (value >= upper) value = upper;
    }
    return tavrinUtils::formatFixed(static_cast<double>(value), threeDecimals ? 3 : 0);
}

std::string StepSpinValue(float step, const std::string& boxText, int change) {
    float value = tavrinUtils::textToFloat(boxText);
    if (std::isnan(value)) value = 0.0f;
    value = static_cast<float>(change) * step + value;
    if (std::isinf(value)) {
        // Written out in full, 1e39 reads back as a float infinity.
        return tavrinUtils::formatFixed(std::copysign(1e39, static_cast<double>(value)), 3);
    }
    return tavrinUtils::formatFixed(static_cast<double>(value), 3);
}
