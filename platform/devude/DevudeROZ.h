/* The device library of the Ombrel's base station: its device mode and its
 * LED. Every call names the device by four texts (vendor id, product id,
 * interface, name); only the Ombrel's base ("2B7D", "0A11", "MI_01",
 * "Ombrel", compared exactly) answers. Served by the simulated device
 * (platform/tavrin/SimulatedDevice.h). */
#ifndef DEVUDE_DEVUDEROZ_H
#define DEVUDE_DEVUDEROZ_H

#ifdef __cplusplus
extern "C" {
#endif

#define DEVUDE_OMBREL_VENDOR_ID "2B7D"
#define DEVUDE_OMBREL_PRODUCT_ID "0A11"
#define DEVUDE_OMBREL_INTERFACE "MI_01"
#define DEVUDE_OMBREL_NAME "Ombrel"

/* Device modes. */
#define DEVUDE_MODE_GAMEPAD 0
#define DEVUDE_MODE_MOTION 3

/* The current mode (0 gamepad, 3 motion); -1 while the device is busy or
 * cannot be reached. */
int GetDeviceModeEx(const char* vendorId, const char* productId, const char* interfaceName, const char* deviceName);

/* Switches to the mode (0 or 3); non-zero when the switch succeeded. */
int SetDeviceModeEx(const char* vendorId, const char* productId, const char* interfaceName, const char* deviceName,
                    int mode);

/* Sets the LED brightness 0..255; command is passed to the device unchanged
 * (callers pass 10). */
void SetLEDBrightnessEx(const char* vendorId, const char* productId, const char* interfaceName,
                        const char* deviceName, int command, unsigned char brightness);

#ifdef __cplusplus
}
#endif

#endif
