// The time boxes of the settings panels: whole milliseconds typed as digits
// only, with arrows that step by 1 within 0 to 32767. Leaving a box rewrites
// its text as a whole number (a text with a character above '9' becomes
// "0"), without limits; a text from a file is shown unchanged until then.
#pragma once

class QWidget;

namespace velkaro::editor {

class RuledNumberBox;

RuledNumberBox* makeTimeField(QWidget* parent);

}  // namespace velkaro::editor
