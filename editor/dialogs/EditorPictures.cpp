/*
 * Loads each of the three editor pictures from the application's Qt resources under :/editor,
 * building a new QIcon on each call.
 */
#include "editor/dialogs/EditorPictures.h"

namespace velkaro::editor {

QIcon joystickPicture() { return QIcon(QStringLiteral(":/editor/joystick.png")); }
QIcon gamepadPicture() { return QIcon(QStringLiteral(":/editor/gamepad.png")); }
QIcon pointerPicture() { return QIcon(QStringLiteral(":/editor/pointer.png")); }

}  // namespace velkaro::editor
