/*
 * Helpers for the binding tests. They build configuration and frame-script text and run a replay
 * in-process. The script builders write one frame line every 5 ms. replay writes the configuration
 * to a temporary folder and parses the script behind a fixed window line. It then resets
 * process-wide engine state and runs the host and the player while standard output is captured. It
 * returns the captured output split into lines, together with the parse texts from loading.
 */
#include "BindingTestSupport.h"

#include <cstdio>
#include <mutex>
#include <sstream>

#include "engine/core/Game.h"
#include "engine/core/VelkaroEngine.h"
#include "platform/tavrin/FrameScriptParser.h"
#include "platform/tavrin/FrameScriptPlayer.h"
#include "tools/replay/EventLog.h"
#include "tests/support/SceneSupport.h"
#include "tools/replay/ReplayHost.h"

namespace bindingtest {

std::string gameFile(const std::string& body)
{
    return velkarotest::gameFile(body);
}

std::string binding(const std::string& conditions, const std::string& actions, const std::string& extra)
{
    return "<binding>" + extra + "<conditions>" + conditions + "</conditions><actions>" + actions +
           "</actions></binding>";
}

std::string buttonFrames(const Spans& spans, int endMs, const std::string& slot, unsigned mask)
{
    std::ostringstream script;
    // Frames are written every 5 ms, so endMs 12 gives frames at 0, 5 and 10. Spans are half-open:
    // a span (0, 10) is down at 0 and 5 but up at 10.
    for (int ms = 0; ms <= endMs; ms += 5) {
        bool down = false;
        for (const auto& span : spans)
            down = down || (ms >= span.first && ms < span.second);
        script << "frame " << ms << " " << slot << " buttons=" << (down ? mask : 0u) << "\n";
    }
    return script.str();
}

std::string stepFrames(const Steps& steps, int endMs, const std::string& slot)
{
    std::ostringstream script;
    for (int ms = 0; ms <= endMs; ms += 5) {
        unsigned mask = 0;
        for (const auto& step : steps) {
            // Steps need not be sorted; the last step in the list whose time has been reached sets
            // the mask.
            if (ms >= step.first)
                mask = step.second;
        }
        script << "frame " << ms << " " << slot << " buttons=" << mask << "\n";
    }
    return script.str();
}

ReplayRun replay(const std::string& configuration, const std::string& script,
                 const std::function<void(VelkaroEngine&)>& prepare)
{
    TempFolder folder;
    const std::string path = folder.write("test.zvk", configuration);
    // The window line goes ahead of every script, so the player starts on game.exe's "Test"
    // window.
    const tavrin::ParsedFrameScript parsed = tavrin::parseFrameScript("window game.exe Test\n" + script);
    EXPECT_TRUE(parsed.ok()) << (parsed.ok() ? "" : parsed.errors.front().toString());

    // Process-wide engine state that an earlier run may have changed.
    velkarotest::resetEngineState();

    ReplayRun run;
    // Flushed before capturing so that earlier buffered output does not land in this run's lines.
    // It is flushed again before the block ends.
    std::fflush(stdout);
    testing::internal::CaptureStdout();
    {
        // The inner scope ends the log, the host and the player before the captured output is
        // read.
        replay::EventLog log(stdout);
        replay::ReplayHost host(log);
        tavrin::FrameScriptPlayer player(host);
        run.parseTexts = host.loadConfiguration(path);
        host.applyReservedGames();
        if (prepare) {
            // prepare holds the engine's recursive mutex while it works on the engine.
            std::lock_guard<std::recursive_mutex> lock(VelkaroEngine::engineMutex());
            prepare(host.engine());
        }
        player.play(parsed.commands);
        host.exitEngine();
        std::fflush(stdout);
    }
    // The captured text is split into lines, so each event or log line is one entry.
    run.lines = velkarotest::splitLines(testing::internal::GetCapturedStdout());
    return run;
}

std::vector<std::string> linesWith(const std::vector<std::string>& lines, const std::string& word)
{
    return velkarotest::linesWith(lines, word);
}

Game* onlyGame(VelkaroEngine& engine)
{
    return static_cast<Game*>(engine.getGameList().front());
}

}  // namespace bindingtest
