// A cycle of controller frames for the engine benchmark, one every 5 ms: the
// buttons of both controllers go down and up at different rates (never making
// the pause chord), the triggers rise and fall, the left stick circles, the
// right stick pushes the mouse-move pointer around, and the right controller
// turns left and right.
#pragma once

#include <vector>

#include "platform/tavrin/tavrin.h"

namespace bench {

std::vector<_tavrinAllControllerData> benchFrames(int count);

}  // namespace bench
