// One simulated input event as a value: what a backend of mouseAndKeyboard
// was asked to send. Compares by value; prints as one line of text:
//   click PRESS RELEASE | wheel NOTCHES | key 0xSCAN PRESS RELEASE |
//   vkey 0xCODE PRESS RELEASE | char U+CODE PRESS RELEASE | abs X Y |
//   rel DX DY   (X..DY with 4 decimals)
#pragma once

#include <cstddef>
#include <iosfwd>
#include <string>

namespace tavrinUtils {

struct RecordedInput {
    enum class Kind { Click, Wheel, Key, VirtualKey, Character, AbsoluteMove, RelativeMove };

    Kind kind = Kind::Click;
    int code = 0;     // scan code, virtual-key code, character or wheel notches
    int press = 0;    // key press flag, or the mouse button to press
    int release = 0;  // key release flag, or the mouse button to release
    float x = 0.0f;   // absolute fraction or relative pixels
    float y = 0.0f;

    static RecordedInput click(int press, int release);
    static RecordedInput wheel(int notches);
    static RecordedInput key(int scanCode, int press, int release);
    static RecordedInput virtualKey(int virtualKey, int press, int release);
    static RecordedInput character(char32_t character, int press, int release);
    static RecordedInput absoluteMove(float x, float y);
    static RecordedInput relativeMove(float dx, float dy);

    bool operator==(const RecordedInput&) const = default;

    // Writes the line (no line end) into buffer; returns its length. A buffer
    // of kMaxTextLength + 1 bytes always suffices.
    static constexpr std::size_t kMaxTextLength = 127;
    std::size_t format(char* buffer, std::size_t size) const;
    std::string toString() const;
};

std::ostream& operator<<(std::ostream& out, const RecordedInput& input);

}  // namespace tavrinUtils
