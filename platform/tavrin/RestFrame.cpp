/*
 * Builds the at-rest record from a zero-initialised one and fills all four slots of a frame with
 * copies; every field not set here stays zero.
 */
#include "platform/tavrin/RestFrame.h"

namespace tavrin {

_tavrinControllerData restRecord() {
    _tavrinControllerData record{};
    record.position[2] = kRestPositionZ;
    // Indices 0, 4 and 8 are the diagonal of a 3x3 matrix, giving identity.
    record.rotationMatrix[0] = 1.0f;
    record.rotationMatrix[4] = 1.0f;
    record.rotationMatrix[8] = 1.0f;
    return record;
}

_tavrinAllControllerData restFrame() {
    _tavrinAllControllerData frame{};
    for (auto& record : frame.controllers) record = restRecord();
    return frame;
}

}  // namespace tavrin
