#include "platform/tavrin_utils/NumberText.h"

#include <charconv>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <locale.h>
#include <locale>
#include <sstream>

namespace tavrinUtils {
namespace {

// The "C" locale as an object, so conversions never see LC_NUMERIC.
locale_t cLocale() {
    static const locale_t locale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    return locale;
}

bool isCSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

// The part of the text that a C conversion can read: leading white space
// skipped, cut at the next white space (no number contains any).
std::string_view numberCandidate(std::string_view text) {
    size_t begin = 0;
    while (begin < text.size() && isCSpace(text[begin])) ++begin;
    size_t end = begin;
    while (end < text.size() && !isCSpace(text[end]) && text[end] != '\0') ++end;
    return text.substr(begin, end - begin);
}

// Calls convert with a NUL-terminated copy of the candidate.
template <typename Convert>
auto withCString(std::string_view text, Convert convert) {
    const std::string_view candidate = numberCandidate(text);
    char small[128];
    if (candidate.size() < sizeof small) {
        std::memcpy(small, candidate.data(), candidate.size());
        small[candidate.size()] = '\0';
        return convert(static_cast<const char*>(small));
    }
    const std::string copy(candidate);
    return convert(copy.c_str());
}

}  // namespace

double textToDouble(std::string_view text) {
    return withCString(text, [](const char* s) { return strtod_l(s, nullptr, cLocale()); });
}

float textToFloat(std::string_view text) { return static_cast<float>(textToDouble(text)); }

int textToInt(std::string_view text) {
    const long long value = withCString(text, [](const char* s) { return strtoll_l(s, nullptr, 10, cLocale()); });
    if (value > INT_MAX) return INT_MAX;
    if (value < INT_MIN) return INT_MIN;
    return static_cast<int>(value);
}

unsigned long textToUnsigned(std::string_view text) {
    return withCString(text, [](const char* s) { return strtoul_l(s, nullptr, 10, cLocale()); });
}

std::string formatFixed(double value, int decimals) {
    if (decimals < 0) decimals = 6;  // as printf treats a negative precision
    // Room for the largest double written in full, the point and the decimals.
    std::string out(static_cast<size_t>(decimals) + 330, '\0');
    const auto result = std::to_chars(out.data(), out.data() + out.size(), value, std::chars_format::fixed, decimals);
    out.resize(static_cast<size_t>(result.ptr - out.data()));
    return out;
}

std::string formatGeneral(double value) {
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 6);
    return std::string(buffer, result.ptr);
}

bool streamReadFloat(std::string_view text, size_t& pos, float& value) {
    if (pos >= text.size()) return false;
    std::istringstream in{std::string(text.substr(pos))};
    in.imbue(std::locale::classic());
    float read = 0.0f;
    in >> read;
    if (in.fail()) return false;
    const size_t consumed = in.eof() ? text.size() - pos : static_cast<size_t>(in.tellg());
    pos += consumed;
    value = read;
    return true;
}

}  // namespace tavrinUtils
