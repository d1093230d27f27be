#include "runtime/app/ProgramVersion.h"

#include <algorithm>
#include <cctype>
#include <vector>

#include "engine/core/EngineVersion.h"

std::string programVersionText()
{
    return VELKARO_VERSION_TEXT;
}

std::string engineVersionText()
{
    const char* text = VelkaroEngineVersionText();
    return text != nullptr ? text : "";
}

namespace {

// The leading number of each part; digits beyond what fits saturate, so a
// hostile text cannot overflow.
std::vector<unsigned long long> versionParts(const std::string& text)
{
    std::vector<unsigned long long> parts;
    size_t i = 0;
    while (i <= text.size()) {
        unsigned long long value = 0;
        while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i])))
            ++i;
        while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) {
            const unsigned digit = static_cast<unsigned>(text[i] - '0');
            value = value > (~0ULL - digit) / 10 ? ~0ULL : value * 10 + digit;
            ++i;
        }
        parts.push_back(value);
        const size_t dot = text.find('.', i);
        if (dot == std::string::npos)
            break;
        i = dot + 1;
    }
    return parts;
}

}  // namespace

int compareVersionTexts(const std::string& a, const std::string& b)
{
    const std::vector<unsigned long long> left = versionParts(a);
    const std::vector<unsigned long long> right = versionParts(b);
    const size_t count = std::max(left.size(), right.size());
    for (size_t i = 0; i < count; ++i) {
        const unsigned long long x = i < left.size() ? left[i] : 0;
        const unsigned long long y = i < right.size() ? right[i] : 0;
        if (x != y)
            return x < y ? -1 : 1;
    }
    return 0;
}
