// Switching the device between gamepad and motion mode: nothing for the mode
// the device has, the first switch direct and later ones through the
// please-wait box, the device's answer deciding, the engine paused and the
// list's controls disabled in gamepad mode.
#include <gtest/gtest.h>

#include "engine/core/VelkaroEngine.h"
#include "platform/tavrin/SimulatedDevice.h"
#include "runtime/app/EngineLock.h"
#include "runtime/app/RuntimeTick.h"
#include "tests/runtime_app/RuntimeFixture.h"

namespace {

class DeviceMode : public RuntimeFixture {
protected:
    void SetUp() override
    {
        startController();
        view.calls.clear();
    }
    tavrin::SimulatedDevice& device() { return tavrin::simulatedDevice(); }
    bool paused()
    {
        EngineLock lock(engineMutex());
        return controller->engine().isPaused();
    }
    bool switchDone() { return view.calls.contains("radios enabled"); }
};

TEST_F(DeviceMode, TheModeTheDeviceHasChangesNothing)
{
    controller->requestDeviceMode(3);
    processEvents();
    EXPECT_TRUE(view.calls.isEmpty());
    EXPECT_FALSE(paused());
}

TEST_F(DeviceMode, FirstSwitchIsDirectLaterOnesUseTheBox)
{
    controller->requestDeviceMode(0);
    ASSERT_TRUE(waitUntil([&] { return switchDone(); }));
    EXPECT_EQ(view.calls, (QStringList{"radios disabled", "radios enabled", "gamepadLook 1 1", "radio Gamepad"}));
    EXPECT_EQ(device().deviceMode(), 0);
    EXPECT_TRUE(paused());
    EXPECT_TRUE(controller->gamepadMode());
    tickAt(5);
    EXPECT_FALSE(controller->tick().isFeedingEngine());

    // The preferred mode's button comes back pushed with motion mode.
    controller->setPreferredMode(2);
    view.calls.clear();
    controller->requestDeviceMode(3);
    ASSERT_EQ(view.calls, (QStringList{"radios disabled", "box 3"}));
    device().requestDeviceMode(3);  // what the box does
    view.finishBox(true);
    EXPECT_EQ(view.calls.mid(2), (QStringList{"radios enabled", "gamepadLook 0 2", "radio Motion"}));
    EXPECT_FALSE(paused());
    tickAt(10);
    EXPECT_TRUE(controller->tick().isFeedingEngine());
}

TEST_F(DeviceMode, AnInvalidModeMeansMotion)
{
    device().setDeviceMode(0);
    controller->requestDeviceMode(5);
    ASSERT_TRUE(waitUntil([&] { return switchDone(); }));
    EXPECT_EQ(device().deviceMode(), 3);
    EXPECT_TRUE(view.contains("radio Motion"));
}

TEST_F(DeviceMode, ARefusedSwitchShowsTheStoredModeAgain)
{
    device().setModeSwitchFails(true);
    controller->requestDeviceMode(0);
    ASSERT_TRUE(waitUntil([&] { return switchDone(); }));
    EXPECT_EQ(view.calls.last(), "radio Motion");
    EXPECT_FALSE(controller->gamepadMode());
    EXPECT_FALSE(paused());
}

TEST_F(DeviceMode, ABusyAnswerAfterASwitchCountsAsGamepad)
{
    controller->requestDeviceMode(0);
    ASSERT_TRUE(waitUntil([&] { return switchDone(); }));
    view.calls.clear();
    controller->requestDeviceMode(3);
    device().setDeviceBusy(true);
    view.finishBox(true);
    // Motion was asked for, the device answers -1: gamepad mode stays, and
    // nothing is shown for a motion request.
    EXPECT_EQ(view.calls, (QStringList{"radios disabled", "box 3", "radios enabled"}));
    EXPECT_TRUE(controller->gamepadMode());
    EXPECT_TRUE(paused());
}

TEST_F(DeviceMode, AClosedBoxIsAFailure)
{
    controller->requestDeviceMode(0);
    ASSERT_TRUE(waitUntil([&] { return switchDone(); }));
    view.calls.clear();
    controller->requestDeviceMode(3);
    view.finishBox(false);
    EXPECT_EQ(view.calls.last(), "radio Gamepad");
    EXPECT_TRUE(controller->gamepadMode());
}

TEST_F(DeviceMode, StoredGamepadModeIsRequestedAtTheNextStart)
{
    controller->requestDeviceMode(0);
    ASSERT_TRUE(waitUntil([&] { return switchDone(); }));
    stopController();
    EXPECT_EQ(settings.text("Preferences", "gamepad_mode"), QString("true"));
    device().setDeviceMode(3);
    view.calls.clear();
    startController();
    ASSERT_TRUE(waitUntil([&] { return switchDone(); }));
    EXPECT_TRUE(controller->gamepadMode());
}

// With gamepad mode stored, the start switches to it once and stays there,
// whatever the controller setup reports meanwhile (no controllers, or two),
// and the close stores it again.
class StoredGamepadMode : public RuntimeFixture, public ::testing::WithParamInterface<int> {};

TEST_P(StoredGamepadMode, IsInForceAfterStartUpAndKeptAtClose)
{
    settings.setText("Preferences", "dynamic_filter", "true");
    settings.setText("Preferences", "gamepad_mode", "true");
    tavrin::SimulatedDevice& device = tavrin::simulatedDevice();
    device.setDeviceMode(3);
    device.setActiveControllers(GetParam());
    startController();
    ASSERT_TRUE(view.contains("radios disabled"));
    // The setup's first step comes while the first switch still waits.
    tickAt(5);
    processEvents();
    ASSERT_TRUE(waitUntil([&] { return view.contains("radios enabled"); }));
    tickAt(10);
    tickAt(15);
    processEvents();

    EXPECT_EQ(device.deviceMode(), 0);
    EXPECT_TRUE(controller->gamepadMode());
    EXPECT_EQ(view.calls.count("radios disabled"), 1) << view.calls.join("\n").toStdString();
    EXPECT_FALSE(view.calls.join("\n").contains("box")) << view.calls.join("\n").toStdString();
    EXPECT_TRUE(view.contains("gamepadLook 1 1"));
    EXPECT_EQ(view.calls.filter("radio ").last(), "radio Gamepad");
    EXPECT_FALSE(view.calls.join("\n").contains("No Controllers Detected"));
    {
        EngineLock lock(engineMutex());
        EXPECT_TRUE(controller->engine().isPaused());
    }
    EXPECT_FALSE(controller->tick().isFeedingEngine());

    // A request for the mode the device has changes nothing.
    view.calls.clear();
    controller->requestDeviceMode(0);
    processEvents();
    EXPECT_TRUE(view.calls.isEmpty()) << view.calls.join("\n").toStdString();

    stopController();
    EXPECT_EQ(settings.text("Preferences", "gamepad_mode"), QString("true"));
}

INSTANTIATE_TEST_SUITE_P(Controllers, StoredGamepadMode, ::testing::Values(0, 2),
                         [](const auto& info) { return std::to_string(info.param) + "Controllers"; });

TEST_F(DeviceMode, ARequestForTheModeBeingSwitchedToChangesNothing)
{
    controller->requestDeviceMode(0);
    controller->requestDeviceMode(3);
    // The last word is gamepad again: the motion request made meanwhile goes.
    controller->requestDeviceMode(0);
    ASSERT_TRUE(waitUntil([&] { return switchDone(); }));
    processEvents();
    EXPECT_EQ(view.calls, (QStringList{"radios disabled", "radios enabled", "gamepadLook 1 1", "radio Gamepad"}));
    EXPECT_EQ(device().deviceMode(), 0);
    EXPECT_TRUE(paused());
}

TEST_F(DeviceMode, AStartWithTheDeviceAlreadyInTheStoredModeFollowsIt)
{
    stopController();
    settings.setText("Preferences", "gamepad_mode", "true");
    device().setDeviceMode(0);
    view.calls.clear();
    startController();
    EXPECT_FALSE(view.calls.join("\n").contains("radios disabled"));
    EXPECT_TRUE(view.contains("radio Gamepad"));
    EXPECT_TRUE(controller->gamepadMode());
    EXPECT_TRUE(paused());
}

}  // namespace
