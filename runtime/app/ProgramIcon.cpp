/*
 * Paints the program's icon at any pixel size: a radial-gradient disc inset by 3% of the size,
 * with two controllers turned 24 degrees either way about a pivot low in the middle, so that they
 * form a V. programIcon gathers square pictures at seven sizes into one QIcon, from which a size
 * can be picked.
 */
#include "runtime/app/ProgramIcon.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace {

// One controller: a rounded wand with a glowing tracking ball on its tip,
// standing at `angle` degrees around the picture's bottom centre.
void drawController(QPainter& painter, double size, double angle)
{
    painter.save();
    // Every measure is a fraction of size, so the picture scales. At size 64 the pivot is at (32,
    // 52.48), and the wand is 10.24 wide and 33.28 long, drawn upwards from the pivot in the
    // rotated frame.
    painter.translate(size * 0.5, size * 0.82);
    painter.rotate(angle);
    const double width = size * 0.16;
    const double length = size * 0.52;
    QLinearGradient body(-width / 2, 0, width / 2, 0);
    body.setColorAt(0.0, QColor(0xd8, 0xdd, 0xe6));
    body.setColorAt(1.0, QColor(0x8a, 0x94, 0xa6));
    painter.setPen(QPen(QColor(0x20, 0x26, 0x33), size * 0.02));
    painter.setBrush(body);
    painter.drawRoundedRect(QRectF(-width / 2, -length, width, length), width * 0.45, width * 0.45);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0xff, 0x8a, 0x1f));
    const double ball = width * 0.9;
    painter.drawEllipse(QPointF(0, -length), ball / 2, ball / 2);
    painter.setBrush(QColor(0x30, 0x38, 0x48));
    painter.drawEllipse(QPointF(0, -length * 0.55), width * 0.18, width * 0.18);
    painter.restore();
}

}  // namespace

QPixmap programPixmap(int size)
{
    QPixmap pixmap(size, size);
    // Starts transparent, so the corners outside the disc show what lies behind the icon.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    QRadialGradient disc(size * 0.5, size * 0.4, size * 0.6);
    disc.setColorAt(0.0, QColor(0x2d, 0x5c, 0xa8));
    disc.setColorAt(1.0, QColor(0x12, 0x23, 0x4a));
    painter.setPen(Qt::NoPen);
    painter.setBrush(disc);
    painter.drawEllipse(QRectF(size * 0.03, size * 0.03, size * 0.94, size * 0.94));
    drawController(painter, size, -24.0);
    drawController(painter, size, 24.0);
    return pixmap;
}

QIcon programIcon()
{
    QIcon icon;
    for (const int size : {16, 24, 32, 48, 64, 128, 256})
        icon.addPixmap(programPixmap(size));
    return icon;
}
