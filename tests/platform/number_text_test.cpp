// Number reading and writing with the C conversions' results in every locale,
// also while the process runs under a locale with a decimal comma.
#include <gtest/gtest.h>

#include <spawn.h>
#include <sys/wait.h>

#include <clocale>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <locale>
#include <string>

#include "platform/tavrin_utils/NumberText.h"

// posix_spawnp passes the current environment to localedef through this pointer.
extern char** environ;

// The C library keeps (and never frees) its copy of LOCPATH once setlocale has
// searched it; that block is not ours to free, so the leak checker is told.
extern "C" const char* __lsan_default_suppressions() { return "leak:__argz_add_sep\n"; }

namespace {

using namespace tavrinUtils;

// The same pair type also carries the integer cases; their expectations are stored as double and
// cast to int when compared.
struct DoubleCase {
    const char* text;
    double expected;
};

// Each entry follows strtod. "1e" stops before the exponent that has no digits, so it reads 1.
// "1,5" stops at the comma, so it reads 1. Hex is accepted, so "0x10" reads 16. A sign followed by
// a space reads 0.
const DoubleCase kDoubles[] = {
    {"1.5", 1.5},
    {"  \t\n-2.25xyz", -2.25},
    {"+.5", 0.5},
    {"1e3", 1000.0},
    {"1E-2", 0.01},
    {"1e", 1.0},
    {"1.5.7", 1.5},
    {"1,5", 1.0},
    {"", 0.0},
    {"abc", 0.0},
    {"-", 0.0},
    {".", 0.0},
    {"0x10", 16.0},
    {"- 1", 0.0},
    {"350.0", 350.0},
};

// Integers are read in base 10 only: "3.9" stops at the point, and "0x1F" stops after the 0.
// Out-of-range text clamps to INT_MAX or INT_MIN.
const DoubleCase kInts[] = {
    {"42", 42},      {"  -17abc", -17}, {"+8", 8},      {"3.9", 3},    {"", 0},
    {"abc", 0},      {"0x1F", 0},       {"99999999999", 2147483647}, {"-99999999999", -2147483648.0},
};

// Both suites run these same expectations, so any result that changed under a decimal-comma locale
// would fail here.
void checkConversions() {
    for (const DoubleCase& c : kDoubles) {
        EXPECT_EQ(textToDouble(c.text), c.expected) << '"' << c.text << '"';
        EXPECT_EQ(textToFloat(c.text), static_cast<float>(c.expected)) << '"' << c.text << '"';
    }
    for (const DoubleCase& c : kInts) EXPECT_EQ(textToInt(c.text), static_cast<int>(c.expected)) << c.text;

    EXPECT_EQ(textToUnsigned("123abc"), 123ul);
    EXPECT_EQ(textToUnsigned("0x10"), 0ul);
    // The negated value wraps to the largest unsigned long.
    EXPECT_EQ(textToUnsigned("-1"), std::numeric_limits<unsigned long>::max());  // as strtoul

    EXPECT_TRUE(std::isinf(textToDouble("1e999")));
    EXPECT_TRUE(std::isnan(textToDouble("nan")));
    const std::string long_text = std::string(300, '0') + "7.25";
    EXPECT_EQ(textToDouble(long_text), 7.25);
    // The view covers only "12", so the conversion must stop at its end and not read on to the 3.
    EXPECT_EQ(textToDouble(std::string_view("12345", 2)), 12.0);  // a view ends where it ends

    struct FormatCase {
        double value;
        int decimals;
        const char* fixed;
    };
    // Rounding matches printf: 2.5 with no decimals gives "2", and a negative decimal count falls
    // back to six digits.
    const FormatCase formats[] = {
        {1.5, 3, "1.500"}, {-3.5, 3, "-3.500"}, {0.1f, 3, "0.100"}, {2.5, 0, "2"},
        {7, 0, "7"},       {0.5, 1, "0.5"},     {1234567.0, 2, "1234567.00"}, {1.0 / 3, -1, "0.333333"},
    };
    for (const FormatCase& f : formats) EXPECT_EQ(formatFixed(f.value, f.decimals), f.fixed) << f.value;

    // These match %g with six significant digits. The float 0.9 widened to double still prints as
    // "0.9", and 1e6 switches to exponent form.
    const std::pair<double, const char*> generals[] = {
        {350, "350"}, {0.5, "0.5"}, {1066, "1066"}, {0.9f, "0.9"}, {1e6, "1e+06"}, {123456789, "1.23457e+08"},
        {250, "250"}, {-0.001, "-0.001"},
    };
    for (const auto& [value, text] : generals) EXPECT_EQ(formatGeneral(value), text) << value;

    // Each read skips whitespace, including the newline, and moves pos past the number. On "x" the
    // read fails and leaves the target unchanged.
    const std::string config = " 100 0.9\n400 0.1 x";
    size_t pos = 0;
    float values[4] = {};
    for (float& v : values) EXPECT_TRUE(streamReadFloat(config, pos, v));
    EXPECT_EQ(values[0], 100.0f);
    EXPECT_EQ(values[1], 0.9f);
    EXPECT_EQ(values[2], 400.0f);
    EXPECT_EQ(values[3], 0.1f);
    float untouched = 42.0f;
    EXPECT_FALSE(streamReadFloat(config, pos, untouched));
    EXPECT_EQ(untouched, 42.0f);
    pos = 0;
    // Reading stops at the comma, leaving pos on it. A start beyond the end of the text is
    // refused.
    EXPECT_TRUE(streamReadFloat("2,5", pos, untouched));
    EXPECT_EQ(untouched, 2.0f);
    EXPECT_EQ(pos, 1u);
    pos = 10;
    EXPECT_FALSE(streamReadFloat("1", pos, untouched));
}

TEST(NumberText, ConvertsWithTheCSemantics) { checkConversions(); }

// Makes a locale with a decimal comma available: one the machine has, or one
// built with localedef into a private folder (LOCPATH).
class DecimalCommaLocale : public ::testing::Test {
protected:
    // setlocale returns null for a name the machine lacks. The first name it accepts is kept, and
    // only when none works is a locale built.
    static void SetUpTestSuite() {
        for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "fr_FR.utf8"}) {
            if (std::setlocale(LC_ALL, name)) {
                s_name = name;
                break;
            }
        }
        if (s_name.empty()) buildPrivateLocale();
        // The locale is switched back to C here, so the comma locale is in force only between each
        // test's SetUp and TearDown.
        std::setlocale(LC_ALL, "C");
    }

    static void TearDownTestSuite() {
        std::setlocale(LC_ALL, "C");
        if (!s_dir.empty()) {
            std::error_code ignored;
            std::filesystem::remove_all(s_dir, ignored);
        }
    }

    static void buildPrivateLocale() {
        char tmpl[] = "/tmp/velkaro-locale-XXXXXX";
        // If mkdtemp or the spawn fails, s_name stays empty, and every test in the suite skips.
        if (!mkdtemp(tmpl)) return;
        s_dir = tmpl;
        const std::string target = s_dir + "/de_DE.UTF-8";
        char* argv[] = {const_cast<char*>("localedef"), const_cast<char*>("-i"), const_cast<char*>("de_DE"),
                        const_cast<char*>("-f"), const_cast<char*>("UTF-8"), const_cast<char*>(target.c_str()),
                        nullptr};
        pid_t pid = 0;
        if (posix_spawnp(&pid, "localedef", nullptr, nullptr, argv, environ) != 0) return;
        int status = 0;
        waitpid(pid, &status, 0);  // warnings give a non-zero status; the result is what counts
        // LOCPATH makes setlocale search the private folder. The success of that setlocale call,
        // not localedef's exit status, decides whether the locale is used.
        setenv("LOCPATH", s_dir.c_str(), 1);
        if (std::setlocale(LC_ALL, "de_DE.UTF-8")) s_name = "de_DE.UTF-8";
    }

    // The C locale and the global C++ locale are both switched. Asserting the comma proves that
    // the chosen locale really has one.
    void SetUp() override {
        if (s_name.empty()) GTEST_SKIP() << "no locale with a decimal comma could be found or built";
        ASSERT_NE(std::setlocale(LC_ALL, s_name.c_str()), nullptr);
        std::locale::global(std::locale(s_name.c_str()));
        ASSERT_STREQ(std::localeconv()->decimal_point, ",");
    }

    void TearDown() override {
        std::locale::global(std::locale::classic());
        std::setlocale(LC_ALL, "C");
    }

    // These are shared by the whole suite; s_dir is set only when a private locale folder was
    // made, so it is removed at the end.
    static inline std::string s_name;
    static inline std::string s_dir;
};

TEST_F(DecimalCommaLocale, ConversionsIgnoreTheLocale) {
    EXPECT_EQ(std::atof("1,5"), 1.5);  // the locale is really in force
    checkConversions();
}

}  // namespace
