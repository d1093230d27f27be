/* The SDK header is a C header: its record layout must hold for C callers too. */
#include <stddef.h>

#include "platform/tavrin/tavrin.h"

_Static_assert(sizeof(_tavrinControllerData) == 104, "record size");
_Static_assert(offsetof(_tavrinControllerData, rotationMatrix) == 12, "rotation offset");
_Static_assert(offsetof(_tavrinControllerData, joystickX) == 48, "joystick offset");
_Static_assert(offsetof(_tavrinControllerData, trigger) == 56, "trigger offset");
_Static_assert(offsetof(_tavrinControllerData, buttons) == 60, "buttons offset");
_Static_assert(offsetof(_tavrinControllerData, docked) == 100, "docked offset");
_Static_assert(sizeof(_tavrinAllControllerData) == 416, "frame size");

int tavrin_layout_checked_in_c(void) { return 1; }
