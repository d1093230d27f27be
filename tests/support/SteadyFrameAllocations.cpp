/*
 * Counts the heap allocations of a game's steady frames. It parses both frame scripts and shifts
 * the steady frames' times by steadyTimeShiftMs. It then loads the configuration into a replay
 * host that logs to /dev/null and plays the warm-up uncounted. Only the steady play runs between
 * the counter's start and stop, so loading and warm-up allocations are left out.
 */
#include "tests/support/SteadyFrameAllocations.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <variant>
#include <vector>

#include "engine/core/VelkaroEngine.h"
#include "platform/tavrin/FrameScriptParser.h"
#include "platform/tavrin/FrameScriptPlayer.h"
#include "tests/support/AllocationCounter.h"
#include "tools/replay/EventLog.h"
#include "tools/replay/ReplayHost.h"

namespace velkarotest {

long steadyFrameAllocations(const std::string& configPath, const std::string& warmUpScript,
                            const std::string& steadyScript, double steadyTimeShiftMs)
{
    const tavrin::ParsedFrameScript warmUp = tavrin::parseFrameScript(warmUpScript);
    const tavrin::ParsedFrameScript steady = tavrin::parseFrameScript(steadyScript);
    EXPECT_TRUE(warmUp.ok());
    EXPECT_TRUE(steady.ok());
    // The EXPECT lines have already recorded the failure; -1 tells the caller that no count
    // exists.
    if (!warmUp.ok() || !steady.ok())
        return -1;
    std::vector<tavrin::FrameScriptCommand> steadyFrames = steady.commands;
    // Only frame commands carry a time; the other commands are copied unchanged. With a shift of
    // 1000, a frame at 16 ms plays at 1016 ms.
    for (tavrin::FrameScriptCommand& command : steadyFrames)
        if (auto* frame = std::get_if<tavrin::FrameCommand>(&command.action))
            frame->ms += steadyTimeShiftMs;

    std::FILE* sink = std::fopen("/dev/null", "w");
    EXPECT_NE(sink, nullptr);
    if (sink == nullptr)
        return -1;
    long count = -1;
    {
        replay::EventLog log(sink);
        replay::ReplayHost host(log);
        tavrin::FrameScriptPlayer player(host);
        // An empty result from loadConfiguration means it reported no texts.
        const bool loaded = host.loadConfiguration(configPath).empty();
        EXPECT_TRUE(loaded);
        if (loaded) {
            VelkaroEngine::_debug_mode = -1;
            player.play(warmUp.commands);

            AllocationCounter allocationCounter;
            allocationCounter.start();
            player.play(steadyFrames);
            allocationCounter.stop();
            count = allocationCounter.count();
        }
        // Runs whether or not the load succeeded, so the host always ends its engine before it is
        // destroyed.
        host.exitEngine();
    }
    std::fclose(sink);
    return count;
}

}  // namespace velkarotest
