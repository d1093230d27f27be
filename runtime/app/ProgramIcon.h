#pragma once

#include <QIcon>
#include <QPixmap>

// The program's icon (window, tray, about box), drawn in code: two motion
// controllers held in a V over a dark disc.
QPixmap programPixmap(int size);
QIcon programIcon();
