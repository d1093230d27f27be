/*
 * Configures the controller manager singleton first. Then it installs a device script from the
 * environment. Only after both does it initialise the device SDK.
 */
#include "editor/main/ControllerSetUp.h"

#include "platform/tavrin/DeviceScriptEnvironment.h"
#include "platform/tavrin/tavrin.h"
#include "platform/tavrin_utils/controller_manager.h"

namespace velkaro::editor {
namespace {

void emptySetupCallback(int) {}

}  // namespace

void setUpEditorControllers() {
    tavrinUtils::controller_manager::getInstance()->setGameType(1);
    tavrinUtils::controller_manager::getInstance()->registerSetupCallback(&emptySetupCallback);
    tavrin::installDeviceScriptFromEnvironment();
    tavrinInit();
}

}  // namespace velkaro::editor
