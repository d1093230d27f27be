// A configuration run in-process the way velkaro-replay runs it (simulated
// device, fake desktop, printing output handler with a virtual cursor), with
// everything that goes to standard output collected per played script: the
// event lines ("MS key NAME PRESS RELEASE", "MS abs X Y", "MS filter ...",
// ...), the engine's log lines and the reports that bypass the log. Also
// builders for game files and frame scripts.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

class Game;
class MousePointer;
class VelkaroEngine;

namespace replay {
class EventLog;
class ReplayHost;
}  // namespace replay

namespace tavrin {
class FrameScriptPlayer;
}

namespace actiontest {

// P1L button masks.
constexpr unsigned kButton1 = 0x20;
constexpr unsigned kButton2 = 0x40;
constexpr unsigned kButton3 = 0x08;
constexpr unsigned kButton4 = 0x10;

// A game element named name for the program exe, with the body.
std::string game(const std::string& body, const std::string& name = "Test", const std::string& exe = "game.exe");

// A binding on P1L's button ("1" to "4") running the actions; extra are more
// children of the binding element (name, toggle, ...).
std::string onButton(const std::string& button, const std::string& actions, const std::string& extra = "");

// A button of P1L held during [down, up) milliseconds of script time.
struct Press {
    unsigned mask;
    int down;
    int up;
};

// Frame lines every 5 ms from fromMs to toMs, both included. P1L's buttons
// are the masks of the presses that hold at each time; fields maps a time to
// more fields of that frame (for example "P1R rot=...").
std::string frames(int fromMs, int toMs, const std::vector<Press>& presses = {},
                   const std::map<int, std::string>& fields = {});

// A rotation field: the controller turned yawRight degrees to the right
// (negative: to the left), level.
std::string yaw(double yawRight);

// One pointer event line: "MS abs X Y" or "MS rel DX DY".
struct Move {
    double ms = 0.0;
    std::string kind;
    double x = 0.0;
    double y = 0.0;
};
std::vector<Move> moves(const std::vector<std::string>& lines);

// The pointer event lines ("MS abs X Y", "MS rel DX DY") with runs of equal
// moves on consecutive 5 ms frames folded into one "FIRST-LAST abs X Y" line.
std::vector<std::string> moveRuns(const std::vector<std::string>& lines);

// The lines holding the text, in order.
std::vector<std::string> linesWith(const std::vector<std::string>& lines, const std::string& text);

class ActionScene {
public:
    // Loads a game_list of the game elements, makes the games that name
    // globalZVK and default the global and default game, and brings game.exe
    // ("Test") to the front; no frame is played yet.
    explicit ActionScene(const std::string& games);
    ~ActionScene();
    ActionScene(const ActionScene&) = delete;
    ActionScene& operator=(const ActionScene&) = delete;

    // Plays frame-script lines (failing the test on unreadable ones) and
    // returns the lines written to standard output meanwhile.
    std::vector<std::string> play(const std::string& script);

    VelkaroEngine& engine();
    // The loaded game of that full name; fails the test without one.
    Game& game(const std::string& name = "Test");
    // The current pointer of the game; fails the test without one.
    MousePointer& pointer(const std::string& name = "Test");
    // The error texts of the games read.
    const std::vector<std::string>& parseTexts() const { return _parse_texts; }

private:
    std::string _folder;
    std::unique_ptr<replay::EventLog> _log;
    std::unique_ptr<replay::ReplayHost> _host;
    std::unique_ptr<tavrin::FrameScriptPlayer> _player;
    std::vector<std::string> _parse_texts;
};

}  // namespace actiontest
