/*
 * Scans a byte string as UTF-8 and returns a copy that XML 1.0 accepts. A byte that does not begin
 * a valid sequence becomes U+FFFD, and a well-formed character outside XML's character set is
 * dropped with nothing in its place. Printable ASCII, tab, newline and carriage return pass a
 * one-byte test; any other byte goes through decodeUtf8 and then isXmlChar. Unchanged stretches
 * are copied only once a change is needed, and the input comes back as it is when nothing changed.
 */
#include "editor/model/XmlSafeText.h"

#include <cstdint>

namespace velkaro::editor {

namespace {

// The XML 1.0 Char ranges. Other C0 controls, surrogates, U+FFFE and U+FFFF fail this test.
bool isXmlChar(std::uint32_t code) {
    return code == 0x9 || code == 0xA || code == 0xD || (code >= 0x20 && code <= 0xD7FF) ||
           (code >= 0xE000 && code <= 0xFFFD) || (code >= 0x10000 && code <= 0x10FFFF);
}

// Standard UTF-8 encoding of one code point. Here it is only called with 0xFFFD, which gives the
// three bytes EF BF BD.
void appendUtf8(std::string& out, std::uint32_t code) {
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

// Decodes one UTF-8 character at pos; returns its length, 0 when invalid.
size_t decodeUtf8(const std::string& text, size_t pos, std::uint32_t& code) {
    // Reads through unsigned char so that bytes of 0x80 and above compare as positive values.
    const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char first = byte(pos);
    size_t length;
    std::uint32_t minimum;
    if (first < 0x80) {
        code = first;
        return 1;
    } else if ((first & 0xE0) == 0xC0) {
        length = 2; code = first & 0x1F; minimum = 0x80;
    } else if ((first & 0xF0) == 0xE0) {
        length = 3; code = first & 0x0F; minimum = 0x800;
    } else if ((first & 0xF8) == 0xF0) {
        length = 4; code = first & 0x07; minimum = 0x10000;
    } else {
        return 0;
    }
    // A sequence cut off by the end of the text is invalid, so the loop never reads past size().
    if (pos + length > text.size()) return 0;
    for (size_t i = 1; i < length; ++i) {
        // Every byte after the first must have the form 10xxxxxx; anything else ends the sequence
        // as invalid.
        if ((byte(pos + i) & 0xC0) != 0x80) return 0;
        code = (code << 6) | (byte(pos + i) & 0x3F);
    }
    // Rejects overlong forms, values above U+10FFFF and surrogates. For example, C0 80 decodes to
    // 0, which is below the minimum 0x80, so the result is 0.
    if (code < minimum || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return 0;
    return length;
}

}  // namespace

std::string xmlSafeText(const std::string& text) {
    // Most texts are safe as they are: only what is not is replaced.
    std::string out;
    size_t kept = 0;  // where the characters not yet copied begin
    for (size_t pos = 0; pos < text.size();) {
        const auto byte = static_cast<unsigned char>(text[pos]);
        // A control byte such as 0x01 fails this test; it then decodes with length 1 and fails
        // isXmlChar, so it is dropped.
        if ((byte >= 0x20 && byte < 0x80) || byte == '\t' || byte == '\n' || byte == '\r') {
            ++pos;
            continue;
        }
        std::uint32_t code = 0;
        const size_t length = decodeUtf8(text, pos, code);
        if (length != 0 && isXmlChar(code)) {
            pos += length;
            continue;
        }
        // Flushes the good stretch since the last change before the replacement or the drop.
        out.append(text, kept, pos - kept);
        if (length == 0) appendUtf8(out, 0xFFFD);
        // An invalid sequence advances by a single byte, so each bad byte gets its own U+FFFD. For
        // E2 28 A1 the result is U+FFFD, then '(', then U+FFFD.
        pos += length == 0 ? 1 : length;
        kept = pos;
    }
    // kept stays 0 only when no change happened: a change at position 0 still moves kept to at
    // least 1.
    if (kept == 0) return text;
    out.append(text, kept, std::string::npos);
    return out;
}

}  // namespace velkaro::editor
