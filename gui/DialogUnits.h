// Dialog units: a window's control positions are laid down in units of its
// font (a quarter of the average character width across, an eighth of the
// line height down), so they scale with the font the desktop gives.
#pragma once

#include <QRect>

class QFont;

class DialogUnits {
public:
    explicit DialogUnits(const QFont& font);

    int x(int units) const { return units * baseX_ / 4; }
    int y(int units) const { return units * baseY_ / 8; }
    QRect rect(int left, int top, int width, int height) const;
    QSize size(int width, int height) const { return QSize(x(width), y(height)); }

private:
    int baseX_;
    int baseY_;
};
