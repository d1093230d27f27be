// A device that plays the controller part of a frame script in real time, for
// runs without hardware: the script's "controllers" and "frame" lines take
// effect when their time has come (a frame line at its MS, a controllers line
// with the frame line before it, or at 0), counted from the device's making
// (the program's start-up, not its first read of the device, which may come
// much later, as in the editor); the last frame is held after the end. Other
// lines are
// ignored. Settings calls (filters, vibration, mode, LED) go to the simulated
// device, which holds the played frames.
//
// Starts like a fresh simulated device: every slot at rest, 2 active
// controllers, then whatever the script sets at time 0.
//
// All members may be called from any thread. Reading a frame allocates
// nothing.
#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/tavrin/DeviceBackend.h"
#include "platform/tavrin/FrameScriptCommand.h"
#include "platform/tavrin/SimulatedDevice.h"

namespace tavrin {

class RealTimeScriptDevice final : public IDeviceBackend {
public:
    // Milliseconds of a monotonic clock.
    using Clock = std::function<double()>;
    static double steadyClockMs();

    explicit RealTimeScriptDevice(const std::vector<FrameScriptCommand>& commands,
                                  SimulatedDevice& device = simulatedDevice(), Clock clock = steadyClockMs);

    // Reads a script file within the frame script's limits
    // (FrameScriptReading.h); null, with one text per problem, when it cannot
    // be read ("cannot read the script PATH: REASON") or has lines that
    // cannot be read ("line 3: ...").
    static std::unique_ptr<RealTimeScriptDevice> fromFile(const std::string& path, std::vector<std::string>& problems);

    // Script time played up to the last read of the device.
    double scriptTime() const;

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
    struct Step {
        double ms = 0.0;
        bool isFrame = false;
        FrameCommand frame;  // isFrame
        int controllers = 2; // !isFrame
    };

    // Applies every step whose time has come.
    void advance();
    void applyDue(double ms);

    SimulatedDevice& _device;
    Clock _clock;
    std::vector<Step> _steps;
    mutable std::mutex _mutex;
    size_t _next = 0;
    double _start_ms = 0.0;
    double _played_ms = 0.0;
    _tavrinAllControllerData _frame;
};

}  // namespace tavrin
