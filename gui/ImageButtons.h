// The picture-only list buttons of the windows (add, delete, up, down): the
// pictures are drawn here, so they look the same on every desktop theme.
#pragma once

#include <QIcon>

class QString;
class QToolButton;
class QWidget;

enum class ButtonPicture { Add, Delete, Up, Down };

QIcon buttonPicture(ButtonPicture picture);

// A button showing only the picture, with the tooltip (shown as ToolTips.h
// times it).
QToolButton* makeImageButton(ButtonPicture picture, const QString& toolTip, QWidget* parent);
