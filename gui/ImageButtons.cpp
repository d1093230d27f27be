/*
 * Draws the list-button pictures with QPainter on a 16-unit grid scaled to the pixmap, and puts a
 * 16-pixel and a 32-pixel drawing of each into one icon, letting QIcon pick the closer size.
 * makeImageButton puts that icon on a picture-only tool button with a timed tooltip.
 */
#include "gui/ImageButtons.h"

#include "gui/ToolTips.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QToolButton>

namespace {

QPixmap drawPicture(ButtonPicture picture, int size) {
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    // The coordinates below are on a 16 by 16 grid: at size 32 the scale is 2, so the point (8, 3)
    // lands on pixel (16, 6).
    painter.scale(size / 16.0, size / 16.0);

    const auto pen = [](QColor color) {
        // Strokes are 3 grid units wide, with rounded ends.
        QPen line(color, 3.0);
        line.setCapStyle(Qt::RoundCap);
        return line;
    };
    switch (picture) {
    case ButtonPicture::Add:
        painter.setPen(pen(QColor(0x2e, 0x8b, 0x3a)));
        painter.drawLine(QPointF(8, 3), QPointF(8, 13));
        painter.drawLine(QPointF(3, 8), QPointF(13, 8));
        break;
    case ButtonPicture::Delete:
        painter.setPen(pen(QColor(0xc0, 0x2a, 0x2a)));
        painter.drawLine(QPointF(4, 4), QPointF(12, 12));
        painter.drawLine(QPointF(12, 4), QPointF(4, 12));
        break;
    case ButtonPicture::Up:
    case ButtonPicture::Down: {
        QPainterPath arrow;
        if (picture == ButtonPicture::Up) {
            arrow.moveTo(8, 3);
            arrow.lineTo(14, 11);
            arrow.lineTo(2, 11);
        } else {
            arrow.moveTo(8, 13);
            arrow.lineTo(14, 5);
            arrow.lineTo(2, 5);
        }
        // The arrows are filled triangles with no outline: Up's tip is at (8, 3), Down's at (8,
        // 13).
        arrow.closeSubpath();
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(0x2a, 0x5d, 0xb0));
        painter.drawPath(arrow);
        break;
    }
    }
    return pixmap;
}

}  // namespace

QIcon buttonPicture(ButtonPicture picture) {
    QIcon icon;
    icon.addPixmap(drawPicture(picture, 16));
    icon.addPixmap(drawPicture(picture, 32));
    return icon;
}

QToolButton* makeImageButton(ButtonPicture picture, const QString& toolTip, QWidget* parent) {
    auto* button = new QToolButton(parent);
    button->setIcon(buttonPicture(picture));
    button->setIconSize(QSize(16, 16));
    button->setToolButtonStyle(Qt::ToolButtonIconOnly);
    button->setAutoRaise(false);
    setTimedToolTip(button, toolTip);
    return button;
}
