// Runs without hardware: VELKARO_DEVICE_SCRIPT names a frame script that the
// programs play as their controllers (RealTimeScriptDevice.h).
#pragma once

namespace tavrin {

// When VELKARO_DEVICE_SCRIPT names a file, plays it as the device from now on
// (installed as the SDK's backend for the rest of the process) and returns
// true. An unreadable script is reported on standard error, one line per
// problem, and leaves no device. Without the variable nothing changes.
bool installDeviceScriptFromEnvironment();

}  // namespace tavrin
