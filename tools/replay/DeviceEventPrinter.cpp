/*
 * Writes the simulated device's vibration requests and position-filter settings as event lines,
 * widening the filter's floats to double for %g.
 */
#include "tools/replay/DeviceEventPrinter.h"

namespace replay {

void DeviceEventPrinter::onVibration(int controller, int duration, int pattern) {
    _log.line("vibrate %d %d %d", controller, duration, pattern);
}

void DeviceEventPrinter::onPositionFilter(const tavrin::FilterParams& params) {
    _log.line("filter %g %g %g %g", static_cast<double>(params.nearRange), static_cast<double>(params.nearValue),
              static_cast<double>(params.farRange), static_cast<double>(params.farValue));
}

}  // namespace replay
