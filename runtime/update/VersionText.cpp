/*
 * Walks both version texts in step, one dot-separated part at a time, and returns at the first
 * part whose numbers differ.
 */
#include "runtime/update/VersionText.h"

#include <cstdint>

namespace {

bool isSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Reads the part that starts at `pos` and moves `pos` past the next ".";
// at the end of the text `pos` becomes npos.
std::uint64_t nextPart(std::string_view text, size_t& pos)
{
    if (pos == std::string_view::npos)
        return 0;
    size_t i = pos;
    while (i < text.size() && isSpace(text[i]))
        ++i;
    std::uint64_t value = 0;
    constexpr std::uint64_t kMax = UINT64_MAX;
    for (; i < text.size() && isDigit(text[i]); ++i) {
        const std::uint64_t digit = static_cast<std::uint64_t>(text[i] - '0');
        // Saturates rather than wraps: once value * 10 + digit would pass UINT64_MAX, the part
        // stays at UINT64_MAX.
        value = value > (kMax - digit) / 10 ? kMax : value * 10 + digit;
    }
    // Any text after the digits is skipped up to the next dot, so "3a.4" reads as 3, then 4.
    const size_t dot = text.find('.', i);
    pos = dot == std::string_view::npos ? std::string_view::npos : dot + 1;
    return value;
}

}  // namespace

int compareVersionTexts(std::string_view a, std::string_view b)
{
    size_t left = 0;
    size_t right = 0;
    while (left != std::string_view::npos || right != std::string_view::npos) {
        const std::uint64_t x = nextPart(a, left);
        const std::uint64_t y = nextPart(b, right);
        if (x != y)
            return x < y ? -1 : 1;
    }
    return 0;
}
