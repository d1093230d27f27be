// Version texts compare part by part as numbers.
#include <gtest/gtest.h>

#include "runtime/app/ProgramVersion.h"

namespace {

// Only the sign of each result is checked, in both directions.
TEST(CompareVersionTexts, PartByPartAsNumbers)
{
    struct Case {
        const char* a;
        const char* b;
        int sign;
    };
    const Case cases[] = {
        {"2.0.0.100", "2.0.0.99", 1}, {"10.0.0.1", "9.0.0.1", 1},  {"2.0.0.0", "2.0.0.0", 0},
        {"2.0", "2.0.0.0", 0},        {"2.0.0.1", "2.0", 1},        {"2.0.0.10000", "2.0.0.9999", 1},
        {"", "0.0.0.0", 0},           {"2.1beta.0.0", "2.1.0.0", 0}, {"99999999999999999999999.0", "1.0", 1},
    };
    for (const Case& c : cases) {
        const int result = compareVersionTexts(c.a, c.b);
        EXPECT_EQ((result > 0) - (result < 0), c.sign) << c.a << " vs " << c.b;
        // The reversed comparison must give the opposite sign.
        const int reverse = compareVersionTexts(c.b, c.a);
        EXPECT_EQ((reverse > 0) - (reverse < 0), -c.sign) << c.b << " vs " << c.a;
    }
    // The program's and the engine's version texts must agree.
    EXPECT_EQ(compareVersionTexts(programVersionText(), engineVersionText()), 0);
}

}  // namespace
