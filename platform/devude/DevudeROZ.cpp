/*
 * Implements the device library's C entry points by forwarding to the simulated device, after
 * checking that the four identifying texts exactly match the one supported device; any other
 * device gets each call's refusal value.
 */
#include "platform/devude/DevudeROZ.h"

#include <cstring>

#include "platform/tavrin/SimulatedDevice.h"

namespace {

// A null text never matches, so a null argument counts as another device.
bool textIs(const char* text, const char* expected) { return text && std::strcmp(text, expected) == 0; }

bool isOmbrel(const char* vendorId, const char* productId, const char* interfaceName, const char* deviceName) {
    return textIs(vendorId, DEVUDE_OMBREL_VENDOR_ID) && textIs(productId, DEVUDE_OMBREL_PRODUCT_ID) &&
           textIs(interfaceName, DEVUDE_OMBREL_INTERFACE) && textIs(deviceName, DEVUDE_OMBREL_NAME);
}

}  // namespace

extern "C" {

int GetDeviceModeEx(const char* vendorId, const char* productId, const char* interfaceName, const char* deviceName) {
    // -1 is the same answer as a busy or unreachable device.
    if (!isOmbrel(vendorId, productId, interfaceName, deviceName)) return -1;
    return tavrin::simulatedDevice().deviceMode();
}

int SetDeviceModeEx(const char* vendorId, const char* productId, const char* interfaceName, const char* deviceName,
                    int mode) {
    if (!isOmbrel(vendorId, productId, interfaceName, deviceName)) return 0;
    // A true result from the simulation becomes 1; false, like another device, gives 0.
    return tavrin::simulatedDevice().requestDeviceMode(mode) ? 1 : 0;
}

void SetLEDBrightnessEx(const char* vendorId, const char* productId, const char* interfaceName,
                        const char* deviceName, int command, unsigned char brightness) {
    if (!isOmbrel(vendorId, productId, interfaceName, deviceName)) return;
    tavrin::simulatedDevice().setLedBrightness(command, brightness);
}

}  // extern "C"
