#include "BindingTestSupport.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <sstream>

#include "engine/core/VelkaroEngine.h"
#include "platform/tavrin/FrameScriptParser.h"
#include "platform/tavrin/FrameScriptPlayer.h"
#include "tools/replay/EventLog.h"
#include "tools/replay/ReplayHost.h"

namespace bindingtest {

TempFolder::TempFolder()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "velkaro-bindings-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr)
        throw std::runtime_error("cannot create a temporary folder");
    _path = pattern;
}

TempFolder::~TempFolder()
{
    std::error_code ignored;
    std::filesystem::remove_all(_path, ignored);
}

std::string TempFolder::write(const std::string& fileName, const std::string& text) const
{
    const std::string filePath = _path + "/" + fileName;
    std::ofstream(filePath, std::ios::binary) << text;
    return filePath;
}

std::string gameFile(const std::string& body)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<game_list><game>"
           "<full_name>Test</full_name><exe_name>game.exe</exe_name>" +
           body + "</game></game_list>\n";
}

std::string binding(const std::string& conditions, const std::string& actions, const std::string& extra)
{
    return "<binding>" + extra + "<conditions>" + conditions + "</conditions><actions>" + actions +
           "</actions></binding>";
}

std::string buttonFrames(const Spans& spans, int endMs, const std::string& slot, unsigned mask)
{
    std::ostringstream script;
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
            if (ms >= step.first)
                mask = step.second;
        }
        script << "frame " << ms << " " << slot << " buttons=" << mask << "\n";
    }
    return script.str();
}

namespace {

std::vector<std::string> splitLines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

}  // namespace

ReplayRun replay(const std::string& configuration, const std::string& script,
                 const std::function<void(VelkaroEngine&)>& prepare)
{
    TempFolder folder;
    const std::string path = folder.write("test.zvk", configuration);
    const tavrin::ParsedFrameScript parsed = tavrin::parseFrameScript("window game.exe Test\n" + script);
    EXPECT_TRUE(parsed.ok()) << (parsed.ok() ? "" : parsed.errors.front().toString());

    // Process-wide engine state that an earlier run may have changed.
    VelkaroEngine::_debug_mode = -1;
    VelkaroEngine::_active_game_disabled = false;
    VelkaroEngine::_global_game_disabled = false;
    VelkaroEngine::_left_handed = false;

    ReplayRun run;
    std::fflush(stdout);
    testing::internal::CaptureStdout();
    {
        replay::EventLog log(stdout);
        replay::ReplayHost host(log);
        tavrin::FrameScriptPlayer player(host);
        run.parseTexts = host.loadConfiguration(path);
        host.applyReservedGames();
        if (prepare) {
            std::lock_guard<std::recursive_mutex> lock(VelkaroEngine::engineMutex());
            prepare(host.engine());
        }
        player.play(parsed.commands);
        host.exitEngine();
        std::fflush(stdout);
    }
    run.lines = splitLines(testing::internal::GetCapturedStdout());
    return run;
}

std::vector<std::string> linesWith(const std::vector<std::string>& lines, const std::string& word)
{
    std::vector<std::string> found;
    for (const std::string& line : lines) {
        if (line.find(word) != std::string::npos)
            found.push_back(line);
    }
    return found;
}

}  // namespace bindingtest
