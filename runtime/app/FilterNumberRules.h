// The number rules of the filter dialogs' boxes, the same in every locale:
// a text holding any character other than a digit, "." or "," counts as "0";
// numbers are read as the C conversion reads them ("4,5" reads as 4); values
// are clamped to their field's range; filter values are written with three
// decimals ("%.3f"), ranges without decimals ("%.0f"). No Qt here.
#pragma once

#include <string>

namespace filterrules {

// The custom filter's ranges (millimetres) run from 0 to this.
inline constexpr float kMaxRange = 1600.0f;
// The dynamic filter's rate (radians per second) runs from 0 to this.
inline constexpr float kMaxRate = 50.0f;
// One arrow step of a filter value and of the rate.
inline constexpr float kFilterValueStep = 0.005f;
inline constexpr float kRateStep = 0.01f;

enum class FilterBox { Range, Value };

// The text itself when it holds only digits, "." and ","; else "0".
std::string screenedText(const std::string& text);

// The custom filter's check of one box: the screened number clamped to
// 0..1600 (range) or 0..1 (value). A value that the clamp changed, or that is
// 0, is written back ("%.0f" for a range, "%.3f" for a value); any other text
// stays as typed ("0.5" stays "0.5").
std::string checkedCustomFilterText(const std::string& text, FilterBox box);

// The dynamic filter's check of one box: the screened number clamped to
// 0..maximum, always written with three decimals.
std::string checkedDynamicFilterText(const std::string& text, float maximum);

// One arrow step of a filter value or the rate: the box's number (read
// without screening; a text that is no number steps from 0) plus steps x
// step, clamped to 0..maximum, with three decimals.
std::string steppedValueText(const std::string& text, int steps, float step, float maximum);

// One arrow step of a range: the whole number of the box's text plus steps,
// clamped to 0..1600, in decimal.
std::string steppedRangeText(const std::string& text, int steps);

// How many units one arrow step is worth after the arrow has been held for
// this long: 1, then 10 from 3 s on, 20 from 4 s on.
int acceleratedSteps(long long heldMs);

}  // namespace filterrules
