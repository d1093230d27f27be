/*
 * Places window frames on screen by moving them, never resizing them: centredOn centres and lowers
 * a frame, then clamps it through keptInside.
 */
#include "runtime/app/WindowPlacement.h"

#include <algorithm>

QRect keptInside(const QRect& frame, const QRect& area)
{
    QRect placed = frame;
    if (placed.right() > area.right())
        placed.moveRight(area.right());
    if (placed.bottom() > area.bottom())
        placed.moveBottom(area.bottom());
    // This is checked after the right and bottom edges, so an oversized frame ends with its left
    // and top edges on the area's.
    if (placed.left() < area.left())
        placed.moveLeft(area.left());
    if (placed.top() < area.top())
        placed.moveTop(area.top());
    return placed;
}

QRect centredOn(const QSize& size, const QRect& owner, int topLimit, const QRect& area)
{
    QRect placed(QPoint(0, 0), size);
    placed.moveCenter(owner.center());
    placed.moveTop(std::max(placed.top(), topLimit));
    return keptInside(placed, area);
}
