// Every control of an editor window carries an object name and a control
// number (help topics and tests rely on them).
#pragma once

class QWidget;

namespace dialogtest {

// The controls a user sees as such; the parts inside a compound control (a
// number box's text editor, a list's scroll bars) are the compound's.
bool isControl(const QWidget* widget);

// Checks every control of the window; returns how many there were.
int expectEveryControlIdentified(QWidget* window);

}  // namespace dialogtest
