// Locale-independent number reading and formatting with the C conversions'
// semantics: leading white space skipped, the leading number read, the rest
// ignored, no number gives 0. Never affected by LC_NUMERIC.
#pragma once

#include <string>
#include <string_view>

namespace tavrinUtils {

double textToDouble(std::string_view text);        // atof
float textToFloat(std::string_view text);          // (float)atof
int textToInt(std::string_view text);              // atoi, saturated to int's range
unsigned long textToUnsigned(std::string_view text); // strtoul base 10

// Formatting with '.' as the decimal point whatever the locale.
std::string formatFixed(double value, int decimals);  // printf("%.*f")
std::string formatGeneral(double value);              // printf("%g")

// Formatted stream input of one float (operator>> in the classic locale):
// skips leading white space, reads from position pos onwards, advances pos
// past the number. Returns false (value untouched) when no number follows.
bool streamReadFloat(std::string_view text, size_t& pos, float& value);

}  // namespace tavrinUtils
