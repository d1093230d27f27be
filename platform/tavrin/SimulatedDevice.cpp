/*
 * Keeps the state of a simulated base station behind one mutex: the frame and active count set by
 * scripts and tests, the settings the host sends through the backend calls, and the mode and LED
 * flags. Observers live under a second mutex. The vibration and position-filter setters release
 * the state lock before notifying observers, so an observer may read the device back from its
 * callback. simulatedDevice builds the one process-wide instance in static storage.
 */
#include "platform/tavrin/SimulatedDevice.h"

#include <algorithm>
#include <new>

#include "platform/tavrin/RestFrame.h"

namespace tavrin {

SimulatedDevice::SimulatedDevice() {
    // Reserving the full history up front means recording vibrations never reallocates; the clear
    // in resetLocked leaves the capacity as it is.
    _vibrations.reserve(kVibrationHistory);
    // Called without the lock, since no other thread can reach the object during construction.
    resetLocked();
}

// Expects _mutex held (reset takes it). _observers is left alone, so observers survive a reset.
void SimulatedDevice::resetLocked() {
    _frame = restFrame();
    _active_controllers = 2;
    _filter = FilterParams{};
    _dynamic_filter = kDefaultDynamicFilterEnabled;
    _tuning = DynamicFilterTuning{};
    _coil_offset = CoilOffset{};
    _vibrations.clear();
    _init_count = 0;
    _device_mode = kMotionMode;
    _device_busy = false;
    _mode_switch_fails = false;
    _led_brightness = 255;
    _led_command = 0;
}

void SimulatedDevice::reset() {
    std::lock_guard lock(_mutex);
    resetLocked();
}

void SimulatedDevice::setFrame(const _tavrinAllControllerData& frame) {
    std::lock_guard lock(_mutex);
    _frame = frame;
}

bool SimulatedDevice::setRecord(int slot, const _tavrinControllerData& record) {
    // The slot is checked before locking; an out-of-range slot leaves the frame unchanged.
    if (slot < 0 || slot > 3) return false;
    std::lock_guard lock(_mutex);
    _frame.controllers[slot] = record;
    return true;
}

_tavrinAllControllerData SimulatedDevice::frame() const {
    std::lock_guard lock(_mutex);
    // Returns a copy taken under the lock, so the caller gets one whole frame, never half of one
    // being set.
    return _frame;
}

void SimulatedDevice::setActiveControllers(int count) {
    std::lock_guard lock(_mutex);
    _active_controllers = count;
}

int SimulatedDevice::activeControllers() const {
    std::lock_guard lock(_mutex);
    return _active_controllers;
}

DynamicFilterTuning SimulatedDevice::dynamicFilterTuning() const {
    std::lock_guard lock(_mutex);
    return _tuning;
}

CoilOffset SimulatedDevice::coilOffset() const {
    std::lock_guard lock(_mutex);
    return _coil_offset;
}

std::vector<VibrationCall> SimulatedDevice::vibrations() const {
    std::lock_guard lock(_mutex);
    return _vibrations;
}

void SimulatedDevice::clearVibrations() {
    std::lock_guard lock(_mutex);
    _vibrations.clear();
}

int SimulatedDevice::initCount() const {
    std::lock_guard lock(_mutex);
    return _init_count;
}

void SimulatedDevice::addObserver(IDeviceObserver* observer) {
    // Null is ignored, and an observer already present is not added twice, so each one is told
    // once per event.
    if (!observer) return;
    std::lock_guard lock(_observer_mutex);
    if (std::find(_observers.begin(), _observers.end(), observer) == _observers.end())
        _observers.push_back(observer);
}

void SimulatedDevice::removeObserver(IDeviceObserver* observer) {
    std::lock_guard lock(_observer_mutex);
    // Removes every entry equal to the pointer; a pointer not registered changes nothing.
    _observers.erase(std::remove(_observers.begin(), _observers.end(), observer), _observers.end());
}

int SimulatedDevice::deviceMode() const {
    std::lock_guard lock(_mutex);
    // While busy, -1 is reported but the stored mode is kept, so clearing busy shows the earlier
    // mode again.
    return _device_busy ? -1 : _device_mode;
}

void SimulatedDevice::setDeviceMode(int mode) {
    std::lock_guard lock(_mutex);
    // No check here: any number can be set, including ones requestDeviceMode refuses.
    _device_mode = mode;
}

bool SimulatedDevice::requestDeviceMode(int mode) {
    std::lock_guard lock(_mutex);
    // Busy and forced failure are checked before the mode value, so while busy even a valid mode
    // is refused.
    if (_device_busy || _mode_switch_fails) return false;
    if (mode != kGamepadMode && mode != kMotionMode) return false;
    _device_mode = mode;
    return true;
}

void SimulatedDevice::setDeviceBusy(bool busy) {
    std::lock_guard lock(_mutex);
    _device_busy = busy;
}

void SimulatedDevice::setModeSwitchFails(bool fails) {
    std::lock_guard lock(_mutex);
    _mode_switch_fails = fails;
}

void SimulatedDevice::setLedBrightness(int command, int brightness) {
    std::lock_guard lock(_mutex);
    _led_command = command;
    _led_brightness = brightness;
}

int SimulatedDevice::ledBrightness() const {
    std::lock_guard lock(_mutex);
    return _led_brightness;
}

int SimulatedDevice::ledCommand() const {
    std::lock_guard lock(_mutex);
    return _led_command;
}

bool SimulatedDevice::init() {
    std::lock_guard lock(_mutex);
    // Counts calls so tests can see how often the host initialised the device; it never fails.
    ++_init_count;
    return true;
}

bool SimulatedDevice::getAllNewestData(_tavrinAllControllerData& frame) {
    std::lock_guard lock(_mutex);
    frame = _frame;
    return true;
}

int SimulatedDevice::numActiveControllers() {
    std::lock_guard lock(_mutex);
    return _active_controllers;
}

bool SimulatedDevice::getNewestData(int slot, _tavrinControllerData& record) {
    if (slot < 0 || slot > 3) {
        // An out-of-range slot still gets a rest record, so a caller that ignores the false never
        // reads stale data.
        record = restRecord();
        return false;
    }
    std::lock_guard lock(_mutex);
    record = _frame.controllers[slot];
    return true;
}

FilterParams SimulatedDevice::filterParams() {
    std::lock_guard lock(_mutex);
    return _filter;
}

bool SimulatedDevice::setFilterParams(const FilterParams& params) {
    {
        // The state lock is dropped before observers run, so an observer reading the device back
        // does not block on _mutex. Observers receive params as passed, not a fresh read.
        std::lock_guard lock(_mutex);
        _filter = params;
    }
    std::lock_guard lock(_observer_mutex);
    for (IDeviceObserver* observer : _observers) observer->onPositionFilter(params);
    return true;
}

bool SimulatedDevice::dynamicFilterEnabled() {
    std::lock_guard lock(_mutex);
    return _dynamic_filter;
}

bool SimulatedDevice::setDynamicFilterEnabled(bool enabled) {
    std::lock_guard lock(_mutex);
    _dynamic_filter = enabled;
    return true;
}

bool SimulatedDevice::setDynamicFilterTuning(const DynamicFilterTuning& tuning) {
    std::lock_guard lock(_mutex);
    _tuning = tuning;
    return true;
}

bool SimulatedDevice::setCoilOffset(const CoilOffset& offset) {
    std::lock_guard lock(_mutex);
    _coil_offset = offset;
    return true;
}

bool SimulatedDevice::triggerVibration(int controller, int duration, int pattern) {
    {
        std::lock_guard lock(_mutex);
        // Keep the newest calls only, so a long run cannot grow without bound.
        if (_vibrations.size() >= kVibrationHistory) _vibrations.erase(_vibrations.begin());
        _vibrations.push_back({controller, duration, pattern});
    }
    std::lock_guard lock(_observer_mutex);
    for (IDeviceObserver* observer : _observers) observer->onVibration(controller, duration, pattern);
    return true;
}

SimulatedDevice& simulatedDevice() {
    // Never destroyed: the SDK's functions may still be called while the
    // process's statics are torn down.
    alignas(SimulatedDevice) static unsigned char storage[sizeof(SimulatedDevice)];
    // The local static is initialised once, on the first call, even when several threads call at
    // once; placement new means no destructor is ever run.
    static SimulatedDevice* device = new (storage) SimulatedDevice;
    return *device;
}

SimulatedDevice& useSimulatedDevice() {
    SimulatedDevice& device = simulatedDevice();
    // Every later SDK C call goes to this device until another backend is set.
    setBackend(&device);
    return device;
}

}  // namespace tavrin
