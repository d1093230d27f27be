// Applies the fields of one frame line to a frame: each named controller's
// record (its slot from the controller manager) takes the fields the line
// sets; the others keep theirs.
#pragma once

#include "platform/tavrin/FrameScriptCommand.h"
#include "platform/tavrin/tavrin.h"

namespace tavrin {

void applyFrameFields(const FrameCommand& command, _tavrinAllControllerData& frame);

}  // namespace tavrin
