// The in-process device: tests and the frame-script player set its frames and
// its number of active controllers, and read back every setting the host
// made. One instance per process (simulatedDevice()); it serves the SDK's C
// functions once installed as the backend (useSimulatedDevice()).
//
// Start state (also after reset()): every slot at rest (RestFrame.h), 2 active
// controllers, position filter 350 mm / 0.5 near and 1066 mm / 0.9 far, the
// dynamic filter on with rate 4.0 rad/s, maximum 0.98, minimum 0.5, no base
// offset, no vibrations, device mode 3 (motion), LED brightness 255.
//
// All members may be called from any thread.
#pragma once

#include <mutex>
#include <vector>

#include "platform/tavrin/DeviceBackend.h"
#include "platform/tavrin/DeviceObserver.h"
#include "platform/tavrin/DeviceSettings.h"
#include "platform/tavrin/tavrin.h"

namespace tavrin {

struct VibrationCall {
    int controller = 0;
    int duration = 0;
    int pattern = 0;
    bool operator==(const VibrationCall&) const = default;
};

class SimulatedDevice final : public IDeviceBackend {
public:
    // Device modes of the base station.
    static constexpr int kGamepadMode = 0;
    static constexpr int kMotionMode = 3;
    // The most recent vibration calls kept for read-back.
    static constexpr size_t kVibrationHistory = 1024;

    SimulatedDevice();

    // Back to the start state. Observers stay registered.
    void reset();

    // Frames.
    void setFrame(const _tavrinAllControllerData& frame);
    // False (nothing changed) for a slot outside 0..3.
    bool setRecord(int slot, const _tavrinControllerData& record);
    _tavrinAllControllerData frame() const;
    void setActiveControllers(int count);
    int activeControllers() const;

    // Read-back of what the host set.
    DynamicFilterTuning dynamicFilterTuning() const;
    CoilOffset coilOffset() const;
    std::vector<VibrationCall> vibrations() const;
    void clearVibrations();
    int initCount() const;

    // Observers (not owned); each is told of every vibration and position
    // filter. They are called outside the device's lock but must not add or
    // remove observers from within the call.
    void addObserver(IDeviceObserver* observer);
    void removeObserver(IDeviceObserver* observer);

    // The base station's mode and LED, served to the device library.
    // deviceMode() is -1 while the device is busy.
    int deviceMode() const;
    // Sets the mode directly, as if the user switched it on the device.
    void setDeviceMode(int mode);
    // A switch request: refused (false) while busy, when switches are set to
    // fail, or for a mode other than 0 and 3.
    bool requestDeviceMode(int mode);
    void setDeviceBusy(bool busy);
    void setModeSwitchFails(bool fails);
    void setLedBrightness(int command, int brightness);
    int ledBrightness() const;
    // The fixed first argument of the last LED call; 0 before any call.
    int ledCommand() const;

    // IDeviceBackend
    bool init() override;
    bool getAllNewestData(_tavrinAllControllerData& frame) override;
    int numActiveControllers() override;
    bool getNewestData(int slot, _tavrinControllerData& record) override;
    FilterParams filterParams() override;
    bool setFilterParams(const FilterParams& params) override;
    bool dynamicFilterEnabled() override;
    bool setDynamicFilterEnabled(bool enabled) override;
    bool setDynamicFilterTuning(const DynamicFilterTuning& tuning) override;
    bool setCoilOffset(const CoilOffset& offset) override;
    bool triggerVibration(int controller, int duration, int pattern) override;

private:
    void resetLocked();

    mutable std::mutex _mutex;
    _tavrinAllControllerData _frame;
    int _active_controllers = 2;
    FilterParams _filter;
    bool _dynamic_filter = kDefaultDynamicFilterEnabled;
    DynamicFilterTuning _tuning;
    CoilOffset _coil_offset;
    std::vector<VibrationCall> _vibrations;
    int _init_count = 0;
    int _device_mode = kMotionMode;
    bool _device_busy = false;
    bool _mode_switch_fails = false;
    int _led_brightness = 255;
    int _led_command = 0;

    mutable std::mutex _observer_mutex;
    std::vector<IDeviceObserver*> _observers;
};

// The process's one simulated device.
SimulatedDevice& simulatedDevice();
// Installs the simulated device as the SDK's backend and returns it.
SimulatedDevice& useSimulatedDevice();

}  // namespace tavrin
