// Told of what the host asks the device to do that has no other visible
// effect: vibration pulses and new position filters.
#pragma once

#include "platform/tavrin/DeviceSettings.h"

namespace tavrin {

class IDeviceObserver {
public:
    virtual ~IDeviceObserver() = default;
    virtual void onVibration(int controller, int duration, int pattern) {}
    // Every call that sets the position filter, also with unchanged values.
    virtual void onPositionFilter(const FilterParams& params) {}
};

}  // namespace tavrin
