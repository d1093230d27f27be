// The text rules every number box of the editor follows: a box's text is
// turned into a clean number text within the field's limits, and one click
// of its arrows steps the number. Numbers are read and written with the C
// conversions' rules whatever the locale ('.' is the decimal point; "4,5"
// reads as 4). No Qt here.
#pragma once

#include <string>

// Screens the text (a character above '9', letters included, makes it "0"),
// reads its leading number as a float, clamps it to [lower, upper] unless
// both limits are 0 (the upper limit wins when they cross) and writes it with
// three decimals or none. A number too large for a float becomes the limit
// on its side, or 0 when the field has no limits, so an infinity is never
// written.
std::string FormatClampedFloat(float lower, float upper, std::string text, bool threeDecimals);

// The text after one arrow step: the box's number (read without screening)
// plus change times step, with three decimals. A result too large for a float
// is written as a number that FormatClampedFloat takes to the field's limit;
// a text that reads as not-a-number steps from 0.
std::string StepSpinValue(float step, const std::string& boxText, int change);
