/*
 * Tests utf8ToWideBuffer, which decodes UTF-8 into a caller's fixed wchar_t buffer, writes a
 * terminating L'\0' and returns the number of characters before it. Malformed input is replaced by
 * U+FFFD rather than rejected.
 */
#include "runtime/output/WideText.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using velkaro::output::utf8ToWideBuffer;

std::wstring decode(std::string_view utf8) {
    // 32 elements hold every row's output and its terminator; the longest output is five
    // characters.
    wchar_t buffer[32];
    const int length = utf8ToWideBuffer(utf8, buffer, 32);
    EXPECT_EQ(buffer[length], L'\0');
    return std::wstring(buffer, static_cast<std::size_t>(length));
}

// Replacement count depends on the fault: an overlong, surrogate or too-large sequence gives one
// U+FFFD per byte (C0 AF gives two, F4 90 80 80 gives four), while a sequence cut short gives one
// for the whole prefix, so E2 82 followed by 'x' decodes to U+FFFD then 'x'.
TEST(WideText, DecodesUtf8AndReplacesMalformedSequences) {
    const struct {
        std::string_view utf8;
        std::wstring wide;
    } rows[] = {
        {"plain", L"plain"},
        {"\xe2\x82\xac", L"\u20ac"},
        {"\xf4\x8f\xbf\xbf", L"\U0010FFFF"},
        {"a\xc3", L"a\ufffd"},                          // cut short at the end
        {"\xc3(", L"\ufffd("},                          // bad continuation
        {"\xc0\xaf", L"\ufffd\ufffd"},                  // overlong
        {"\xe0\x80\xaf", L"\ufffd\ufffd\ufffd"},        // overlong
        {"\xed\xa0\x80", L"\ufffd\ufffd\ufffd"},        // surrogate
        {"\xf4\x90\x80\x80", L"\ufffd\ufffd\ufffd\ufffd"},  // above U+10FFFF
        {"\xe2\x82x", L"\ufffdx"},                      // cut short inside
        {"\xff\xfe", L"\ufffd\ufffd"},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(decode(row.utf8), row.wide) << testing::PrintToString(std::string(row.utf8));
    }
}

}  // namespace
