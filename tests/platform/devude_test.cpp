// The device library's mode and LED calls over the simulated device.
#include <gtest/gtest.h>

#include "platform/devude/DevudeROZ.h"
#include "platform/tavrin/SimulatedDevice.h"

namespace {

// Expands to the four identifying arguments every device call takes: vendor id, product id,
// interface and name.
#define OMBREL DEVUDE_OMBREL_VENDOR_ID, DEVUDE_OMBREL_PRODUCT_ID, DEVUDE_OMBREL_INTERFACE, DEVUDE_OMBREL_NAME

// The simulated device is shared, so every test starts from a reset.
class DevudeTest : public ::testing::Test {
protected:
    void SetUp() override { device.reset(); }
    tavrin::SimulatedDevice& device = tavrin::simulatedDevice();
};

// A reset device reports mode 3; each accepted switch returns nonzero and is read back.
TEST_F(DevudeTest, SwitchesBetweenGamepadAndMotion) {
    EXPECT_EQ(GetDeviceModeEx(OMBREL), 3);
    EXPECT_NE(SetDeviceModeEx(OMBREL, 0), 0);
    EXPECT_EQ(GetDeviceModeEx(OMBREL), 0);
    EXPECT_NE(SetDeviceModeEx(OMBREL, 3), 0);
    EXPECT_EQ(GetDeviceModeEx(OMBREL), 3);
}

// Every case must be refused with 0 and leave the reset mode 3; busy is cleared before reading
// back because a busy device answers -1.
TEST_F(DevudeTest, RefusedSwitchesLeaveTheMode) {
    struct Case {
        const char* name;
        bool busy;
        bool fails;
        int mode;
    };
    const Case cases[] = {
        {"unknown mode", false, false, 5},
        {"device set to fail", false, true, 0},
        {"busy device", true, false, 0},
    };
    for (const Case& c : cases) {
        device.reset();
        device.setDeviceBusy(c.busy);
        device.setModeSwitchFails(c.fails);
        EXPECT_EQ(SetDeviceModeEx(OMBREL, c.mode), 0) << c.name;
        device.setDeviceBusy(false);
        EXPECT_EQ(GetDeviceModeEx(OMBREL), 3) << c.name;
    }
}

TEST_F(DevudeTest, BusyDeviceReportsMinusOne) {
    device.setDeviceBusy(true);
    EXPECT_EQ(GetDeviceModeEx(OMBREL), -1);
}

// A mismatch in any one identifier (product id, lowercase vendor id, null, interface, name)
// changes nothing: reads give -1, sets give 0, and the LED keeps its reset value 255.
TEST_F(DevudeTest, OnlyTheOmbrelAnswers) {
    EXPECT_EQ(GetDeviceModeEx("2B7D", "0A12", "MI_01", "Ombrel"), -1);
    EXPECT_EQ(GetDeviceModeEx("2b7d", "0A11", "MI_01", "Ombrel"), -1);
    EXPECT_EQ(GetDeviceModeEx(nullptr, "0A11", "MI_01", "Ombrel"), -1);
    EXPECT_EQ(SetDeviceModeEx("2B7D", "0A11", "MI_00", "Ombrel", 0), 0);
    SetLEDBrightnessEx("2B7D", "0A11", "MI_01", "Other", 10, 7);
    EXPECT_EQ(device.ledBrightness(), 255);
    EXPECT_EQ(GetDeviceModeEx(OMBREL), 3);
}

// The fifth argument reaches the device as the LED command and the sixth as its brightness.
TEST_F(DevudeTest, LedBrightnessAndCommandReachTheDevice) {
    EXPECT_EQ(device.ledBrightness(), 255);
    SetLEDBrightnessEx(OMBREL, 10, 42);
    EXPECT_EQ(device.ledBrightness(), 42);
    EXPECT_EQ(device.ledCommand(), 10);
}

}  // namespace
