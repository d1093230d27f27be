/*
 * Runs one capture tick. The controller manager is updated on every tick, even when nothing is
 * reported, so it keeps up with the device.
 */
#include "editor/dialogs/ControllerPoller.h"

#include "platform/tavrin_utils/controller_manager.h"

namespace velkaro::editor {

void ControllerPoller::poll(ControllerListener& listener) {
    using tavrinUtils::controller_manager;
    _tavrinAllControllerData frame;
    tavrinGetAllNewestData(&frame);
    controller_manager::getInstance()->update(frame);
    // Nothing is reported unless exactly two controllers are active and the manager's menu is
    // hidden.
    if (tavrinGetNumActiveControllers() != 2 || controller_manager::getInstance()->isMenuVisible()) return;

    listener.onControllerData(frame);
    for (int controller = 0; controller < 2; ++controller) {
        // The manager maps a controller number to its slot in the frame. If the left hand sits in
        // slot 1, for example, it is still reported as controller 0, and each tracker follows its
        // number rather than its slot.
        const int slot = controller_manager::getInstance()->getIndex(static_cast<tavrinUtils::controller_desc>(controller));
        tavrinUtils::ButtonStates& tracker = m_trackers[static_cast<size_t>(controller)];
        tracker.update(frame.controllers[slot]);
        for (const uint16_t mask : kButtonOrder) {
            if (tracker.buttonJustPressed(mask)) listener.onButtonPressed(controller, mask);
        }
    }
}

}  // namespace velkaro::editor
