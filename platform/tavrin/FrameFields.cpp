/*
 * Copies one frame line's fields into a controller frame. Only the optional fields that are
 * present are written, so every absent field keeps the value left by earlier frames. Each
 * controller named on the line is mapped to its record through the controller manager's index.
 */
#include "platform/tavrin/FrameFields.h"

#include <algorithm>

#include "platform/tavrin_utils/controller_manager.h"

namespace tavrin {
namespace {

void applyFields(const SlotFields& fields, _tavrinControllerData& record) {
    if (fields.buttons) record.buttons = *fields.buttons;
    if (fields.trigger) record.trigger = *fields.trigger;
    if (fields.joy) {
        record.joystickX = (*fields.joy)[0];
        record.joystickY = (*fields.joy)[1];
    }
    // The source array's length sets how many floats are copied: 3 for pos and 9 for rot.
    if (fields.pos) std::copy(fields.pos->begin(), fields.pos->end(), record.position);
    if (fields.rot) std::copy(fields.rot->begin(), fields.rot->end(), record.rotationMatrix);
    // The record stores docked as an integer, 1 or 0.
    if (fields.docked) record.docked = *fields.docked ? 1 : 0;
}

}  // namespace

void applyFrameFields(const FrameCommand& command, _tavrinAllControllerData& frame) {
    const tavrinUtils::controller_manager* manager = tavrinUtils::controller_manager::getInstance();
    // Entries are applied in the order the line first named them. The parser merges repeated
    // mentions of one controller into a single entry, so each record is written once per line.
    for (const SlotFields& fields : command.controllerFields)
        applyFields(fields, frame.controllers[manager->getIndex(fields.controller)]);
}

}  // namespace tavrin
