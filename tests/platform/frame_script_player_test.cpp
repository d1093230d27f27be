// Playing frame scripts: frames reach the simulated device and the clock,
// every other command reaches the handler with the script time.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "platform/tavrin/FrameScript.h"
#include "platform/tavrin/RestFrame.h"
#include "platform/tavrin/tavrin.h"
#include "platform/tavrin_utils/Time.h"

namespace {

using namespace tavrin;

// Writes what it is told as text lines; on each tick it reads the frame back
// through the SDK, as a host would.
class TextHandler : public IFrameScriptHandler {
public:
    // Reads the frame back through the SDK calls rather than from the device, and prints the clock
    // relative to the player's base so the output does not depend on it.
    void onTick(double ms) override {
        _tavrinAllControllerData frame{};
        tavrinGetAllNewestData(&frame);
        const _tavrinControllerData& right = frame.controllers[1];
        out << ms << " tick clock=base+" << tavrinUtils::Time::getTimeInMilliseconds() - FrameScriptPlayer::kClockBase
            << " active=" << tavrinGetNumActiveControllers() << " P1R buttons=" << right.buttons
            << " trigger=" << right.trigger << " z=" << right.position[2] << "\n";
    }
    void onWindow(double ms, const std::string& exe, const std::string& title) override {
        out << ms << " window " << exe << " [" << title << "]\n";
    }
    void onTitle(double ms, const std::string& title) override { out << ms << " title [" << title << "]\n"; }
    void onScreen(double ms, int w, int h) override { out << ms << " screen " << w << " " << h << "\n"; }
    void onClient(double ms, int x, int y, int w, int h) override {
        out << ms << " client " << x << " " << y << " " << w << " " << h << "\n";
    }
    void onCursor(double ms, int x, int y) override { out << ms << " cursor " << x << " " << y << "\n"; }
    void onKey(double ms, const std::string& name, bool down) override {
        out << ms << " key " << name << (down ? " down" : " up") << "\n";
    }
    // Prints only the operation, index and flag, so the flag shows as 1 or 0.
    void onCall(double ms, const CallCommand& call) override {
        out << ms << " call " << call.operation << " " << call.index << " " << call.flag << "\n";
    }
    std::ostringstream out;
};

// Constructing a player changes the clock and what the SDK calls read, so TearDown removes the
// backend and restores the real clock for later tests.
class FrameScriptPlayerTest : public ::testing::Test {
protected:
    void SetUp() override { simulatedDevice().reset(); }
    void TearDown() override {
        setBackend(nullptr);
        tavrinUtils::Time::useRealClock();
    }

    // Parses, checks the script is clean, plays every command and returns all handler output as
    // one string.
    std::string play(const char* text) {
        const ParsedFrameScript script = parseFrameScript(text);
        EXPECT_TRUE(script.ok()) << script.errors.front().toString();
        FrameScriptPlayer player(handler);
        player.play(script.commands);
        last_held = player.heldFrame();
        return handler.out.str();
    }

    TextHandler handler;
    _tavrinAllControllerData last_held{};
};

TEST_F(FrameScriptPlayerTest, CommandsReachTheHandlerAtTheScriptTime) {
    const std::string output = play(
        "window game.exe The Game\n"
        "screen 1280 720\n"
        "frame 10 P1R buttons=0x20 trigger=0.5\n"
        "client 1 2 3 4\n"
        "cursor 7 8\n"
        "key space down\n"
        "frame 25\n"
        "title Level 2\n"
        "call setEnabled 1 true\n");
    EXPECT_EQ(output,
              "0 window game.exe [The Game]\n"
              "0 screen 1280 720\n"
              "10 tick clock=base+10 active=2 P1R buttons=32 trigger=0.5 z=-300\n"
              "10 client 1 2 3 4\n"
              "10 cursor 7 8\n"
              "10 key space down\n"
              "25 tick clock=base+25 active=2 P1R buttons=32 trigger=0.5 z=-300\n"
              "25 title [Level 2]\n"
              "25 call setEnabled 1 1\n");
}

// Each tick sees base plus frame time, with the base at 1000000 ms; fields set at different frames
// add up on one slot, and the trailing controllers command changes the active count with no
// further tick.
TEST_F(FrameScriptPlayerTest, FramesSetTheClockAndFieldsPersistUntilChanged) {
    std::vector<double> clocks;
    class ClockHandler : public IFrameScriptHandler {
    public:
        explicit ClockHandler(std::vector<double>& clocks) : _clocks(clocks) {}
        void onTick(double) override { _clocks.push_back(tavrinUtils::Time::getTimeInMilliseconds()); }

    private:
        std::vector<double>& _clocks;
    } clock_handler(clocks);

    const ParsedFrameScript script = parseFrameScript(
        "frame 0 P1L buttons=1 pos=1,2,3\n"
        "frame 5 P1L trigger=0.25\n"
        "frame 7.5 P2R docked=1 rot=0,1,0,-1,0,0,0,0,1 joy=0.5,-0.5\n"
        "controllers 1\n");
    ASSERT_TRUE(script.ok());
    FrameScriptPlayer player(clock_handler);
    player.play(script.commands);

    EXPECT_EQ(clocks, (std::vector<double>{1000000.0, 1000005.0, 1000007.5}));
    // Script time ends at the last frame's time, as the later controllers command carries no time
    // of its own.
    EXPECT_EQ(player.scriptTime(), 7.5);

    const _tavrinAllControllerData frame = simulatedDevice().frame();
    const _tavrinControllerData& left = frame.controllers[0];
    EXPECT_EQ(left.buttons, 1u);
    EXPECT_EQ(left.trigger, 0.25f);
    EXPECT_EQ(left.position[0], 1.0f);
    EXPECT_EQ(left.position[2], 3.0f);
    const _tavrinControllerData& p2r = frame.controllers[3];
    EXPECT_EQ(p2r.docked, 1);
    EXPECT_EQ(p2r.rotationMatrix[1], 1.0f);
    EXPECT_EQ(p2r.rotationMatrix[3], -1.0f);
    EXPECT_EQ(p2r.joystickX, 0.5f);
    EXPECT_EQ(p2r.joystickY, -0.5f);
    EXPECT_EQ(p2r.position[2], -300.0f);  // untouched fields stay at rest
    EXPECT_EQ(tavrinGetNumActiveControllers(), 1);
}

// A player constructor undoes earlier device state: two active controllers, a rest frame, the
// clock at its base and script time 0.
TEST_F(FrameScriptPlayerTest, StartsFromRestWithTwoControllersAndTheBaseClock) {
    simulatedDevice().setActiveControllers(0);
    _tavrinAllControllerData busy = restFrame();
    busy.controllers[1].buttons = 0xFF;
    simulatedDevice().setFrame(busy);

    FrameScriptPlayer player(handler);
    EXPECT_EQ(tavrinGetNumActiveControllers(), 2);
    EXPECT_EQ(tavrinUtils::Time::getTimeInMilliseconds(), FrameScriptPlayer::kClockBase);
    _tavrinAllControllerData frame{};
    tavrinGetAllNewestData(&frame);
    EXPECT_EQ(frame.controllers[1].buttons, 0u);
    EXPECT_EQ(player.scriptTime(), 0.0);
}

}  // namespace
