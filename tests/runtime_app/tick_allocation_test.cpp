// A tick in steady state allocates nothing: the update check's step, reading
// the frame, the controller manager, the engine's update and title poll, and
// the flush.
#include <gtest/gtest.h>

#include "gui/FakeProgramLauncher.h"
#include "platform/tavrin/RestFrame.h"
#include "platform/tavrin/SimulatedDevice.h"
#include "runtime/app/RuntimeTick.h"
#include "runtime/update/FakeDownloader.h"
#include "runtime/update/UpdateChecker.h"
#include "tests/runtime_app/RuntimeFixture.h"
#include "tests/support/AllocationCounter.h"

namespace {

class TickAllocations : public RuntimeFixture {};

TEST_F(TickAllocations, SteadyTicksAllocateNothing)
{
    writeProgramConfig("game.zvk",
                       configFile({gameXml("Shooter", {"force"},
                                           "<mouse_pointer><mode>mouselook</mode></mouse_pointer>"
                                           "<joystick_config><controller>P1L</controller><auto_bind>wasd</auto_bind>"
                                           "</joystick_config>"
                                           "<binding><conditions><button><controller>P1R</controller><which>1</which>"
                                           "</button></conditions><actions><key>space</key></actions></binding>")}));
    // A first run: the update check is allowed, and its first step asks for
    // the version file.
    FakeDownloader downloader;
    FakeProgramLauncher launcher;
    UpdateCheckSettings updateSettings;
    updateSettings.versionFileUrl = QUrl(QStringLiteral("https://127.0.0.1/velkaro2/TZVK_VERSION.txt"));
    UpdateChecker checker(UpdateChecker::Services{downloader, prompter, launcher}, updateSettings,
                          [](const QString&) {});
    updateCheck = &checker.state();
    startController();
    tavrin::SimulatedDevice& device = tavrin::simulatedDevice();
    auto frameAt = [&](int i) {
        _tavrinControllerData right = tavrin::restRecord();
        right.buttons = (i / 10) % 2 ? 0x20u : 0u;
        right.rotationMatrix[6] = 0.01f * static_cast<float>(i % 20);
        _tavrinControllerData left = tavrin::restRecord();
        left.joystickY = (i / 15) % 2 ? 1.0f : 0.0f;
        device.setRecord(1, right);
        device.setRecord(0, left);
        tickAt(5.0 * i);
    };
    // Warm up: every binding, key and pointer step has run once, and the
    // window title was polled.
    for (int i = 1; i < 500; ++i)
        frameAt(i);
    output.clear();
    output.reserve(1000);

    velkarotest::AllocationCounter counter;
    counter.start();
    for (int i = 500; i < 1000; ++i)
        frameAt(i);
    counter.stop();
    EXPECT_EQ(counter.count(), 0);
    EXPECT_FALSE(output.lines().empty());  // the ticks did send keys
    processEvents();
    EXPECT_EQ(downloader.downloads().size(), 1);  // the check ran, once
    stopController();
}

}  // namespace
