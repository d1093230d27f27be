// Where the runtime's own windows open: wholly on the screen, and the
// setup window centred on the main window without covering its menu bar.
// Rectangles are frame rectangles (title bar and border included) in screen
// coordinates.
#pragma once

#include <QRect>

// The frame moved as little as possible to lie wholly inside `area`; one
// larger than the area keeps its top-left corner inside it.
QRect keptInside(const QRect& frame, const QRect& area);

// A frame of `size` centred on `owner`, moved down so that its top is not
// above `topLimit`, then kept inside `area`.
QRect centredOn(const QSize& size, const QRect& owner, int topLimit, const QRect& area);
