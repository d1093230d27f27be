// The device behind the SDK's C functions (platform/tavrin/tavrin.h). A
// backend is installed at start-up; with none installed there is no device:
// no active controllers, frames at rest, the start filter settings.
#pragma once

#include "platform/tavrin/DeviceSettings.h"
#include "platform/tavrin/tavrin.h"

namespace tavrin {

class IDeviceBackend {
public:
    virtual ~IDeviceBackend() = default;

    // Results: true when the device served the call.
    virtual bool init() = 0;
    virtual bool getAllNewestData(_tavrinAllControllerData& frame) = 0;
    virtual int numActiveControllers() = 0;
    // slot is 0..3 (the C function checks it before calling).
    virtual bool getNewestData(int slot, _tavrinControllerData& record) = 0;
    virtual FilterParams filterParams() = 0;
    virtual bool setFilterParams(const FilterParams& params) = 0;
    virtual bool dynamicFilterEnabled() = 0;
    virtual bool setDynamicFilterEnabled(bool enabled) = 0;
    virtual bool setDynamicFilterTuning(const DynamicFilterTuning& tuning) = 0;
    virtual bool setCoilOffset(const CoilOffset& offset) = 0;
    virtual bool triggerVibration(int controller, int duration, int pattern) = 0;
};

// Installs the backend (not owned); null means no device.
void setBackend(IDeviceBackend* backend);
// The installed backend, or the no-device backend when none is installed.
IDeviceBackend& backend();

}  // namespace tavrin
