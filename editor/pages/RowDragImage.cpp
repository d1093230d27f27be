/*
 * Grabs the pixels of a list row into a frameless tool-tip window that takes no input and no
 * focus. It redraws that window with or without the add picture as the copy mode changes, and
 * follow moves it to a point just beside the pointer.
 */
#include "editor/pages/RowDragImage.h"

#include "gui/ImageButtons.h"

#include <QPainter>
#include <QTreeWidget>

RowDragImage::RowDragImage(QTreeWidget* list, int row)
    : QLabel(nullptr, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowTransparentForInput |
                          Qt::WindowDoesNotAcceptFocus) {
    setObjectName(QStringLiteral("rowDragImage"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFrameShape(QFrame::Box);
    setAutoFillBackground(true);
    QTreeWidgetItem* item = list->topLevelItem(row);
    QRect rect = list->visualItemRect(item);
    // The grab spans the whole viewport width, from its left edge, so the full row is captured
    // whatever its horizontal position.
    rect.setLeft(0);
    rect.setRight(list->viewport()->width() - 1);
    // The row as it looks unselected.
    const bool selected = item->isSelected();
    // The selection is dropped only for the grab, then restored to its earlier state.
    item->setSelected(false);
    row_ = list->viewport()->grab(rect);
    item->setSelected(selected);
    setCopyMarker(false);
}

void RowDragImage::setCopyMarker(bool copy) {
    copy_ = copy;
    if (!copy) {
        setPixmap(row_);
    } else {
        const int side = row_.height();
        // A 200×20 row becomes a 220×20 image, with a 20×20 add picture at its left.
        QPixmap marked(row_.width() + side, side);
        marked.fill(Qt::transparent);
        QPainter painter(&marked);
        painter.drawPixmap(side, 0, row_);
        painter.drawPixmap(0, 0, buttonPicture(ButtonPicture::Add).pixmap(side, side));
        painter.end();
        setPixmap(marked);
    }
    // Resizes the window to the new picture, which is wider in copy mode.
    adjustSize();
}

// A pointer at (100, 100) places the picture at (115, 115).
void RowDragImage::follow(const QPoint& globalPointer) { move(globalPointer + QPoint(kOffset, kOffset)); }
