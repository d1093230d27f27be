// The frame record of player 1's left (hand 0) or right (hand 1) controller,
// wherever the controller manager put it in the frame.
#pragma once

#include "platform/tavrin/tavrin.h"
#include "platform/tavrin_utils/controller_manager.h"

namespace velkaro::editor {

inline const _tavrinControllerData& handRecord(const _tavrinAllControllerData& frame, int hand) {
    const auto desc = hand == 0 ? tavrinUtils::P1L : tavrinUtils::P1R;
    return frame.controllers[tavrinUtils::controller_manager::getIndex(desc)];
}

}  // namespace velkaro::editor
