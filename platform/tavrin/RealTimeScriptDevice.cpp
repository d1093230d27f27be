/*
 * Plays the frame and controllers lines of a parsed script against a monotonic clock. The
 * constructor flattens the commands into steps, each with the script time it is due at. Every read
 * of the device first calls advance, which, under the mutex, applies the steps whose time has
 * passed since construction. The read is then served by the simulated device. fromFile builds the
 * device from a script file, and installDeviceScriptFromEnvironment makes it the SDK's backend.
 * Settings calls go straight to the simulated device and do not move the script on.
 */
#include "platform/tavrin/RealTimeScriptDevice.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <type_traits>

#include "platform/tavrin/DeviceScriptEnvironment.h"
#include "platform/tavrin/FrameFields.h"
#include "platform/tavrin/FrameScriptParser.h"
#include "platform/tavrin/FrameScriptReading.h"
#include "platform/tavrin/RestFrame.h"

namespace tavrin {

double RealTimeScriptDevice::steadyClockMs() {
    using namespace std::chrono;
    // steady_clock's epoch is arbitrary; only differences between readings, as taken against
    // _start_ms, carry meaning.
    return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
}

RealTimeScriptDevice::RealTimeScriptDevice(const std::vector<FrameScriptCommand>& commands, SimulatedDevice& device,
                                           Clock clock)
    : _device(device), _clock(std::move(clock)), _start_ms(_clock()), _frame(restFrame()) {
    // A controllers line takes the time of the latest frame line before it, or 0 when none came
    // yet. With "frame 100" then "controllers 1", the controllers step is due at 100.
    double time = 0.0;
    for (const FrameScriptCommand& command : commands) {
        // Lines that are neither frame nor controllers are dropped here and never reach the
        // device.
        if (const auto* frame = std::get_if<FrameCommand>(&command.action)) {
            time = frame->ms;
            _steps.push_back(Step{time, true, *frame, 0});
        } else if (const auto* controllers = std::get_if<ControllersCommand>(&command.action)) {
            _steps.push_back(Step{time, false, {}, controllers->count});
        }
    }
    _device.setFrame(_frame);
    _device.setActiveControllers(2);
    std::lock_guard<std::mutex> lock(_mutex);
    // Steps due at 0 are applied before the first read. applyDue changes state that the other
    // members read under _mutex, so it runs under the lock here too.
    applyDue(0.0);
}

std::unique_ptr<RealTimeScriptDevice> RealTimeScriptDevice::fromFile(const std::string& path,
                                                                     std::vector<std::string>& problems) {
    std::string text;
    std::string problem;
    if (!readFrameScriptFile(path, text, problem)) {
        problems.push_back("cannot read the script " + path + ": " + problem);
        return nullptr;
    }
    const ParsedFrameScript script = parseFrameScript(text);
    text = std::string();  // the device keeps only its steps
    // Every parse error is reported, one text each, before null is returned, so a script with
    // several bad lines lists them all.
    for (const FrameScriptError& error : script.errors) problems.push_back(error.toString());
    if (!script.ok()) return nullptr;
    // The default arguments give the process's simulated device and the steady clock.
    return std::make_unique<RealTimeScriptDevice>(script.commands);
}

double RealTimeScriptDevice::scriptTime() const {
    std::lock_guard<std::mutex> lock(_mutex);
    return _played_ms;
}

void RealTimeScriptDevice::applyDue(double ms) {
    bool frameChanged = false;
    // _next only moves forward, so each step is applied once, in script order. The loop stops at
    // the first step not yet due, even if a later step has an earlier time.
    while (_next < _steps.size() && _steps[_next].ms <= ms) {
        const Step& step = _steps[_next++];
        if (step.isFrame) {
            applyFrameFields(step.frame, _frame);
            frameChanged = true;
        } else {
            _device.setActiveControllers(step.controllers);
        }
    }
    // All due frame steps are merged into _frame first, then the device gets a single setFrame. A
    // read after a long pause therefore jumps to the latest state in one copy.
    if (frameChanged) _device.setFrame(_frame);
    _played_ms = ms;
}

void RealTimeScriptDevice::advance() {
    std::lock_guard<std::mutex> lock(_mutex);
    // Once every step is applied, the clock is no longer read. The held frame stays, and
    // scriptTime stays at the read that applied the last step.
    if (_next >= _steps.size()) return;
    applyDue(_clock() - _start_ms);
}

bool RealTimeScriptDevice::init() { return _device.init(); }

bool RealTimeScriptDevice::getAllNewestData(_tavrinAllControllerData& frame) {
    // Each read first applies the steps now due, so its answer matches the clock at the call.
    advance();
    return _device.getAllNewestData(frame);
}

int RealTimeScriptDevice::numActiveControllers() {
    advance();
    return _device.numActiveControllers();
}

bool RealTimeScriptDevice::getNewestData(int slot, _tavrinControllerData& record) {
    advance();
    return _device.getNewestData(slot, record);
}

FilterParams RealTimeScriptDevice::filterParams() { return _device.filterParams(); }
bool RealTimeScriptDevice::setFilterParams(const FilterParams& params) { return _device.setFilterParams(params); }
bool RealTimeScriptDevice::dynamicFilterEnabled() { return _device.dynamicFilterEnabled(); }
bool RealTimeScriptDevice::setDynamicFilterEnabled(bool enabled) { return _device.setDynamicFilterEnabled(enabled); }

bool RealTimeScriptDevice::setDynamicFilterTuning(const DynamicFilterTuning& tuning) {
    return _device.setDynamicFilterTuning(tuning);
}

bool RealTimeScriptDevice::setCoilOffset(const CoilOffset& offset) { return _device.setCoilOffset(offset); }

bool RealTimeScriptDevice::triggerVibration(int controller, int duration, int pattern) {
    return _device.triggerVibration(controller, duration, pattern);
}

// An unset or empty variable means no script: false, with nothing printed. Otherwise every problem
// is printed to stderr, prefixed with the variable's name, before the result is checked.
bool installDeviceScriptFromEnvironment() {
    const char* path = std::getenv("VELKARO_DEVICE_SCRIPT");
    if (path == nullptr || *path == '\0') return false;
    std::vector<std::string> problems;
    std::unique_ptr<RealTimeScriptDevice> device = RealTimeScriptDevice::fromFile(path, problems);
    for (const std::string& problem : problems) std::fprintf(stderr, "VELKARO_DEVICE_SCRIPT: %s\n", problem.c_str());
    std::fflush(stderr);
    if (!device) return false;
    // The SDK keeps using the backend until the process ends.
    static std::unique_ptr<RealTimeScriptDevice> installed;
    // The function-local static owns the device, so setBackend can keep a raw pointer for the rest
    // of the process.
    installed = std::move(device);
    setBackend(installed.get());
    return true;
}

}  // namespace tavrin
