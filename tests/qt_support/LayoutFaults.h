// Geometry faults of a window as a user would see them: a visible control
// that lies (partly) outside its window, or two visible controls that
// overlap. A control's own descendants and ancestors are not counted against
// it (a group box holds its buttons), nor are windows of their own (dialogs,
// the console) and what they hold.
#pragma once

#include <QString>
#include <vector>

class QWidget;

// One line per fault, naming the controls by object name (else class) and
// their rectangles in the window's coordinates; empty when there is none.
std::vector<QString> layoutFaults(const QWidget& window);
