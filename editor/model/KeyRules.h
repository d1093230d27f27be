// Rules for one key of a record: when the editor writes an edited text
// (WriteTest), and how the engine reads the key (EngineReading), so that the
// writer can tell whether a text read from a file has to be kept although
// the editor's own rule would leave it out, or has to stay out although the
// editor's rule would write it.
#pragma once

#include <string_view>

namespace velkaro::editor {

// The editor's rule for writing a text it holds.
struct WriteTest {
    enum Kind {
        Always,                 // also an empty text
        NotEmpty,
        NotEmptyAndNot,         // not empty and not exactly `text`
        NotText,                // not exactly `text` (an empty text passes)
        ExactlyTrue,            // exactly "true"
        ExactlyFalse,           // exactly "false"
        AboveZeroText,          // not empty and greater than "0" byte-wise
        NotBelowZeroText,       // not empty and not less than "0" byte-wise
        NumberNot,              // atof differs from `number`; an empty text counts as 0
        FilledNumberNot,        // not empty and atof differs from `number`
        FilledNumberAtLeast,    // not empty and atof >= `number`
        FilledNumberAbove,      // not empty and atof > `number`
        FilledFloatNot,         // not empty and (float)atof differs from (float)`number`
        NumberAbove,            // atof > `number`; an empty text counts as 0
        WholeNumberNot,         // atoi differs from `number`
        Never,
    };
    Kind kind = Never;
    double number = 0.0;
    const char* text = nullptr;
};

// How the engine reads a key; decides whether a text reads exactly like a
// missing element.
struct EngineReading {
    enum Kind {
        TextIs,          // the engine keeps the text; missing means `text`
        NoneOf,          // keyword; `words` are the values other than the
                         // missing one, every other text falls back to it
        FloatIs,         // (float)atof; missing means `number`
        DoubleIs,        // atof; missing means `number`
        IntIs,           // atoi; missing means `number`
        TruncatedIs,     // (int)atof; missing means `number`
        FlagIs,          // true only for "true"; missing means `number` != 0
        PositiveOr,      // only a value above 0 is taken; missing means `number`
        QuarterIs,       // stored times 4; missing means `number`
        ThreeZeros,      // up to three numbers; missing means all 0
        NeverMissing,    // every text gives a value that a missing key never has
    };
    Kind kind = NeverMissing;
    double number = 0.0;
    const char* text = nullptr;
    const char* const* words = nullptr;  // null-terminated
};

// True when the editor's rule writes the text.
bool writeTestPasses(const WriteTest& test, std::string_view text);

// True when the engine reads an element with this text exactly as it reads
// a missing element.
bool readsLikeMissing(const EngineReading& reading, std::string_view text);

// One key of a record's text table.
struct KeyRule {
    const char* element;     // element name read and written
    const char* alias;       // a second name read for the key, or null
    const char* writeAs;     // element name written, when not `element`
    const char* defaultText; // text of a fresh record
    WriteTest write;
    EngineReading engine;

    const char* writtenName() const { return writeAs ? writeAs : element; }
};

// Builders that keep the rule tables short.
constexpr WriteTest always() { return {WriteTest::Always}; }
constexpr WriteTest notEmpty() { return {WriteTest::NotEmpty}; }
constexpr WriteTest notEmptyAndNot(const char* text) { return {WriteTest::NotEmptyAndNot, 0.0, text}; }
constexpr WriteTest notText(const char* text) { return {WriteTest::NotText, 0.0, text}; }
constexpr WriteTest exactlyTrue() { return {WriteTest::ExactlyTrue}; }
constexpr WriteTest exactlyFalse() { return {WriteTest::ExactlyFalse}; }
constexpr WriteTest aboveZeroText() { return {WriteTest::AboveZeroText}; }
constexpr WriteTest notBelowZeroText() { return {WriteTest::NotBelowZeroText}; }
constexpr WriteTest numberNot(double n) { return {WriteTest::NumberNot, n}; }
constexpr WriteTest filledNumberNot(double n) { return {WriteTest::FilledNumberNot, n}; }
constexpr WriteTest filledNumberAtLeast(double n) { return {WriteTest::FilledNumberAtLeast, n}; }
constexpr WriteTest filledNumberAbove(double n) { return {WriteTest::FilledNumberAbove, n}; }
constexpr WriteTest filledFloatNot(double n) { return {WriteTest::FilledFloatNot, n}; }
constexpr WriteTest numberAbove(double n) { return {WriteTest::NumberAbove, n}; }
constexpr WriteTest wholeNumberNot(double n) { return {WriteTest::WholeNumberNot, n}; }
constexpr WriteTest never() { return {WriteTest::Never}; }

constexpr EngineReading textIs(const char* text) { return {EngineReading::TextIs, 0.0, text}; }
constexpr EngineReading noneOf(const char* const* words) { return {EngineReading::NoneOf, 0.0, nullptr, words}; }
constexpr EngineReading floatIs(double n) { return {EngineReading::FloatIs, n}; }
constexpr EngineReading doubleIs(double n) { return {EngineReading::DoubleIs, n}; }
constexpr EngineReading intIs(double n) { return {EngineReading::IntIs, n}; }
constexpr EngineReading truncatedIs(double n) { return {EngineReading::TruncatedIs, n}; }
constexpr EngineReading flagIs(bool value) { return {EngineReading::FlagIs, value ? 1.0 : 0.0}; }
constexpr EngineReading positiveOr(double n) { return {EngineReading::PositiveOr, n}; }
constexpr EngineReading quarterIs(double n) { return {EngineReading::QuarterIs, n}; }
constexpr EngineReading threeZeros() { return {EngineReading::ThreeZeros}; }
constexpr EngineReading neverMissing() { return {EngineReading::NeverMissing}; }

constexpr KeyRule key(const char* element, const char* defaultText, WriteTest write, EngineReading engine) {
    return {element, nullptr, nullptr, defaultText, write, engine};
}

}  // namespace velkaro::editor
