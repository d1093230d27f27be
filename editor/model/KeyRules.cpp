/*
 * Evaluates the two rules a key carries: writeTestPasses tells whether the editor's own rule
 * writes a text, and readsLikeMissing tells whether the engine would read the text exactly as it
 * reads an absent element. Each switches on the rule's kind and compares the text, or its number
 * reading from tavrinUtils, with the rule's number, text or word list. A kind outside the enums
 * gives false in both.
 */
#include "editor/model/KeyRules.h"

#include "editor/model/NumberRules.h"
#include "platform/tavrin_utils/NumberText.h"

#include <cstring>

namespace velkaro::editor {

namespace {

// The word array ends at a null entry; a null array lists nothing, so a NoneOf rule without words
// reads every text like missing.
bool listed(const char* const* words, std::string_view text) {
    for (const char* const* word = words; word && *word; ++word) {
        if (text == *word) return true;
    }
    return false;
}

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

// Up to three white-space separated numbers, each read as atof reads it.
bool threeNumbersAreZero(std::string_view text) {
    size_t pos = 0;
    for (int i = 0; i < 3; ++i) {
        while (pos < text.size() && isSpace(text[pos])) ++pos;
        const size_t start = pos;
        while (pos < text.size() && !isSpace(text[pos])) ++pos;
        // A text of only spaces, or one that runs out early, stops here and counts as zeros: "0 0"
        // is true, "0 0.0 5" is false, and a fourth number such as the 7 in "0 0 0 7" is never
        // looked at.
        if (start == pos) break;
        if (tavrinUtils::textToFloat(text.substr(start, pos - start)) != 0.0f) return false;
    }
    return true;
}

}  // namespace

bool writeTestPasses(const WriteTest& test, std::string_view text) {
    switch (test.kind) {
    case WriteTest::Always: return true;
    case WriteTest::NotEmpty: return !text.empty();
    case WriteTest::NotEmptyAndNot: return !text.empty() && text != test.text;
    case WriteTest::NotText: return text != test.text;
    case WriteTest::ExactlyTrue: return text == "true";
    case WriteTest::ExactlyFalse: return text == "false";
    case WriteTest::AboveZeroText: return textAboveZeroText(text);
    case WriteTest::NotBelowZeroText: return textNotBelowZeroText(text);
    case WriteTest::NumberNot: return tavrinUtils::textToDouble(text) != test.number;
    // The Filled tests turn an empty text down before reading it, so "" never passes, even when
    // `number` is not 0.
    case WriteTest::FilledNumberNot: return !text.empty() && tavrinUtils::textToDouble(text) != test.number;
    case WriteTest::FilledNumberAtLeast: return !text.empty() && tavrinUtils::textToDouble(text) >= test.number;
    case WriteTest::FilledNumberAbove: return !text.empty() && tavrinUtils::textToDouble(text) > test.number;
    case WriteTest::FilledFloatNot:
        // Both sides are compared as floats: "0.1" against a `number` of 0.1 gives equal floats,
        // so the test fails.
        return !text.empty() && tavrinUtils::textToFloat(text) != static_cast<float>(test.number);
    case WriteTest::NumberAbove: return tavrinUtils::textToDouble(text) > test.number;
    // Both sides are truncated, so "2.9" against a `number` of 2 gives 2 == 2 and is not written.
    case WriteTest::WholeNumberNot: return tavrinUtils::textToInt(text) != static_cast<int>(test.number);
    case WriteTest::Never: return false;
    }
    return false;
}

bool readsLikeMissing(const EngineReading& reading, std::string_view text) {
    switch (reading.kind) {
    case EngineReading::TextIs: return text == reading.text;
    case EngineReading::NoneOf: return !listed(reading.words, text);
    case EngineReading::FloatIs:
        return tavrinUtils::textToFloat(text) == static_cast<float>(reading.number);
    case EngineReading::DoubleIs: return tavrinUtils::textToDouble(text) == reading.number;
    case EngineReading::IntIs: return tavrinUtils::textToInt(text) == static_cast<int>(reading.number);
    case EngineReading::TruncatedIs: {
        const double value = tavrinUtils::textToDouble(text);
        // Out-of-range values cannot equal the small defaults used here.
        if (!(value > -2147483648.0 && value < 2147483648.0)) return false;
        // "2.9" truncates to 2 and reads like missing when `number` is 2; "-0.5" truncates to 0.
        return static_cast<int>(value) == static_cast<int>(reading.number);
    }
    // Only the exact text "true" is true, so "True" or "1" reads like a missing key whose value is
    // false.
    case EngineReading::FlagIs: return (text == "true") == (reading.number != 0.0);
    case EngineReading::PositiveOr: {
        const float value = tavrinUtils::textToFloat(text);
        // The engine ignores a value that is not above 0, so "0", "-3" and "" read like missing;
        // with a `number` of 2, "2" also does, while "3" does not.
        return !(value > 0.0f) || value == static_cast<float>(reading.number);
    }
    case EngineReading::QuarterIs:
        // The text is stored times four: with a `number` of 8, the text "2" reads like missing.
        return tavrinUtils::textToFloat(text) * 4.0f == static_cast<float>(reading.number);
    case EngineReading::ThreeZeros: return threeNumbersAreZero(text);
    case EngineReading::NeverMissing: return false;
    }
    return false;
}

}  // namespace velkaro::editor
