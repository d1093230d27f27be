// Number rules of the editor's writers and readers: the byte-string
// comparisons with "0" that decide whether a number text is written, the
// reading of a click position and the formatting of floats for the file.
#pragma once

#include <string>
#include <string_view>
#include <utility>

namespace velkaro::editor {

// True when the text is not empty and is greater than "0" in a byte-wise
// comparison (bytes unsigned, a longer text with an equal prefix is greater):
// "5", "0.5", "00" and "abc" pass; "0", "-1", ".5", " 5" and "" do not.
bool textAboveZeroText(std::string_view text);

// True when the text is not empty and not less than "0" byte-wise: "0",
// "0.1" and "5" pass; "-1", ".5" and "" do not.
bool textNotBelowZeroText(std::string_view text);

// Reads the two numbers of a click position ("x y"): each is the longest
// decimal number after white space, converted to single precision; a missing
// or unreadable number gives 0, and after a failed first number the second
// is not read.
std::pair<float, float> readPositionPair(std::string_view text);

// The shortest text of at least six significant digits (in the form of
// printf's %g) that reads back as the same single-precision value, so that
// saving a position never moves it.
std::string formatFloatForFile(float value);

// The first and second white-space separated words of a text ("" when
// missing).
std::pair<std::string, std::string> firstTwoWords(std::string_view text);

}  // namespace velkaro::editor
