/*
 * Draws the program icon with QPainter at five sizes. The picture is laid out on a 64-unit grid
 * that is scaled to each size, so every pixmap shows the same picture and QIcon can choose among
 * them.
 */
#include "editor/main/ProgramIcon.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace velkaro::editor {
namespace {

QPixmap drawIcon(int size) {
    QPixmap pixmap(size, size);
    // The transparent fill keeps the corners outside the rounded badge see-through.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    // All coordinates below are in a 64 by 64 space; at size 16 the scale is 0.25, so the badge's
    // 60-unit square covers 15 pixels.
    painter.scale(size / 64.0, size / 64.0);

    // The badge.
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0x2a, 0x5d, 0xb0));
    painter.drawRoundedRect(QRectF(2, 2, 60, 60), 12, 12);

    // A hand-held controller: grip, head and joystick.
    painter.setBrush(QColor(0xf2, 0xf4, 0xf8));
    painter.drawRoundedRect(QRectF(14, 10, 20, 16), 6, 6);
    painter.drawRoundedRect(QRectF(19, 22, 10, 32), 5, 5);
    painter.setBrush(QColor(0x2a, 0x5d, 0xb0));
    painter.drawEllipse(QPointF(24, 18), 3.5, 3.5);

    // The pencil of the editor.
    QPainterPath pencil;
    pencil.moveTo(36, 50);
    pencil.lineTo(50, 22);
    pencil.lineTo(56, 25);
    pencil.lineTo(42, 53);
    pencil.lineTo(36, 56);
    pencil.closeSubpath();
    painter.setBrush(QColor(0xf5, 0xb9, 0x2e));
    painter.drawPath(pencil);
    return pixmap;
}

}  // namespace

QIcon programIcon() {
    QIcon icon;
    // Each pixmap is added at its own pixel size; QIcon picks the best match when asked for a
    // size.
    for (const int size : {16, 32, 48, 64, 128}) icon.addPixmap(drawIcon(size));
    return icon;
}

}  // namespace velkaro::editor
