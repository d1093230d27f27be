// The gestures are tested 200 times a second: once a game runs, their frames
// must not touch the heap, also while holds begin and end, tilt locks are
// taken, released and time out, and the velocity changes. Replaces the global
// operator new to count allocations, so it runs in a program of its own.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "GestureScene.h"
#include "engine/core/VelkaroEngine.h"
#include "platform/tavrin/FrameScriptParser.h"
#include "platform/tavrin/FrameScriptPlayer.h"
#include "tools/replay/EventLog.h"
#include "tools/replay/ReplayHost.h"
#include "tests/support/AllocationCounter.h"

namespace gesturetest {
namespace {

// One cycle of motions from start ms: a point hold with a move, a cw roll
// that takes the lock with an up tilt against it, a swing, and rest.
std::string cycle(int start, int lockHoldMs)
{
    std::string script;
    int t = start;
    auto add = [&](const std::string& fields) {
        script += frame(t, fields);
        t += 5;
    };
    add("P1L buttons=32");
    add("P1L " + pos(-150, 0, -300));
    add("P1L " + pos(-150, 150, -300));
    add("P1L buttons=0 " + pos(0, 0, -300));
    add("P1L " + rot(0, 0, 40));
    add("P1L " + rot(0, 40, 40));
    t += lockHoldMs;
    add("P1L " + rot(0, 40, 40));
    add("P1L " + rot(0));
    for (int i = 1; i <= 4; ++i)
        add("P1R " + pos(10 * i, 0, -300));
    add("");
    add("P1R " + pos(0, 0, -300));
    add("");
    return script;
}

TEST(GestureFrameAllocation, SteadyFramesAllocateNothing)
{
    const std::string body =
        binding("<point_gesture><direction>left</direction><button><which>1</which></button></point_gesture>", "l") +
        binding("<point_gesture><direction>up</direction></point_gesture>", "u") +
        binding("<tilt_gesture>cw</tilt_gesture>", "c") + binding("<tilt_gesture>up</tilt_gesture>", "t") +
        binding("<velocity_gesture><direction>any</direction><controller>P1R</controller></velocity_gesture>", "v");
    const std::string folder = [] {
        std::string pattern = (std::filesystem::temp_directory_path() / "velkaro-gestures-XXXXXX").string();
        return mkdtemp(pattern.data()) != nullptr ? pattern : std::string();
    }();
    ASSERT_FALSE(folder.empty());
    const std::string path = folder + "/game.zvk";
    std::ofstream(path) << configuration({testGame(body)});

    // The warm-up runs every path once, the lock's timeout included; the
    // steady frames run them again while counting.
    const tavrin::ParsedFrameScript warmUp =
        tavrin::parseFrameScript("window game.exe Game\n" + cycle(0, 0) + cycle(200, 10100));
    const tavrin::ParsedFrameScript steady = tavrin::parseFrameScript(cycle(20000, 0) + cycle(20200, 10100));
    ASSERT_TRUE(warmUp.ok());
    ASSERT_TRUE(steady.ok());

    // The event lines go to a memory stream, which grows with malloc, not
    // with operator new.
    char* events = nullptr;
    size_t eventsSize = 0;
    std::FILE* eventStream = open_memstream(&events, &eventsSize);
    ASSERT_NE(eventStream, nullptr);
    std::vector<std::string> parseTexts;
    long allocations = -1;
    {
        replay::EventLog log(eventStream);
        replay::ReplayHost host(log);
        tavrin::FrameScriptPlayer player(host);
        parseTexts = host.loadConfiguration(path);
        player.play(warmUp.commands);
        log.setTime(-1.0);
        log.line("steady");

        velkarotest::AllocationCounter allocationCounter;
        allocationCounter.start();
        player.play(steady.commands);
        allocationCounter.stop();
        allocations = allocationCounter.count();
        host.exitEngine();
    }
    std::fclose(eventStream);
    const std::string lines(events, eventsSize);
    std::free(events);
    std::filesystem::remove_all(folder);

    EXPECT_TRUE(parseTexts.empty());
    EXPECT_EQ(allocations, 0);
    // The steady frames did run the gestures: the tilt up starts only once
    // the lock has timed out.
    const std::string steadyLines = lines.substr(lines.find("-1 steady"));
    for (const char* line : {"20005 key l 1 0", "20020 key c 1 0", "20040 key v 1 0", "30330 key t 1 0"})
        EXPECT_NE(steadyLines.find(line), std::string::npos) << line;
    EXPECT_EQ(steadyLines.find(" key t 1 0"), steadyLines.find("30330 key t 1 0") + 5);
}

}  // namespace
}  // namespace gesturetest
