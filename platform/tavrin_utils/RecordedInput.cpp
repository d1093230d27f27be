/*
 * Turns a RecordedInput into its one-line text without heap allocation. Each factory fills the
 * aggregate in field order (kind, code, press, release, x, y) and leaves unused fields at zero, so
 * values built the same way compare equal with ==. format picks a keyword for the kind and chains
 * LineWriter calls, which copy into the caller's buffer up to one byte before its end; finish then
 * writes the terminator and returns the length. toString and operator<< both build on format,
 * using a stack buffer of kMaxTextLength + 1 bytes.
 */
#include "platform/tavrin_utils/RecordedInput.h"

#include <charconv>
#include <ostream>
#include <string_view>

namespace tavrinUtils {
namespace {

// Appends to a fixed buffer without allocating; stops quietly when full.
class LineWriter {
public:
    // _end points at the last byte, which is kept for the terminator. With size 0, _end and _pos
    // both sit at buffer, so nothing is ever written, not even the terminator, and finish returns
    // 0.
    LineWriter(char* buffer, std::size_t size)
        : _buffer(buffer), _end(size ? buffer + size - 1 : buffer), _pos(buffer), _has_room(size > 0) {}

    LineWriter& text(std::string_view s) {
        for (char c : s) {
            // Stops at the reserved byte and drops the rest of s and of every later call, so an
            // over-long line comes out truncated rather than overflowing.
            if (_pos == _end) break;
            *_pos++ = c;
        }
        return *this;
    }
    LineWriter& integer(int value) {
        // 16 bytes hold any int in decimal; "-2147483648" takes 11.
        char digits[16];
        auto result = std::to_chars(digits, digits + sizeof digits, value);
        return text(std::string_view(digits, result.ptr - digits));
    }
    LineWriter& hex(int value) {
        char digits[16];
        // Goes through unsigned, so a negative code prints as its two's-complement bits; to_chars
        // writes lower case, so 28 becomes "0x1c".
        auto result = std::to_chars(digits, digits + sizeof digits, static_cast<unsigned>(value), 16);
        return text("0x").text(std::string_view(digits, result.ptr - digits));
    }
    // U+ and the code point in at least four upper-case hexadecimal digits.
    LineWriter& codePoint(unsigned value) {
        static constexpr char kHex[] = "0123456789ABCDEF";
        char digits[8];
        int count = 0;
        // Collects digits least significant first and pads with zeros to four: 0x41 gives "U+0041"
        // and 0x1F600 gives "U+1F600". Eight slots cover every 32-bit value.
        do {
            digits[count++] = kHex[value % 16];
            value /= 16;
        } while (value != 0 || count < 4);
        text("U+");
        while (count > 0) text(std::string_view(&digits[--count], 1));
        return *this;
    }
    LineWriter& fixed4(float value) {
        char digits[64];
        auto result = std::to_chars(digits, digits + sizeof digits, static_cast<double>(value),
                                    std::chars_format::fixed, 4);
        // A value whose fixed form does not fit the 64 bytes prints as "?".
        if (result.ec != std::errc()) return text("?");
        return text(std::string_view(digits, result.ptr - digits));
    }
    std::size_t finish() {
        if (_has_room) *_pos = '\0';
        return static_cast<std::size_t>(_pos - _buffer);
    }

private:
    char* _buffer;
    char* _end;
    char* _pos;
    bool _has_room;
};

}  // namespace

RecordedInput RecordedInput::click(int press, int release) {
    // Click leaves code at 0, while wheel stores its notches in code.
    return {Kind::Click, 0, press, release, 0.0f, 0.0f};
}

RecordedInput RecordedInput::wheel(int notches) { return {Kind::Wheel, notches, 0, 0, 0.0f, 0.0f}; }

RecordedInput RecordedInput::key(int scanCode, int press, int release) {
    return {Kind::Key, scanCode, press, release, 0.0f, 0.0f};
}

RecordedInput RecordedInput::virtualKey(int virtualKey, int press, int release) {
    return {Kind::VirtualKey, virtualKey, press, release, 0.0f, 0.0f};
}

RecordedInput RecordedInput::character(char32_t character, int press, int release) {
    return {Kind::Character, static_cast<int>(character), press, release, 0.0f, 0.0f};
}

RecordedInput RecordedInput::absoluteMove(float x, float y) { return {Kind::AbsoluteMove, 0, 0, 0, x, y}; }

RecordedInput RecordedInput::relativeMove(float dx, float dy) { return {Kind::RelativeMove, 0, 0, 0, dx, dy}; }

std::size_t RecordedInput::format(char* buffer, std::size_t size) const {
    LineWriter line(buffer, size);
    switch (kind) {
        case Kind::Click: line.text("click ").integer(press).text(" ").integer(release); break;
        case Kind::Wheel: line.text("wheel ").integer(code); break;
        case Kind::Key: line.text("key ").hex(code).text(" ").integer(press).text(" ").integer(release); break;
        case Kind::VirtualKey:
            line.text("vkey ").hex(code).text(" ").integer(press).text(" ").integer(release);
            break;
        case Kind::Character:
            line.text("char ").codePoint(static_cast<unsigned>(code)).text(" ").integer(press).text(" ")
                .integer(release);
            break;
        case Kind::AbsoluteMove: line.text("abs ").fixed4(x).text(" ").fixed4(y); break;
        case Kind::RelativeMove: line.text("rel ").fixed4(x).text(" ").fixed4(y); break;
    }
    return line.finish();
}

std::string RecordedInput::toString() const {
    char buffer[kMaxTextLength + 1];
    // format returns the written length, so the string excludes the terminator and keeps any
    // truncation.
    return std::string(buffer, format(buffer, sizeof buffer));
}

std::ostream& operator<<(std::ostream& out, const RecordedInput& input) { return out << input.toString(); }

}  // namespace tavrinUtils
