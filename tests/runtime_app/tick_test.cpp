// The 5 ms tick with the test clock: frames reach the engine only with two
// controllers, the setup menu hidden and no gamepad mode; when they stop,
// whatever is held is released at once; the clock gate; the tick's thread;
// a stop's let-go, which never holds up the tick's hold-again.
#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "engine/core/VelkaroEngine.h"
#include "platform/tavrin/SimulatedDevice.h"
#include "platform/tavrin/RestFrame.h"
#include "platform/tavrin_utils/Time.h"
#include "platform/tavrin_utils/controller_manager.h"
#include "platform/tavrin_utils/mouseAndKeyboard.h"
#include "runtime/app/CAdvancedSettings.h"
#include "runtime/app/DesktopBackends.h"
#include "runtime/app/EngineLock.h"
#include "runtime/app/RuntimeTick.h"
#include "tests/runtime_app/RuntimeFixture.h"

namespace {

class Tick : public RuntimeFixture {
protected:
    void SetUp() override
    {
        writeProgramConfig("jumper.zvk", configFile({gameXml("Jumper", {"force"}, kJump)}));
        startController();
        // A binding's first frame only records its conditions: one tick at
        // rest first, so a press after it is a press.
        tickAt(1);
        output.clear();
    }
    void pressButton(bool down)
    {
        _tavrinControllerData record = tavrin::restRecord();
        record.buttons = down ? 0x20u : 0u;
        tavrin::simulatedDevice().setRecord(1, record);
    }
    std::vector<std::string> keys() { return output.lines(); }
};

struct FeedCase {
    const char* name;
    int controllers;
    bool menuVisible;
    bool gamepad;
    bool feeds;
};

class TickFeeding : public Tick, public ::testing::WithParamInterface<FeedCase> {};

TEST_P(TickFeeding, FramesReachTheEngineOnlyWhenTheyShould)
{
    const FeedCase c = GetParam();
    tavrin::simulatedDevice().setActiveControllers(c.controllers);
    tavrinUtils::controller_manager::getInstance()->setMenuVisible(c.menuVisible);
    controller->tick().setGamepadMode(c.gamepad);
    pressButton(true);
    tickAt(5);
    tickAt(10);
    const std::vector<std::string> expected =
        c.feeds ? std::vector<std::string>{"key space 1 0"} : std::vector<std::string>{};
    EXPECT_EQ(keys(), expected);
    EXPECT_EQ(controller->tick().isFeedingEngine(), c.feeds);
}

INSTANTIATE_TEST_SUITE_P(Rule, TickFeeding,
                         ::testing::Values(FeedCase{"TwoControllers", 2, false, false, true},
                                           FeedCase{"OneController", 1, false, false, false},
                                           FeedCase{"ThreeControllers", 3, false, false, false},
                                           FeedCase{"SetupMenuShown", 2, true, false, false},
                                           FeedCase{"GamepadMode", 2, false, true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

struct StopCase {
    const char* name;
    std::function<void(RuntimeController&)> stopFrames;
    std::function<void(RuntimeController&)> resumeFrames;
};

class TickStopping : public Tick, public ::testing::WithParamInterface<StopCase> {};

TEST_P(TickStopping, HeldKeysAreReleasedAtOnce)
{
    pressButton(true);
    tickAt(5);
    tickAt(10);
    ASSERT_EQ(keys(), std::vector<std::string>{"key space 1 0"});
    GetParam().stopFrames(*controller);
    tickAt(15);
    EXPECT_EQ(keys(), (std::vector<std::string>{"key space 1 0", "key space 0 1"}));
    // Nothing comes back down while frames stay away, nor when they come
    // back with the button still held: that needs a new press.
    tickAt(20);
    GetParam().resumeFrames(*controller);
    tickAt(25);
    tickAt(30);
    EXPECT_EQ(keys().size(), 2u);
    pressButton(false);
    tickAt(35);
    pressButton(true);
    tickAt(40);
    EXPECT_EQ(keys().back(), "key space 1 0");
}

INSTANTIATE_TEST_SUITE_P(
    When, TickStopping,
    ::testing::Values(
        StopCase{"ControllerLost", [](RuntimeController&) { tavrin::simulatedDevice().setActiveControllers(1); },
                 [](RuntimeController&) { tavrin::simulatedDevice().setActiveControllers(2); }},
        StopCase{"SetupMenuShown",
                 [](RuntimeController&) { tavrinUtils::controller_manager::getInstance()->setMenuVisible(true); },
                 [](RuntimeController&) { tavrinUtils::controller_manager::getInstance()->setMenuVisible(false); }},
        StopCase{"GamepadMode", [](RuntimeController& c) { c.tick().setGamepadMode(true); },
                 [](RuntimeController& c) { c.tick().setGamepadMode(false); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Tick, ATickWhoseClockHasNotAdvancedReadsNothing)
{
    tickAt(5);
    pressButton(true);
    tickAt(5);
    EXPECT_TRUE(keys().empty());
    tickAt(5.5);
    EXPECT_EQ(keys(), std::vector<std::string>{"key space 1 0"});
}

// Counts the flushes of the keyboard-and-mouse output.
class FlushCounter : public tavrinUtils::IMouseAndKeyboardBackend {
public:
    void sendMouseClick(int, int) override {}
    void sendMouseWheelMove(int) override {}
    void sendKeyState(int, int, int) override {}
    void sendVirtualKeyState(int, int, int) override {}
    bool sendCharacter(char32_t, int, int) override { return true; }
    bool holdsKey(int) override { return false; }
    void sendAbsoluteMouseMove(float, float) override {}
    void sendRelativeMouseMove(float, float) override {}
    void getMousePos(int*, int*) override {}
    void getPrimaryScreenResolution(int*, int*) override {}
    void flush() override { ++flushes; }
    int flushes = 0;
};

TEST_F(Tick, EveryTickFlushesTheOutputAndSoDoesTheCloseSequence)
{
    FlushCounter counter;
    tavrinUtils::mouseAndKeyboard::setBackend(&counter);
    tickAt(5);
    tickAt(5);  // the clock stands: no frame is read, the output still leaves
    EXPECT_EQ(counter.flushes, 2);
    controller->closeProgram();
    EXPECT_EQ(counter.flushes, 3);
    tavrinUtils::mouseAndKeyboard::setBackend(nullptr);
}

// An output whose stop's let-go ends only when the test lets it (as the X11
// output's waits for a client that reads a press late), counting the
// hold-agains that reach it.
class StopWaitingOutput : public FlushCounter {
public:
    void finishLetGoForStop() override
    {
        std::unique_lock<std::mutex> lock(mutex_);
        finishing_ = true;
        changed_.notify_all();
        changed_.wait_for(lock, std::chrono::seconds(10), [&] { return ended_; });
        finishing_ = false;
    }
    void holdAgainAfterStop() override { ++holdAgains; }

    bool waitUntilFinishing()
    {
        std::unique_lock<std::mutex> lock(mutex_);
        return changed_.wait_for(lock, std::chrono::seconds(10), [&] { return finishing_; });
    }
    bool finishing()
    {
        std::lock_guard<std::mutex> lock(mutex_);
        return finishing_;
    }
    void endFinishing()
    {
        std::lock_guard<std::mutex> lock(mutex_);
        ended_ = true;
        changed_.notify_all();
    }
    std::atomic<int> holdAgains{0};

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    bool finishing_ = false;
    bool ended_ = false;
};

// A continue has asked the tick to hold again, and a stop overtakes it: while
// the stop's let-go waits at its end, the tick's hold-again neither waits for
// it nor holds anything.
TEST(StopLetGo, ItsEndHoldsUpNoHoldAgainOfTheTick)
{
    StopWaitingOutput output;
    tavrinUtils::mouseAndKeyboard::setBackend(&output);
    DesktopBackends::continuedAfterStop();
    std::thread stop(&DesktopBackends::letGoForStop);
    ASSERT_TRUE(output.waitUntilFinishing());
    DesktopBackends::holdAgainAfterStop();
    EXPECT_TRUE(output.finishing()) << "the hold-again waited for the stop's let-go to end";
    output.endFinishing();
    stop.join();
    EXPECT_EQ(output.holdAgains, 0);
    tavrinUtils::mouseAndKeyboard::setBackend(nullptr);
}

TEST_F(Tick, ForegroundChangesAreServedByTheTick)
{
    stopController();
    writeProgramConfig("jumper.zvk", configFile({gameXml("Jumper", {"jumper"}, kJump), gameXml("Other", {"other"})}));
    startController();
    tavrinUtils::Time::setTestClock(1000000.0);
    controller->preferences().suppressPopups = false;
    windows.showWindow("jumper", "Jumper");
    tickAt(5);
    windows.showWindow("other", "Other");
    tickAt(10);
    windows.showWindow("other", "Other again");
    tickAt(15);
    processEvents();
    EXPECT_EQ(view.calls.filter("balloon"), (QStringList{"balloon Active Game: Jumper", "balloon Active Game: Other"}));
}

TEST_F(Tick, TheThreadTicksUntilStopped)
{
    // The real clock: the thread's ticks read the held button and press the
    // key; stop() returns only when no tick runs any more.
    tavrinUtils::Time::useRealClock();
    controller->tick().start();
    pressButton(true);
    for (int i = 0; i < 2000 && keys().empty(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    controller->tick().stop();
    EXPECT_FALSE(controller->tick().isRunning());
    EXPECT_EQ(keys(), std::vector<std::string>{"key space 1 0"});
    pressButton(false);
    const size_t before = keys().size();
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_EQ(keys().size(), before);
}

}  // namespace
