// The time boxes of the settings panels: whole milliseconds typed as digits
// only, with arrows that step by 1 within 0 to 32767. Leaving a box rewrites
// its text as a whole number (a text with a character above '9' becomes
// "0"); a text from a file is shown unchanged until then.
#pragma once

class NumberTextField;
class QWidget;

namespace velkaro::editor {

NumberTextField* makeTimeField(QWidget* parent);

// Typed characters other than digits are refused (pasted text and text set
// by the program are not); for the digits-only boxes of the dialogs.
void acceptDigitsOnly(NumberTextField* field);

}  // namespace velkaro::editor
