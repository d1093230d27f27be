// The controller record of a controller at rest: 300 mm in front of the base
// (position 0, 0, -300), identity orientation, joystick centred, trigger
// released, no buttons, not docked.
#pragma once

#include "platform/tavrin/tavrin.h"

namespace tavrin {

inline constexpr float kRestPositionZ = -300.0f;

_tavrinControllerData restRecord();
// All four slots at rest.
_tavrinAllControllerData restFrame();

}  // namespace tavrin
