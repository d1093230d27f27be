// A game run in-process the way velkaro-replay runs it (the replay host with
// its simulated device, fake key state and printing output handler, and a
// frame-script player), played a few lines at a time so that a test can look
// at the keys held and the pointer moves after each step.
#pragma once

#include <cstdio>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Game.h"
#include "engine/core/VelkaroEngine.h"
#include "platform/tavrin/FrameScriptPlayer.h"
#include "tools/replay/EventLog.h"
#include "tools/replay/ReplayHost.h"

namespace inputtest {

// A configuration holding one game, "Test" for game.exe, with this body.
std::string gameFile(const std::string& body);
// A binding with one condition element that holds the key while it is true.
std::string keyBinding(const std::string& condition, const std::string& key);

// A relative pointer move of an event line.
struct Move {
    double x = 0.0;
    double y = 0.0;
};
std::vector<Move> relativeMoves(const std::vector<std::string>& lines);
// The event lines holding " key ", in order.
std::vector<std::string> keyLines(const std::vector<std::string>& lines);

class Scene {
public:
    // Loads the game and brings its window to the front; no frame is played.
    // The clock stands at script time 0, so the first frame has no elapsed
    // time.
    explicit Scene(const std::string& gameBody);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    // Plays frame-script lines (failing the test on unreadable ones) and
    // returns the event lines printed meanwhile.
    std::vector<std::string> play(const std::string& script);
    // Plays count frames 5 ms apart, the first 5 ms after the latest frame
    // (at 0 when none was played), each with the fields ("P1L joy=1,0").
    std::vector<std::string> frames(int count, const std::string& fields = "");

    // The keys held by the key events so far, sorted, separated by blanks.
    std::string heldKeys() const;
    // The error texts of the game's reading.
    std::vector<std::string> errors();
    Game& game() { return *_game; }
    VelkaroEngine& engine() { return _host->engine(); }

private:
    std::vector<std::string> takeLines();

    std::string _folder;
    char* _buffer = nullptr;
    std::size_t _size = 0;
    std::size_t _read = 0;
    std::FILE* _stream = nullptr;
    std::unique_ptr<replay::EventLog> _log;
    std::unique_ptr<replay::ReplayHost> _host;
    std::unique_ptr<tavrin::FrameScriptPlayer> _player;
    Game* _game = nullptr;
    bool _framePlayed = false;
    std::set<std::string> _held;
};

}  // namespace inputtest
