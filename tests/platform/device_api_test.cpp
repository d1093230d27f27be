// The SDK's C functions with and without a device behind them.
#include <gtest/gtest.h>

#include <cstring>

#include "platform/tavrin/DeviceBackend.h"
#include "platform/tavrin/RestFrame.h"
#include "platform/tavrin/SimulatedDevice.h"
#include "platform/tavrin/tavrin.h"

namespace {

// Compares every byte of the struct, so any field left over from a fill pattern fails the check.
bool sameBytes(const _tavrinControllerData& a, const _tavrinControllerData& b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// The simulated device is reached through a shared accessor, so each test resets it and leaves
// with no backend installed.
class DeviceApiTest : public ::testing::Test {
protected:
    void SetUp() override {
        tavrin::setBackend(nullptr);
        tavrin::simulatedDevice().reset();
    }
    void TearDown() override { tavrin::setBackend(nullptr); }
};

TEST_F(DeviceApiTest, WithoutBackendThereIsNoDeviceAndFramesAreAtRest) {
    EXPECT_EQ(tavrinGetNumActiveControllers(), 0);

    _tavrinAllControllerData frame;
    // The 0xAB fill makes any byte the call leaves unwritten differ from the rest record.
    std::memset(&frame, 0xAB, sizeof frame);
    tavrinGetAllNewestData(&frame);
    for (const auto& record : frame.controllers) EXPECT_TRUE(sameBytes(record, tavrin::restRecord()));

    float near_range = 0, near_value = 0, far_range = 0, far_value = 0;
    // With no device the set call has no effect, and get hands back a default FilterParams.
    tavrinSetFilterParams(1, 0.1f, 2, 0.2f);
    tavrinGetFilterParams(&near_range, &near_value, &far_range, &far_value);
    EXPECT_EQ((tavrin::FilterParams{near_range, near_value, far_range, far_value}), tavrin::FilterParams{});
}

TEST_F(DeviceApiTest, RestRecordIsInFrontOfTheBaseWithIdentityRotation) {
    const _tavrinControllerData rest = tavrin::restRecord();
    EXPECT_EQ(rest.position[0], 0.0f);
    EXPECT_EQ(rest.position[1], 0.0f);
    EXPECT_EQ(rest.position[2], -300.0f);
    const float identity[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    for (int i = 0; i < 9; ++i) EXPECT_EQ(rest.rotationMatrix[i], identity[i]) << i;
    EXPECT_EQ(rest.joystickX, 0.0f);
    EXPECT_EQ(rest.joystickY, 0.0f);
    EXPECT_EQ(rest.trigger, 0.0f);
    EXPECT_EQ(rest.buttons, 0u);
    EXPECT_EQ(rest.docked, 0);
}

// useSimulatedDevice installs the device and returns it; slot 2 gets a changed record while the
// other slots stay at rest after reset.
TEST_F(DeviceApiTest, CallsReachTheInstalledSimulatedDevice) {
    tavrin::SimulatedDevice& device = tavrin::useSimulatedDevice();
    _tavrinControllerData record = tavrin::restRecord();
    record.buttons = TAVRIN_BUTTON_1 | TAVRIN_BUTTON_START;
    record.trigger = 0.75f;
    ASSERT_TRUE(device.setRecord(2, record));

    EXPECT_EQ(tavrinInit(), 1);
    EXPECT_EQ(device.initCount(), 1);
    // Two active controllers is what the device reports after reset.
    EXPECT_EQ(tavrinGetNumActiveControllers(), 2);

    _tavrinAllControllerData frame{};
    EXPECT_EQ(tavrinGetAllNewestData(&frame), 1);
    EXPECT_TRUE(sameBytes(frame.controllers[2], record));
    EXPECT_TRUE(sameBytes(frame.controllers[0], tavrin::restRecord()));

    _tavrinControllerData one{};
    EXPECT_EQ(tavrinGetNewestData(2, &one), 1);
    EXPECT_TRUE(sameBytes(one, record));
}

TEST_F(DeviceApiTest, BadArgumentsAreRefusedWithoutTouchingMemoryOutside) {
    tavrin::useSimulatedDevice();
    // Each bad slot returns 0, yet the record is overwritten with the rest record rather than left
    // filled, so callers always get defined data.
    for (int slot : {-1, 4, 1000}) {
        _tavrinControllerData record;
        std::memset(&record, 0xAB, sizeof record);
        EXPECT_EQ(tavrinGetNewestData(slot, &record), 0) << slot;
        EXPECT_TRUE(sameBytes(record, tavrin::restRecord())) << slot;
    }
    // Null outputs return 0, but the filter getter still returns 1 when all four pointers are
    // null.
    EXPECT_EQ(tavrinGetNewestData(0, nullptr), 0);
    EXPECT_EQ(tavrinGetAllNewestData(nullptr), 0);
    EXPECT_EQ(tavrinGetDynamicFilterEnabled(nullptr), 0);
    EXPECT_EQ(tavrinGetFilterParams(nullptr, nullptr, nullptr, nullptr), 1);
}

}  // namespace
