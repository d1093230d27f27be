// The editor's own 64 x 64 pictures (resources/editor/, drawn for Velkaro):
// the joystick and the gamepad of the joystick modes, and the mouse pointer
// of the pointer dialog's Mode Filter.
#pragma once

#include <QIcon>

namespace velkaro::editor {

inline constexpr int kPictureSize = 64;

QIcon joystickPicture();
QIcon gamepadPicture();
QIcon pointerPicture();

}  // namespace velkaro::editor
