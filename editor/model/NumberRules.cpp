/*
 * Number texts for the editor's files are read and written here. A hand-written scanner finds the
 * longest decimal number at a position, and textToFloat converts exactly that span.
 * readPositionPair reads two such numbers. formatFloatForFile searches precisions 6 to 9 for the
 * shortest text that reads back as the same float, checking with that same textToFloat. The zero
 * tests are plain string_view comparisons, and firstTwoWords splits on the same six white-space
 * characters.
 */
#include "editor/model/NumberRules.h"

#include "platform/tavrin_utils/NumberText.h"

#include <charconv>
#include <cmath>
#include <cstring>

namespace velkaro::editor {

namespace {

// These are the six C white-space characters, tested directly and not through std::isspace, so the
// result does not depend on a locale.
bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Length of the decimal number (sign, digits, point, exponent) at the start
// of the text; 0 when there is none.
size_t decimalNumberLength(std::string_view text) {
    size_t i = 0;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    // Digits on either side of the point count together. "5." and ".5" are numbers, while ".", "+"
    // and "-." give length 0.
    size_t digits = 0;
    while (i < text.size() && isDigit(text[i])) { ++i; ++digits; }
    if (i < text.size() && text[i] == '.') {
        ++i;
        while (i < text.size() && isDigit(text[i])) { ++i; ++digits; }
    }
    if (digits == 0) return 0;
    // The exponent is taken only when a digit follows "e" and its optional sign. "1e" and "1e+x"
    // stop at length 1, and "2.5e3x" gives 5.
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        size_t j = i + 1;
        if (j < text.size() && (text[j] == '+' || text[j] == '-')) ++j;
        if (j < text.size() && isDigit(text[j])) {
            while (j < text.size() && isDigit(text[j])) ++j;
            i = j;
        }
    }
    return i;
}

// Reads one number at pos (after white space); false when there is none.
bool readDecimal(std::string_view text, size_t& pos, float& value) {
    while (pos < text.size() && isSpace(text[pos])) ++pos;
    // substr(pos) with pos at the end gives an empty view, so text of only white space reads as no
    // number.
    const size_t length = decimalNumberLength(text.substr(pos));
    if (length == 0) return false;
    // Only the scanned span is converted, so trailing text such as "12px" reads as 12.
    value = tavrinUtils::textToFloat(text.substr(pos, length));
    pos += length;
    return true;
}

}  // namespace

bool textAboveZeroText(std::string_view text) {
    return !text.empty() && text.compare("0") > 0;
}

bool textNotBelowZeroText(std::string_view text) {
    return !text.empty() && text.compare("0") >= 0;
}

// "12 abc" gives (12, 0); "abc 5" gives (0, 0); "3 4 5" gives (3, 4), and the rest is ignored.
std::pair<float, float> readPositionPair(std::string_view text) {
    float x = 0.0f;
    float y = 0.0f;
    size_t pos = 0;
    if (readDecimal(text, pos, x)) {
        if (!readDecimal(text, pos, y)) y = 0.0f;
    } else {
        x = 0.0f;
    }
    return {x, y};
}

std::string formatFloatForFile(float value) {
    char buffer[64];
    // Infinity and NaN skip the search: NaN never equals itself, so the round-trip test could not
    // pass. Plain to_chars gives texts such as "inf" or "nan".
    if (!std::isfinite(value)) {
        auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
        return std::string(buffer, result.ptr);
    }
    // Six digits are tried first, so 0.1f gives "0.1" because that reads back as the same float.
    // Only values that need more digits go up to 7, 8 or 9; nine significant digits tell any two
    // floats apart.
    for (int precision = 6; precision <= 9; ++precision) {
        auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, precision);
        std::string text(buffer, result.ptr);
        // The check reads back with textToFloat, the converter that readDecimal uses, so the text
        // passes only if the editor's own reader returns the same value.
        if (tavrinUtils::textToFloat(text) == value) return text;
    }
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 9);
    return std::string(buffer, result.ptr);
}

// "  a  b c" gives ("a", "b"), and "a" gives ("a", ""). Once the text is used up, later words are
// empty.
std::pair<std::string, std::string> firstTwoWords(std::string_view text) {
    std::string words[2];
    size_t pos = 0;
    for (auto& word : words) {
        while (pos < text.size() && isSpace(text[pos])) ++pos;
        const size_t start = pos;
        while (pos < text.size() && !isSpace(text[pos])) ++pos;
        word = std::string(text.substr(start, pos - start));
    }
    return {words[0], words[1]};
}

}  // namespace velkaro::editor
