// One game run in-process the way velkaro-replay runs it (replay host with
// the simulated device, fake window system and mouse settings, printing
// output handler; frame-script player), with everything printed on standard
// output collected per play() call: event lines ("MS key a 1 0", "MS abs X Y",
// "MS vibrate 0 8 0", ...) and the engine's log lines, in order.
//
// The game "Grid" (grid.exe) is in front from the start. Its pointer hand is
// P1R; frames() aims it with wand orientations.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "engine/bindings/MousePointer.h"
#include "engine/core/Game.h"
#include "engine/core/VelkaroEngine.h"
#include "platform/os/FakeMouseSettings.h"
#include "platform/tavrin/FrameScriptPlayer.h"
#include "tools/replay/EventLog.h"
#include "tools/replay/ReplayHost.h"

namespace gridtest {

// A pointer that is off: the grid cells are chosen by the aim alone.
inline constexpr char kPointerOff[] = "<mouse_pointer><absolute>false</absolute><enabled>false</enabled></mouse_pointer>";

// A binding on button 1 of P1L (held while the mask 0x20 is down).
std::string onButton1(const std::string& actions);

// Frame fields that aim the default wand pointer (P1R, sensitivity 1) at a
// point of the screen: fractions from the left and from the top.
std::string aimAt(double x, double yFromTop);

// From ms on: button 1 of P1L down or up, the pointer aimed at (x, y).
struct Step {
    int ms;
    bool button1;
    double x = 0.5;
    double y = 0.5;
};

// Frame lines every 5 ms from fromMs to endMs (both included), each with the
// button and aim of the latest step that has begun (up and centred before
// the first).
std::string frames(const std::vector<Step>& steps, int endMs, int fromMs = 0);

// The frames up to and including atMs, the call, then the frames after it.
std::string withCallAfter(const std::vector<Step>& steps, int atMs, const std::string& call, int endMs);

// The event lines among printed lines whose event word (the second field)
// is one of the words, in order.
std::vector<std::string> events(const std::vector<std::string>& lines, const std::vector<std::string>& words);

class GridScene {
public:
    // Loads the game with the given body after its names (bindings, pointer).
    // Event lines go to out; play() collects them only when out is stdout.
    explicit GridScene(const std::string& gameBody, std::FILE* out = stdout);
    ~GridScene();
    GridScene(const GridScene&) = delete;
    GridScene& operator=(const GridScene&) = delete;

    // Plays frame-script lines (failing the test on unreadable ones) and
    // returns what was printed meanwhile, line by line.
    std::vector<std::string> play(const std::string& script);
    // Plays parsed commands, collecting nothing.
    void playCommands(const std::vector<tavrin::FrameScriptCommand>& commands) { _player->play(commands); }

    Game& game() { return *_game; }
    VelkaroEngine& engine() { return _host->engine(); }
    velkaro::os::FakeMouseSettings& mouseSettings();
    std::vector<std::string> errors() { return _game->getParseErrorStatus().errors; }

private:
    std::string _folder;
    std::unique_ptr<replay::EventLog> _log;
    std::unique_ptr<replay::ReplayHost> _host;
    std::unique_ptr<tavrin::FrameScriptPlayer> _player;
    Game* _game = nullptr;
};

}  // namespace gridtest
