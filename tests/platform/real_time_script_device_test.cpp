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

// A script is read within the frame script's limits (16 MiB, 65536 bytes a
// line), as velkaro-replay reads one: what cannot be read is named with the
// reason in the same words, and gives no device.
TEST_F(RealTimeScript, UnreadableScriptsGiveNoDevice) {
    velkarotest::TempFolder folder("velkaro-script");
    const std::string played = "controllers 1\n";
    const std::string longestLine = "#" + std::string(65535, 'x') + "\n";
    // The played line, then lines as long as allowed and blank lines up to
    // `size` bytes.
    const auto scriptOf = [&](std::size_t size) {
        std::string text = played;
        while (text.size() + longestLine.size() <= size) text += longestLine;
        return text + std::string(size - text.size(), '\n');
    };
    const std::size_t limit = 16777216;
    const struct {
        const char* name;
        std::string path;
        std::string reason;  // empty: the script plays
    } cases[] = {
        {"missing", folder.path() + "/missing.script", "The file does not exist."},
        {"folder", folder.path(), "This is a folder, not a file."},
        {"endless", "/dev/zero", "Line 1 is longer than the limit of 65536 bytes for one line."},
        {"line over the limit", folder.write("long-line.script", played + "x" + longestLine + "frame 0\n"),
         "Line 2 is longer than the limit of 65536 bytes for one line."},
        {"over the limit", folder.write("huge.script", scriptOf(limit + 1)),
         "The script is longer than the limit of 16777216 bytes (16 MiB)."},
        {"at both limits", folder.write("largest.script", scriptOf(limit)), ""},
    };
    for (const auto& c : cases) {
        std::vector<std::string> problems;
        const std::unique_ptr<RealTimeScriptDevice> device = RealTimeScriptDevice::fromFile(c.path, problems);
        if (c.reason.empty()) {
            ASSERT_NE(device, nullptr) << c.name;
            EXPECT_EQ(problems, std::vector<std::string>{}) << c.name;
            EXPECT_EQ(device->numActiveControllers(), 1) << c.name;
        } else {
            EXPECT_EQ(device, nullptr) << c.name;
            EXPECT_EQ(problems, std::vector<std::string>{"cannot read the script " + c.path + ": " + c.reason})
                << c.name;
        }
    }

    // Lines that cannot be played: one problem each, and no device.
    std::vector<std::string> problems;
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
