/*
 * Builds test inputs as text and drives one in-process replay of them. The free functions assemble
 * game XML and frame-script text, and parse or fold the pointer lines that a played script prints.
 * ActionScene writes a game_list file into a fresh temporary folder and resets process-wide engine
 * and device state. It then creates the event log, the replay host over that log and the
 * frame-script player over that host, in that order, because each one takes a reference to the one
 * before; the destructor releases them in reverse. play hands scripts to the player and returns
 * the captured standard output, while game and pointer look up loaded games under the engine
 * mutex.
 */
#include "ActionScene.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <mutex>
#include <sstream>
#include <stdexcept>

#include "engine/core/Game.h"
#include "engine/core/VelkaroEngine.h"
#include "platform/tavrin/FrameScriptParser.h"
#include "platform/tavrin/FrameScriptPlayer.h"
#include "platform/tavrin/SimulatedDevice.h"
#include "tools/replay/EventLog.h"
#include "tests/support/SceneSupport.h"
#include "tests/support/TempFolder.h"
#include "tools/replay/ReplayHost.h"

namespace actiontest {

std::string game(const std::string& body, const std::string& name, const std::string& exe)
{
    // The body is spliced in verbatim after exe_name, so it must already be well-formed game
    // children; name and exe are not escaped either.
    return "<game><full_name>" + name + "</full_name><exe_name>" + exe + "</exe_name>" + body + "</game>";
}

std::string onButton(const std::string& button, const std::string& actions, const std::string& extra)
{
    // The extra children come before conditions, so name, toggle and start_disabled are siblings
    // of the conditions element, not inside it.
    return "<binding>" + extra + "<conditions><button>" + button + "</button></conditions><actions>" + actions +
           "</actions></binding>";
}

std::string frames(int fromMs, int toMs, const std::vector<Press>& presses, const std::map<int, std::string>& fields)
{
    std::ostringstream script;
    // One line per 5 ms step; toMs is included only when it lies on that grid, so frames(0, 30)
    // gives the seven frames 0, 5, ..., 30.
    for (int ms = fromMs; ms <= toMs; ms += 5) {
        unsigned mask = 0;
        for (const Press& press : presses) {
            // Each press is half-open: {kButton1, 10, 20} sets 0x20 on frames 10 and 15 but not on
            // 20. Overlapping presses OR their masks together.
            if (ms >= press.down && ms < press.up)
                mask |= press.mask;
        }
        script << "frame " << ms << " P1L buttons=" << mask;
        // There is at most one extra entry per time, appended after the buttons field; a time off
        // the 5 ms grid never matches a frame.
        auto extra = fields.find(ms);
        if (extra != fields.end())
            script << " " << extra->second;
        script << "\n";
    }
    return script.str();
}

std::string yaw(double yawRight)
{
    // Columns of a turn about the vertical axis; the pointing direction, the
    // third column negated, is (sin, 0, -cos).
    const double a = yawRight * 3.14159265358979323846 / 180.0;
    const double c = std::cos(a);
    const double s = std::sin(a);
    char text[160];
    // %.9g keeps nine significant digits per entry, and nine such numbers with their commas fit in
    // the 160-byte buffer.
    std::snprintf(text, sizeof text, "rot=%.9g,0,%.9g,0,1,0,%.9g,0,%.9g", c, s, -s, c);
    return text;
}

std::vector<Move> moves(const std::vector<std::string>& lines)
{
    std::vector<Move> result;
    for (const std::string& line : lines) {
        std::istringstream in(line);
        Move move;
        // A line whose four fields don't all parse, or whose kind is neither abs nor rel, is
        // dropped. For example, "10 key a 1 0" reads kind "key" and then fails on "a" as x.
        if (in >> move.ms >> move.kind >> move.x >> move.y && (move.kind == "abs" || move.kind == "rel"))
            result.push_back(move);
    }
    return result;
}

std::vector<std::string> moveRuns(const std::vector<std::string>& lines)
{
    std::vector<std::string> runs;
    std::string first;
    std::string last;
    std::string move;
    // Emits nothing while no move is pending. A run of a single frame prints just its time, as in
    // "25 rel 0.0000 0.0000".
    auto flush = [&]() {
        if (!move.empty())
            runs.push_back((first == last ? first : first + "-" + last) + " " + move);
    };
    for (const std::string& line : lines) {
        const size_t blank = line.find(' ');
        if (blank == std::string::npos)
            continue;
        const std::string rest = line.substr(blank + 1);
        // rfind with position 0 is a prefix test, so only lines whose second field is exactly abs
        // or rel count as moves.
        if (rest.rfind("abs ", 0) != 0 && rest.rfind("rel ", 0) != 0)
            continue;
        const std::string time = line.substr(0, blank);
        // A run ends at another move or at a frame without one.
        if (rest != move || std::stod(time) > std::stod(last) + 5.0) {
            flush();
            first = time;
            move = rest;
        }
        // last advances on every move line, including the one that opens a run, so the gap test
        // always compares against the previous move.
        last = time;
    }
    flush();
    return runs;
}

std::vector<std::string> linesWith(const std::vector<std::string>& lines, const std::string& text)
{
    return velkarotest::linesWith(lines, text);
}

ActionScene::ActionScene(const std::string& games)
{
    _folder = velkarotest::makeTempFolder("velkaro-actions");
    const std::string path = _folder + "/games.zvk";
    // The games text goes between the game_list tags unchanged, so it is one or more game elements
    // as built by game().
    std::ofstream(path) << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<game_list>" << games << "</game_list>\n";

    // Process-wide state that an earlier scene may have changed.
    velkarotest::resetEngineState();
    tavrin::simulatedDevice().reset();

    // The log writes to stdout, which play captures; that is how event lines reach the returned
    // vector.
    _log = std::make_unique<replay::EventLog>(stdout);
    _host = std::make_unique<replay::ReplayHost>(*_log);
    _player = std::make_unique<tavrin::FrameScriptPlayer>(*_host);
    // Error texts from reading the games are kept for parseTexts, not checked here.
    _parse_texts = _host->loadConfiguration(path);
    _host->applyReservedGames();
    // The window line brings game.exe with the title Test to the front before any frame is played.
    play("window game.exe Test\n");
}

ActionScene::~ActionScene()
{
    // Released in reverse order of creation: the player refers to the host, and the host refers to
    // the log.
    _player.reset();
    _host.reset();
    _log.reset();
    velkarotest::removeFolder(_folder);
    // These static engine flags outlive the host, and scenes change them through setDebugMode and
    // disable_active_game. Setting them here means the next scene in the same program starts from
    // -1 and false.
    VelkaroEngine::_debug_mode = -1;
    VelkaroEngine::_active_game_disabled = false;
}

std::vector<std::string> ActionScene::play(const std::string& script)
{
    return velkarotest::playCapturingStdout(*_player, script);
}

VelkaroEngine& ActionScene::engine()
{
    return _host->engine();
}

Game& ActionScene::game(const std::string& name)
{
    // The engine's recursive mutex is held while the game list is walked.
    std::lock_guard<std::recursive_mutex> lock(VelkaroEngine::engineMutex());
    for (IGame* candidate : engine().getGameList()) {
        // The first game whose full name matches wins. The static_cast relies on every listed
        // IGame being a Game.
        if (candidate->getGameName() == name)
            return *static_cast<Game*>(candidate);
    }
    // An exception escaping a test body makes gtest fail that test, which is how a missing game
    // fails it.
    throw std::runtime_error("no game named " + name);
}

MousePointer& ActionScene::pointer(const std::string& name)
{
    MousePointer* current = game(name).getMousePointer();
    // A game without a mouse_pointer element is expected to yield null here, which fails the test.
    if (current == nullptr)
        throw std::runtime_error("the game " + name + " has no pointer");
    return *current;
}

}  // namespace actiontest
