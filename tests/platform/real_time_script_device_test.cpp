// The device that plays a frame script in real time: each line takes effect
// when its time has come, counted from the device's making (the program's
// start-up), however late the host first reads it; the last frame is held;
// unreadable scripts leave no device.
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/tavrin/DeviceScriptEnvironment.h"
#include "platform/tavrin/FrameScriptParser.h"
#include "platform/tavrin/RealTimeScriptDevice.h"
#include "platform/tavrin/SimulatedDevice.h"
#include "tests/support/TempFolder.h"

namespace {

using tavrin::RealTimeScriptDevice;

class RealTimeScript : public ::testing::Test {
protected:
    void SetUp() override { tavrin::simulatedDevice().reset(); }
    void TearDown() override {
        tavrin::setBackend(nullptr);
        tavrin::simulatedDevice().reset();
    }

    std::unique_ptr<RealTimeScriptDevice> play(const char* text) {
        const tavrin::ParsedFrameScript script = tavrin::parseFrameScript(text);
        EXPECT_TRUE(script.ok());
        return std::make_unique<RealTimeScriptDevice>(script.commands, tavrin::simulatedDevice(),
                                                      [this] { return now; });
    }

    uint32_t buttonsAt(RealTimeScriptDevice& device, double ms, int slot = 1) {
        now = ms;
        _tavrinAllControllerData frame;
        device.getAllNewestData(frame);
        return frame.controllers[slot].buttons;
    }

    double now = 5000.0;  // the clock is far from 0 when the program starts
};

TEST_F(RealTimeScript, LinesTakeEffectWhenTheirTimeHasCome) {
    auto device = play(
        "controllers 1\n"
        "frame 0 P1R buttons=0x20\n"
        "window game Title  # ignored\n"
        "frame 100 P1R buttons=0x40\n"
        "controllers 2\n"
        "frame 250 P1R buttons=0\n");
    // At the device's making the script stands at time 0.
    EXPECT_EQ(device->numActiveControllers(), 1);
    EXPECT_EQ(buttonsAt(*device, 5000.0), 0x20u);
    EXPECT_EQ(buttonsAt(*device, 5099.0), 0x20u);
    EXPECT_EQ(device->numActiveControllers(), 1);
    EXPECT_EQ(buttonsAt(*device, 5100.0), 0x40u);
    EXPECT_EQ(device->numActiveControllers(), 2);  // with the frame line before it
    EXPECT_EQ(buttonsAt(*device, 5400.0), 0u);
    EXPECT_EQ(buttonsAt(*device, 900000.0), 0u);  // the last frame is held
    EXPECT_DOUBLE_EQ(device->scriptTime(), 400.0);
}

TEST_F(RealTimeScript, TheClockStartsWithTheDeviceNotWithItsFirstRead) {
    auto device = play(
        "controllers 1\n"
        "frame 0 P1R buttons=0x20\n"
        "frame 100 P1R buttons=0x40\n"
        "controllers 2\n");
    // The editor reads the device first when a condition dialog opens.
    now = 5150.0;
    EXPECT_EQ(device->numActiveControllers(), 2);
    EXPECT_EQ(buttonsAt(*device, 5150.0), 0x40u);
    EXPECT_DOUBLE_EQ(device->scriptTime(), 150.0);
}

TEST_F(RealTimeScript, FieldsPersistAndSlotsStayApart) {
    now = 0.0;
    auto device = play(
        "frame 0 P1L trigger=0.5 P1R joy=0.25,-1\n"
        "frame 10 P1L buttons=0x80\n");
    _tavrinAllControllerData frame;
    device->getAllNewestData(frame);
    now = 10.0;
    device->getAllNewestData(frame);
    EXPECT_FLOAT_EQ(frame.controllers[0].trigger, 0.5f);
    EXPECT_EQ(frame.controllers[0].buttons, 0x80u);
    EXPECT_FLOAT_EQ(frame.controllers[1].joystickX, 0.25f);
    EXPECT_FLOAT_EQ(frame.controllers[1].joystickY, -1.0f);
    EXPECT_EQ(frame.controllers[1].buttons, 0u);
}

TEST_F(RealTimeScript, UnreadableScriptsGiveNoDevice) {
    velkarotest::TempFolder folder("velkaro-script");
    std::vector<std::string> problems;
    EXPECT_EQ(RealTimeScriptDevice::fromFile(folder.path() + "/missing.script", problems), nullptr);
    ASSERT_EQ(problems.size(), 1u);

    problems.clear();
    const std::string bad = folder.write("bad.script", "frame 0\nframe x\nfrobnicate\n");
    EXPECT_EQ(RealTimeScriptDevice::fromFile(bad, problems), nullptr);
    ASSERT_EQ(problems.size(), 2u);
    EXPECT_EQ(problems[0].rfind("line 2:", 0), 0u) << problems[0];
}

TEST_F(RealTimeScript, EnvironmentInstallsTheDevice) {
    velkarotest::TempFolder folder("velkaro-script");
    const std::string path = folder.write("one.script", "controllers 1\nframe 0\n");
    ::setenv("VELKARO_DEVICE_SCRIPT", path.c_str(), 1);
    EXPECT_TRUE(tavrin::installDeviceScriptFromEnvironment());
    EXPECT_EQ(tavrinGetNumActiveControllers(), 1);

    ::setenv("VELKARO_DEVICE_SCRIPT", (folder.path() + "/missing").c_str(), 1);
    tavrin::setBackend(nullptr);
    EXPECT_FALSE(tavrin::installDeviceScriptFromEnvironment());
    EXPECT_EQ(tavrinGetNumActiveControllers(), 0);
    ::unsetenv("VELKARO_DEVICE_SCRIPT");
}

}  // namespace
