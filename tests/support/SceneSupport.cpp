/*
 * Builds configuration text for tests, resets the engine's static switches, cuts and filters text
 * by lines, and plays a parsed frame script while capturing standard output through gtest. The
 * functions are independent of one another; only playCapturingStdout touches shared state, the
 * process's stdout.
 */
#include "tests/support/SceneSupport.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>

#include "engine/core/VelkaroEngine.h"
#include "platform/tavrin/FrameScriptParser.h"
#include "platform/tavrin/FrameScriptPlayer.h"

namespace velkarotest {

std::string gameFile(const std::string& body)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<game_list><game>"
           "<full_name>Test</full_name><exe_name>game.exe</exe_name>" +
           body + "</game></game_list>\n";
}

std::string keyBinding(const std::string& condition, const std::string& key)
{
    return "<binding><conditions>" + condition + "</conditions><actions><key>" + key + "</key></actions></binding>";
}

void resetEngineState()
{
    VelkaroEngine::_debug_mode = -1;
    VelkaroEngine::_active_game_disabled = false;
    VelkaroEngine::_global_game_disabled = false;
    VelkaroEngine::_left_handed = false;
}

std::vector<std::string> splitLines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

std::vector<std::string> linesWith(const std::vector<std::string>& lines, const std::string& text)
{
    std::vector<std::string> found;
    for (const std::string& line : lines) {
        if (line.find(text) != std::string::npos)
            found.push_back(line);
    }
    return found;
}

std::vector<std::string> playCapturingStdout(tavrin::FrameScriptPlayer& player, const std::string& script)
{
    const tavrin::ParsedFrameScript parsed = tavrin::parseFrameScript(script);
    // Parse errors fail the test but do not stop it: the commands that did parse are still played.
    for (const tavrin::FrameScriptError& error : parsed.errors)
        ADD_FAILURE() << error.toString();
    // Flushing first keeps earlier buffered output out of the capture, and flushing again before
    // GetCapturedStdout brings in whatever play left in the buffer.
    std::fflush(stdout);
    testing::internal::CaptureStdout();
    player.play(parsed.commands);
    std::fflush(stdout);
    return splitLines(testing::internal::GetCapturedStdout());
}

}  // namespace velkarotest
