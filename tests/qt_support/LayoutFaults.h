// Checks a window's layout as a user sees it: every visible control lies
// inside its window (and inside the widget it sits in), and no two visible
// controls cover each other. Works on any QWidget window, shown or not.
#pragma once

#include <QString>
#include <vector>

class QWidget;

namespace qttest {

// One line per fault, empty when the layout holds:
//  - a visible control that reaches outside its window or outside its parent;
//  - two visible controls whose rectangles overlap.
// A control's own descendants and ancestors never count as overlaps, nor do
// the inner parts of one control (the edit of a spin box, the viewport and
// scroll bars of a list), nor controls lying wholly inside a group box that
// frames them, nor controls placed on a picture (a label showing a pixmap,
// like the grid editors' canvas) with each other or with the picture. Hidden
// widgets and other windows (menus, tool tips) are left out.
std::vector<QString> layoutFaults(const QWidget& window);

}  // namespace qttest
