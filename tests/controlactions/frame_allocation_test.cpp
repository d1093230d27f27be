// The pointer and control actions on the engine's 200-per-second path: once
// a game runs, neither the frames while their bindings hold nor their
// repeated on and off steps touch the heap. Counts allocations with the
// program-wide counter, so it runs in a program of its own.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <variant>

#include "ActionScene.h"
#include "engine/core/VelkaroEngine.h"
#include "platform/os/MouseSettings.h"
#include "platform/tavrin/FrameScriptParser.h"
#include "platform/tavrin/FrameScriptPlayer.h"
#include "platform/tavrin/SimulatedDevice.h"
#include "tools/replay/EventLog.h"
#include "tools/replay/ReplayHost.h"
#include "tests/support/AllocationCounter.h"

namespace actiontest {
namespace {

// System mouse settings that keep their values and record nothing (the test
// fake's call record grows as the pointer is switched on and off).
class QuietMouseSettings : public velkaro::os::IMouseSettings {
public:
    // Both getters always succeed and return what the setters last stored, starting from the
    // fields' initial values.
    bool getMouseSpeed(int& speed) override
    {
        speed = _speed;
        return true;
    }
    bool setMouseSpeed(int speed) override
    {
        _speed = speed;
        return true;
    }
    bool getMouseAcceleration(velkaro::os::MouseAcceleration& acceleration) override
    {
        acceleration = _acceleration;
        return true;
    }
    bool setMouseAcceleration(const velkaro::os::MouseAcceleration& acceleration) override
    {
        _acceleration = acceleration;
        return true;
    }

private:
    // The starting speed is the unscaled one and the starting acceleration is {6, 10, 1}; repeated
    // save and restore by the engine only copies these two fields back and forth.
    int _speed = velkaro::os::kUnscaledMouseSpeed;
    velkaro::os::MouseAcceleration _acceleration{6, 10, 1};
};

TEST(ActionFrameAllocation, HeldBindingsAndRepeatedEdgesAllocateNothing)
{
    // Every pointer action sits in one binding on button 1, so each press of button 1 turns them
    // all on together and each release turns them off.
    const std::string pointerActions =
        "<spin_view><speed>5</speed><duration>100</duration></spin_view>"
        "<sensitivity_multiplier>2</sensitivity_multiplier><disable_mouselook/><disable_freelook/>"
        "<force_freelook_blend/><set_active_pixels><horiz>800</horiz><vert>400</vert></set_active_pixels>"
        "<set_joystick_mode><mode>8_way</mode><dead_zone>0.2</dead_zone><controller>P1L</controller>"
        "</set_joystick_mode><toggle_mouse_mode><toggle_mode>freelook</toggle_mode>"
        "<toggle_on_off>true</toggle_on_off></toggle_mouse_mode><mouse_toggle_absolute/>"
        "<sync_relative_cursor/><calibrate_relative_cursor/>";
    // Also on button 1, running beside the pointer actions. jump gets disabled for 100 ms and walk
    // for 50 ms, so both the expiry and the reset paths run during holds.
    const std::string controlOff =
        "<disable_binding><name>jump</name><duration>100</duration></disable_binding>"
        "<disable_binding_group><name>walk</name><duration>50</duration></disable_binding_group>"
        "<reset_binding>jump</reset_binding>";
    const std::string controlOn =
        "<enable_binding>jump</enable_binding><enable_binding_group>walk</enable_binding_group>"
        "<center_and_enable_mouse/><mouse_set_origin/><mouse_enable/><set_mouse_mode>mouselook</set_mouse_mode>";
    // Button 4 in the global game runs disable_active_game, so the holds at 800 and 2400 also
    // pause the active game's bindings while they are held.
    const std::string games =
        game(onButton("4", "<disable_active_game/>"), "Global", "globalZVK") +
        game("<mouse_pointer><mode>mouselook</mode></mouse_pointer>"
             "<joystick_config><controller>P1L</controller></joystick_config>"
             "<binding_group><name>walk</name><enabled>true</enabled>" +
             onButton("2", "<key>w</key>") + "</binding_group>" + onButton("2", "<key>space</key>", "<name>jump</name>") +
             onButton("1", pointerActions) + onButton("1", controlOff) + onButton("3", controlOn));

    // mkdtemp rewrites the XXXXXX in place, which is why it gets pattern.data(); when it fails the
    // lambda returns an empty string and the assert stops the test.
    const std::string folder = [] {
        std::string pattern = (std::filesystem::temp_directory_path() / "velkaro-actions-XXXXXX").string();
        return std::string(mkdtemp(pattern.data()) != nullptr ? pattern : "");
    }();
    ASSERT_FALSE(folder.empty());
    const std::string path = folder + "/games.zvk";
    std::ofstream(path) << "<?xml version=\"1.0\"?>\n<game_list>" << games << "</game_list>\n";

    // Every button goes down and up in the warm-up; then again and again,
    // with long holds, while counting.
    const std::vector<Press> presses = {{kButton1, 100, 400}, {kButton2, 150, 300}, {kButton3, 500, 700},
                                        {kButton4, 800, 900}, {kButton1, 1000, 1600}, {kButton2, 1100, 1200},
                                        {kButton3, 1700, 2300}, {kButton4, 2400, 2800}, {kButton2, 2500, 2600}};
    // The warm-up covers 0 to 1000 ms and starts with the window line, so the game becomes active
    // before its first frame.
    const tavrin::ParsedFrameScript warmUp =
        tavrin::parseFrameScript("window game.exe Test\n" + frames(0, 1000, presses));
    // The steady script reuses the same presses over 0 to 3000, so every button edge happens
    // several more times.
    const tavrin::ParsedFrameScript steady = tavrin::parseFrameScript(frames(0, 3000, presses));
    ASSERT_TRUE(warmUp.ok());
    ASSERT_TRUE(steady.ok());
    std::vector<tavrin::FrameScriptCommand> steadyFrames = steady.commands;
    for (tavrin::FrameScriptCommand& command : steadyFrames)
        std::get<tavrin::FrameCommand>(command.action).ms += 1005;

    // Output goes to /dev/null, so the log still formats every line but nothing is shown.
    std::FILE* sink = std::fopen("/dev/null", "w");
    ASSERT_NE(sink, nullptr);
    tavrin::simulatedDevice().reset();
    {
        // Outlives the host, whose engine restores the settings when it goes.
        QuietMouseSettings mouseSettings;
        replay::EventLog log(sink);
        replay::ReplayHost host(log);
        tavrin::FrameScriptPlayer player(host);
        // The fake is installed before the configuration loads, so the pointer's on and off steps
        // touch only its two fields.
        velkaro::os::setMouseSettings(&mouseSettings);
        // Any error text from reading the games fails the test here, before anything is played.
        ASSERT_TRUE(host.loadConfiguration(path).empty());
        host.applyReservedGames();
        // The warm-up is played before counting, so allocations made when a binding or pointer
        // first runs fall outside the count.
        player.play(warmUp.commands);

        velkarotest::AllocationCounter allocationCounter;
        allocationCounter.start();
        // Commands are played one at a time from a prepared vector, so the loop itself adds
        // nothing to the count.
        for (const tavrin::FrameScriptCommand& command : steadyFrames)
            player.play(command);
        allocationCounter.stop();
        EXPECT_EQ(allocationCounter.count(), 0);
        // The engine exits while mouseSettings is still alive, so it can restore the settings into
        // the fake.
        host.exitEngine();
    }
    std::fclose(sink);
    std::error_code ignored;
    // The error_code overload of remove_all reports failure through ignored instead of throwing.
    std::filesystem::remove_all(folder, ignored);
    // This static flag belongs to the process, not to the host, so it is cleared by hand.
    VelkaroEngine::_active_game_disabled = false;
}

}  // namespace
}  // namespace actiontest
