// The OK and Cancel buttons of the dialog bases, with the desktop style's
// pictures as the standard button boxes show them. Neither is a default
// button until the dialog makes it one.
#pragma once

#include <QStyle>

class QPushButton;
class QString;
class QWidget;

namespace velkaro::editor {

QPushButton* makeDialogButton(const QString& caption, QStyle::StandardPixmap picture, QWidget* parent);

}  // namespace velkaro::editor
