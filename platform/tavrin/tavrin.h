/* The device SDK: plain C functions that deliver frames of controller data.
 *
 * On Linux the SDK is our own layer. Its calls are served by a backend chosen
 * at start-up (see tavrin/DeviceBackend.h): the simulated device, which tests
 * and the frame-script player drive, or none at all (no device, 0 active
 * controllers). */
#ifndef TAVRIN_TAVRIN_H
#define TAVRIN_TAVRIN_H

#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* Button bits of _tavrinControllerData::buttons. */
#define TAVRIN_BUTTON_START 0x01u
#define TAVRIN_BUTTON_3 0x08u
#define TAVRIN_BUTTON_4 0x10u
#define TAVRIN_BUTTON_1 0x20u
#define TAVRIN_BUTTON_2 0x40u
#define TAVRIN_BUTTON_BUMPER 0x80u
#define TAVRIN_BUTTON_JOYSTICK 0x100u

/* One controller's record, 104 bytes. */
typedef struct _tavrinControllerData {
    float position[3];       /* millimetres relative to the base */
    float rotationMatrix[9]; /* three columns of three; pointing = -(m[6], m[7], m[8]) */
    float joystickX;         /* -1 left .. 1 right */
    float joystickY;         /* -1 down .. 1 up */
    float trigger;           /* 0 released .. 1 fully pulled */
    uint32_t buttons;        /* TAVRIN_BUTTON_* bits */
    unsigned char reserved[36];
    unsigned char docked; /* non-zero while the controller rests in the base */
    unsigned char padding[3];
} _tavrinControllerData;

/* The frame: the four controller slots back to back (P1L, P1R, P2L, P2R by
 * default; the controller manager says which slot holds which controller). */
typedef struct _tavrinAllControllerData {
    _tavrinControllerData controllers[4];
} _tavrinAllControllerData;

/* Each function returns 1 when the device served the call and 0 otherwise
 * (no device, null pointer, slot outside 0..3); tavrinGetNumActiveControllers
 * returns the count (0 without a device). Output records are always filled,
 * at rest when no device answers: position 0, 0, -300 mm, identity rotation,
 * everything else 0. The two filter getters always report settings: without
 * a device, those of a fresh one. */
int tavrinInit(void);
int tavrinGetAllNewestData(_tavrinAllControllerData* frame);
int tavrinGetNumActiveControllers(void);
int tavrinGetNewestData(int slot, _tavrinControllerData* record);
int tavrinGetFilterParams(float* nearRange, float* nearValue, float* farRange, float* farValue);
int tavrinSetFilterParams(float nearRange, float nearValue, float farRange, float farValue);
int tavrinGetDynamicFilterEnabled(int* enabled);
int tavrinSetDynamicFilterEnabled(int enabled);
int tavrinSetDynamicFilterVal(float rate, float maximum, float minimum);
int tavrinSetCoilOffset(float pitch, float yaw, float roll);
int tavrinTriggerVibration(int controller, int duration, int pattern);

#ifdef __cplusplus
}
#endif

#ifdef __cplusplus
static_assert(sizeof(_tavrinControllerData) == 104, "controller record is 104 bytes");
static_assert(offsetof(_tavrinControllerData, position) == 0);
static_assert(offsetof(_tavrinControllerData, rotationMatrix) == 12);
static_assert(offsetof(_tavrinControllerData, joystickX) == 48);
static_assert(offsetof(_tavrinControllerData, joystickY) == 52);
static_assert(offsetof(_tavrinControllerData, trigger) == 56);
static_assert(offsetof(_tavrinControllerData, buttons) == 60);
static_assert(offsetof(_tavrinControllerData, docked) == 100);
static_assert(sizeof(_tavrinAllControllerData) == 416, "frame is 416 bytes");
#endif

#endif
