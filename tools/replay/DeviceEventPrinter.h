// What the engine asks of the controllers that has no other visible effect,
// as event lines (EventLog.h):
//
//   MS vibrate CONTROLLER DURATION PATTERN
//   MS filter NEAR_RANGE NEAR_VALUE FAR_RANGE FAR_VALUE
//
// The filter values are written in their shortest form ("350 0.5 1066 0.9").
#pragma once

#include "platform/tavrin/DeviceObserver.h"
#include "tools/replay/EventLog.h"

namespace replay {

class DeviceEventPrinter final : public tavrin::IDeviceObserver {
public:
    explicit DeviceEventPrinter(EventLog& log) : _log(log) {}

    void onVibration(int controller, int duration, int pattern) override;
    void onPositionFilter(const tavrin::FilterParams& params) override;

private:
    EventLog& _log;
};

}  // namespace replay
