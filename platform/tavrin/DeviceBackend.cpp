/*
 * Keeps the installed device backend in an atomic pointer and falls back to a process-wide
 * no-device object when none is installed. setBackend stores with release order and backend()
 * loads with acquire order, so a backend fully built before it is installed is seen complete by
 * callers on other threads.
 */
#include "platform/tavrin/DeviceBackend.h"

#include <atomic>

#include "platform/tavrin/RestFrame.h"

namespace tavrin {
namespace {

// No device attached: nothing is active, frames are at rest, settings are
// refused and read back as a fresh device's.
class NoDevice final : public IDeviceBackend {
public:
    bool init() override { return false; }
    // The frame is still overwritten with the rest frame, so a caller that ignores the false
    // result reads a defined frame.
    bool getAllNewestData(_tavrinAllControllerData& frame) override {
        frame = restFrame();
        return false;
    }
    int numActiveControllers() override { return 0; }
    bool getNewestData(int, _tavrinControllerData& record) override {
        record = restRecord();
        return false;
    }
    FilterParams filterParams() override { return FilterParams{}; }
    bool setFilterParams(const FilterParams&) override { return false; }
    // Reports the fresh device's state, which never changes because setDynamicFilterEnabled
    // refuses every request.
    bool dynamicFilterEnabled() override { return kDefaultDynamicFilterEnabled; }
    bool setDynamicFilterEnabled(bool) override { return false; }
    bool setDynamicFilterTuning(const DynamicFilterTuning&) override { return false; }
    bool setCoilOffset(const CoilOffset&) override { return false; }
    bool triggerVibration(int, int, int) override { return false; }
};

// Static for the whole process, so backend() can hand out a reference to it at any time.
NoDevice g_no_device;
std::atomic<IDeviceBackend*> g_backend{nullptr};

}  // namespace

void setBackend(IDeviceBackend* backend) { g_backend.store(backend, std::memory_order_release); }

IDeviceBackend& backend() {
    IDeviceBackend* installed = g_backend.load(std::memory_order_acquire);
    // A null pointer, either never set or cleared with setBackend(nullptr), selects the no-device
    // object.
    return installed ? *installed : g_no_device;
}

}  // namespace tavrin
