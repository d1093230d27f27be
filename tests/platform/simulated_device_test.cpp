// The simulated device keeps what the host set and tells its observers.
#include <gtest/gtest.h>

#include <vector>

#include "platform/tavrin/DeviceObserver.h"
#include "platform/tavrin/SimulatedDevice.h"
#include "platform/tavrin/tavrin.h"

namespace {

using tavrin::FilterParams;
using tavrin::VibrationCall;

// Each callback's arguments are appended in call order, so the tests can compare whole histories.
class RecordingObserver : public tavrin::IDeviceObserver {
public:
    void onVibration(int controller, int duration, int pattern) override {
        vibrations.push_back({controller, duration, pattern});
    }
    void onPositionFilter(const FilterParams& params) override { filters.push_back(params); }
    std::vector<VibrationCall> vibrations;
    std::vector<FilterParams> filters;
};

class SimulatedDeviceTest : public ::testing::Test {
protected:
    // The device is reset and installed as the backend, so the tavrin C functions reach it.
    void SetUp() override {
        device.reset();
        tavrin::setBackend(&device);
    }
    void TearDown() override { tavrin::setBackend(nullptr); }
    tavrin::SimulatedDevice& device = tavrin::simulatedDevice();
};

TEST_F(SimulatedDeviceTest, StartsWithTwoControllersAndTheDocumentedSettings) {
    EXPECT_EQ(device.activeControllers(), 2);
    // These are the values the device starts with after a reset.
    EXPECT_EQ(device.filterParams(), (FilterParams{350.0f, 0.5f, 1066.0f, 0.9f}));
    int enabled = -1;
    tavrinGetDynamicFilterEnabled(&enabled);
    EXPECT_EQ(enabled, 1);
    EXPECT_EQ(device.dynamicFilterTuning(), (tavrin::DynamicFilterTuning{4.0f, 0.98f, 0.5f}));
    EXPECT_EQ(device.coilOffset(), (tavrin::CoilOffset{0, 0, 0}));
    EXPECT_TRUE(device.vibrations().empty());
}

TEST_F(SimulatedDeviceTest, SettingsMadeThroughTheApiReadBack) {
    tavrinSetFilterParams(100, 0.9f, 400, 0.1f);
    tavrinSetDynamicFilterEnabled(0);
    tavrinSetDynamicFilterVal(2.5f, 0.9f, 0.25f);
    tavrinSetCoilOffset(0.1f, -0.2f, 0.3f);
    device.setActiveControllers(1);

    float values[4] = {};
    tavrinGetFilterParams(&values[0], &values[1], &values[2], &values[3]);
    EXPECT_EQ((FilterParams{values[0], values[1], values[2], values[3]}), (FilterParams{100, 0.9f, 400, 0.1f}));
    int enabled = -1;
    tavrinGetDynamicFilterEnabled(&enabled);
    EXPECT_EQ(enabled, 0);
    EXPECT_EQ(device.dynamicFilterTuning(), (tavrin::DynamicFilterTuning{2.5f, 0.9f, 0.25f}));
    EXPECT_EQ(device.coilOffset(), (tavrin::CoilOffset{0.1f, -0.2f, 0.3f}));
    EXPECT_EQ(tavrinGetNumActiveControllers(), 1);

    // Any non-zero switch value means on; the getter reports exactly 1.
    tavrinSetDynamicFilterEnabled(7);
    tavrinGetDynamicFilterEnabled(&enabled);
    EXPECT_EQ(enabled, 1);

    // Since SetUp's reset already gave {350, 0.5, 1066, 0.9}, a value-initialised FilterParams
    // must equal those same values.
    device.reset();
    EXPECT_EQ(device.filterParams(), FilterParams{});
    EXPECT_EQ(device.activeControllers(), 2);
}

TEST_F(SimulatedDeviceTest, EveryObserverHearsEveryVibrationAndFilter) {
    RecordingObserver first, second;
    device.addObserver(&first);
    device.addObserver(&second);
    // An observer added twice is still notified once per event, which the one-entry-per-call
    // expectations below confirm.
    device.addObserver(&first);  // once only

    tavrinTriggerVibration(0, 8, 0);
    // Setting filter parameters notifies observers even when the values are unchanged.
    tavrinSetFilterParams(350, 0.5f, 1066, 0.9f);  // unchanged values still count
    tavrinTriggerVibration(1, 20, 2);

    const std::vector<VibrationCall> expected = {{0, 8, 0}, {1, 20, 2}};
    EXPECT_EQ(device.vibrations(), expected);
    for (RecordingObserver* observer : {&first, &second}) {
        EXPECT_EQ(observer->vibrations, expected);
        EXPECT_EQ(observer->filters, (std::vector<FilterParams>{{350, 0.5f, 1066, 0.9f}}));
    }

    // After removal, first keeps its two calls while second receives the third.
    device.removeObserver(&first);
    tavrinTriggerVibration(3, 1, 1);
    EXPECT_EQ(first.vibrations.size(), 2u);
    EXPECT_EQ(second.vibrations.size(), 3u);
    // The device outlives the test, so second is removed before it is destroyed, and no stale
    // pointer remains.
    device.removeObserver(&second);
}

TEST_F(SimulatedDeviceTest, VibrationHistoryKeepsOnlyTheNewestCalls) {
    // Five more calls than the history holds: the five oldest, with durations 0 to 4, are dropped,
    // so the history begins at duration 5.
    const int calls = static_cast<int>(tavrin::SimulatedDevice::kVibrationHistory) + 5;
    for (int i = 0; i < calls; ++i) tavrinTriggerVibration(0, i, 0);
    const auto kept = device.vibrations();
    ASSERT_EQ(kept.size(), tavrin::SimulatedDevice::kVibrationHistory);
    EXPECT_EQ(kept.front().duration, 5);
    EXPECT_EQ(kept.back().duration, calls - 1);
}

TEST_F(SimulatedDeviceTest, SetRecordRefusesSlotsOutsideTheFrame) {
    _tavrinControllerData record{};
    record.buttons = 0x20;
    // Slots -1 and 4 are refused, and the frame's buttons all stay 0, showing that nothing was
    // written.
    EXPECT_FALSE(device.setRecord(-1, record));
    EXPECT_FALSE(device.setRecord(4, record));
    for (const auto& slot : device.frame().controllers) EXPECT_EQ(slot.buttons, 0u);
}

}  // namespace
