// The SDK's C functions: each checks its arguments and hands the call to the
// installed backend. Functions return 1 when the device served the call and
// 0 otherwise; output records are always filled (at rest when no device
// answers), so callers that ignore the result never read garbage.
#include "platform/tavrin/tavrin.h"

#include "platform/tavrin/DeviceBackend.h"
#include "platform/tavrin/RestFrame.h"

using tavrin::backend;

extern "C" {

int tavrinInit(void) { return backend().init() ? 1 : 0; }

int tavrinGetAllNewestData(_tavrinAllControllerData* frame) {
    if (!frame) return 0;
    return backend().getAllNewestData(*frame) ? 1 : 0;
}

int tavrinGetNumActiveControllers(void) { return backend().numActiveControllers(); }

int tavrinGetNewestData(int slot, _tavrinControllerData* record) {
    if (!record) return 0;
    if (slot < 0 || slot > 3) {
        *record = tavrin::restRecord();
        return 0;
    }
    return backend().getNewestData(slot, *record) ? 1 : 0;
}

int tavrinGetFilterParams(float* nearRange, float* nearValue, float* farRange, float* farValue) {
    const tavrin::FilterParams params = backend().filterParams();
    if (nearRange) *nearRange = params.nearRange;
    if (nearValue) *nearValue = params.nearValue;
    if (farRange) *farRange = params.farRange;
    if (farValue) *farValue = params.farValue;
    return 1;
}

int tavrinSetFilterParams(float nearRange, float nearValue, float farRange, float farValue) {
    return backend().setFilterParams({nearRange, nearValue, farRange, farValue}) ? 1 : 0;
}

int tavrinGetDynamicFilterEnabled(int* enabled) {
    if (!enabled) return 0;
    *enabled = backend().dynamicFilterEnabled() ? 1 : 0;
    return 1;
}

int tavrinSetDynamicFilterEnabled(int enabled) {
    return backend().setDynamicFilterEnabled(enabled != 0) ? 1 : 0;
}

int tavrinSetDynamicFilterVal(float rate, float maximum, float minimum) {
    return backend().setDynamicFilterTuning({rate, maximum, minimum}) ? 1 : 0;
}

int tavrinSetCoilOffset(float pitch, float yaw, float roll) {
    return backend().setCoilOffset({pitch, yaw, roll}) ? 1 : 0;
}

int tavrinTriggerVibration(int controller, int duration, int pattern) {
    return backend().triggerVibration(controller, duration, pattern) ? 1 : 0;
}

}  // extern "C"
