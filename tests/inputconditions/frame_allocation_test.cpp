// Once a game runs, the frames of its key, trigger and joystick conditions,
// its generated key sets and its mouse_move configuration touch no heap.
// Replaces the global operator new to count allocations, so it runs in a
// program of its own.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <variant>

#include "engine/core/VelkaroEngine.h"
#include "platform/tavrin/FrameScriptParser.h"
#include "platform/tavrin/FrameScriptPlayer.h"
#include "platform/tavrin/SimulatedDevice.h"
#include "tools/replay/EventLog.h"
#include "tools/replay/ReplayHost.h"
#include "tests/support/AllocationCounter.h"

namespace {

// Wraps the condition and key into one binding element whose only action presses that key.
std::string binding(const std::string& condition, const std::string& key)
{
    return "<binding><conditions>" + condition + "</conditions><actions><key>" + key + "</key></actions></binding>";
}

// Frames from firstMs on, 5 ms apart: the inputs go round a cycle of stick
// positions, trigger values and key presses.
std::string cycleFrames(int firstMs, int count)
{
    // Seven stick positions, among them both diagonals, a position near rest and an off-axis one,
    // and five trigger values below, at and above the usual thresholds.
    const char* const sticks[] = {"0,0", "1,0", "0.7,0.7", "0,1", "-0.7,-0.7", "0.03,0.02", "-1,0.2"};
    const char* const triggers[] = {"0", "0.5", "1", "0.1", "0.05"};
    std::ostringstream script;
    for (int i = 0; i < count; ++i) {
        // Within every nine frames space goes down before frame 3 and up before frame 7, so the
        // key conditions see both edges many times.
        if (i % 9 == 3)
            script << "key space down\n";
        if (i % 9 == 7)
            script << "key space up\n";
        // Each stick position lasts three frames and each trigger value two, so the stick cycle
        // repeats every 21 frames and the trigger cycle every 10.
        const char* stick = sticks[(i / 3) % 7];
        script << "frame " << firstMs + 5 * i << " P1L joy=" << stick << " trigger=" << triggers[(i / 2) % 5]
               << " P1R joy=" << stick << " P2L joy=" << stick << "\n";
    }
    return script.str();
}

TEST(InputFrameAllocation, SteadyFramesAllocateNothing)
{
    const std::string body =
        "<joystick_config><controller>P1L</controller><mode>8_way</mode><auto_bind>num_8way</auto_bind>"
        "</joystick_config>"
        "<joystick_config><controller>P2L</controller><auto_bind>wasd</auto_bind></joystick_config>"
        "<joystick_config><controller>P1R</controller><mode>mouse_move</mode><auto_bind>arrows</auto_bind>"
        "<allow_mouse_move_test_conditions>true</allow_mouse_move_test_conditions></joystick_config>" +
        binding("<key_press>space</key_press>", "x") +
        binding("<key_press><which>spacebar</which><filter>on_rise</filter></key_press>", "y") +
        binding("<trigger>press</trigger>", "t") + binding("<trigger>release</trigger>", "r") +
        binding("<trigger><hold_duration>20</hold_duration></trigger>", "h") +
        binding("<joystick><direction>any</direction><filter>double_tap</filter></joystick>", "z") +
        binding("<joystick><direction>up_right</direction><dead_zone>0.3</dead_zone></joystick>", "e");

    // mkdtemp replaces the trailing XXXXXX in place, which is why the string's own buffer is
    // passed.
    std::string folder = (std::filesystem::temp_directory_path() / "velkaro-input-XXXXXX").string();
    ASSERT_NE(mkdtemp(folder.data()), nullptr);
    const std::string path = folder + "/game.zvk";
    std::ofstream(path) << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<game_list><game>"
                           "<full_name>Test</full_name><exe_name>game.exe</exe_name>"
                        << body << "</game></game_list>\n";

    // The warm-up brings the window forward and plays 200 frames, so anything the engine allocates
    // on first use happens before counting starts.
    const tavrin::ParsedFrameScript warmUp =
        tavrin::parseFrameScript("window game.exe Game\n" + cycleFrames(0, 200));
    // The warm-up's last frame is at 995 ms, so the steady frames from 1000 ms keep the script
    // time rising.
    const tavrin::ParsedFrameScript steady = tavrin::parseFrameScript(cycleFrames(1000, 600));
    ASSERT_TRUE(warmUp.ok());
    ASSERT_TRUE(steady.ok());

    // The event lines go to memory (grown with malloc, which is not counted).
    char* events = nullptr;
    std::size_t eventBytes = 0;
    std::FILE* sink = open_memstream(&events, &eventBytes);
    ASSERT_NE(sink, nullptr);
    std::string steadyText;
    {
        tavrin::simulatedDevice().reset();
        replay::EventLog log(sink);
        replay::ReplayHost host(log);
        tavrin::FrameScriptPlayer player(host);
        // The load must report nothing, or the counted frames would run against a game that did
        // not read.
        ASSERT_TRUE(host.loadConfiguration(path).empty());
        player.play(warmUp.commands);

        // Flushing before and after the counted play lets the two byte counts mark exactly the
        // event text of the steady frames.
        std::fflush(sink);
        const std::size_t before = eventBytes;
        // Only allocations between start and stop are counted, so the flushes and the copy into
        // steadyText below stay outside.
        velkarotest::AllocationCounter allocationCounter;
        allocationCounter.start();
        player.play(steady.commands);
        allocationCounter.stop();
        std::fflush(sink);
        steadyText.assign(events + before, eventBytes - before);
        EXPECT_EQ(allocationCounter.count(), 0);
        // The engine is exited while host, log and player still exist, before the block ends and
        // destroys them.
        host.exitEngine();
    }
    // The sink is closed only after the block has destroyed the log that wrote to it.
    std::fclose(sink);
    std::free(events);
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    // The frames did press keys and move the pointer.
    EXPECT_NE(steadyText.find(" key num_9 1 0"), std::string::npos);
    EXPECT_NE(steadyText.find(" key x 1 0"), std::string::npos);
    EXPECT_NE(steadyText.find(" key r 1 0"), std::string::npos);
    EXPECT_NE(steadyText.find(" key up 1 0"), std::string::npos);
    // A relative move with a negative horizontal part, which only the mouse_move configuration on
    // P1R can produce here.
    EXPECT_NE(steadyText.find(" rel -"), std::string::npos);
}

}  // namespace
