/*
 * Builds a running game around an in-process replay host and lets a test play it step by step. The
 * constructor writes the game file to a temporary folder, sends event lines to an in-memory
 * stream, resets the engine, device and clock state, loads the configuration and brings the window
 * forward. Each play or frames call feeds parsed frame-script commands to the player and returns
 * only the event lines printed since the previous call. On the way it updates the set of held keys
 * from the key lines.
 */
#include "InputScene.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <variant>

#include "platform/tavrin/FrameScriptParser.h"
#include "platform/tavrin/SimulatedDevice.h"
#include "platform/tavrin_utils/Time.h"
#include "tests/support/SceneSupport.h"
#include "tests/support/TempFolder.h"

namespace inputtest {

std::string gameFile(const std::string& body)
{
    return velkarotest::gameFile(body);
}

std::string keyBinding(const std::string& condition, const std::string& key)
{
    return velkarotest::keyBinding(condition, key);
}

// Keeps only lines of the form ms rel x y; a key line such as 10 key x 1 0 fails when x is read as
// a number, and lines with other kinds fail the kind check.
std::vector<Move> relativeMoves(const std::vector<std::string>& lines)
{
    std::vector<Move> moves;
    for (const std::string& line : lines) {
        std::istringstream in(line);
        double ms = 0.0;
        std::string kind;
        Move move;
        if (in >> ms >> kind >> move.x >> move.y && kind == "rel")
            moves.push_back(move);
    }
    return moves;
}

// The blanks on both sides keep lines such as 10 key x 1 0 and skip lines where key is only part
// of a longer word.
std::vector<std::string> keyLines(const std::vector<std::string>& lines)
{
    std::vector<std::string> found;
    for (const std::string& line : lines) {
        if (line.find(" key ") != std::string::npos)
            found.push_back(line);
    }
    return found;
}

Scene::Scene(const std::string& gameBody)
{
    _folder = velkarotest::makeTempFolder("velkaro-input");
    const std::string path = _folder + "/test.zvk";
    // The temporary stream is flushed and closed at the end of this statement, so the file is
    // complete before loadConfiguration reads it.
    std::ofstream(path) << gameFile(gameBody);

    // open_memstream grows _buffer and updates _size on every flush; both stay owned here until
    // the destructor frees them.
    _stream = open_memstream(&_buffer, &_size);
    if (_stream == nullptr)
        throw std::runtime_error("cannot open the event stream");

    // Process-wide state that an earlier scene may have changed.
    velkarotest::resetEngineState();
    tavrin::simulatedDevice().reset();
    tavrinUtils::Time::setTestClock(tavrin::FrameScriptPlayer::kClockBase);

    // Each object takes a reference to the one built before it, so they are built in this order
    // and reset in reverse in the destructor.
    _log = std::make_unique<replay::EventLog>(_stream);
    _host = std::make_unique<replay::ReplayHost>(*_log);
    _host->loadConfiguration(path);
    _player = std::make_unique<tavrin::FrameScriptPlayer>(*_host);
    const std::vector<IGame*> games = engine().getGameList();
    if (games.size() != 1)
        throw std::runtime_error("the test game did not load");
    _game = static_cast<Game*>(games[0]);
    play("window game.exe Test");
}

Scene::~Scene()
{
    _player.reset();
    _host.reset();
    _log.reset();
    // The stream is closed only after the log writing to it is gone, and the buffer is freed only
    // after the close has written its last contents.
    std::fclose(_stream);
    std::free(_buffer);
    velkarotest::removeFolder(_folder);
}

std::vector<std::string> Scene::takeLines()
{
    // Flushing makes _buffer and _size cover every line printed so far; _read marks how much of
    // that earlier calls already returned.
    std::fflush(_stream);
    std::vector<std::string> lines;
    std::istringstream in(std::string(_buffer + _read, _size - _read));
    _read = _size;
    for (std::string line; std::getline(in, line);) {
        std::istringstream words(line);
        std::string ms, kind, name, press, release;
        // A key line reads ms key name press release; 10 key x 1 0 adds x to the held set and 20
        // key x 0 1 removes it.
        if (words >> ms >> kind >> name >> press >> release && kind == "key") {
            if (press == "1")
                _held.insert(name);
            if (release == "1")
                _held.erase(name);
        }
        lines.push_back(line);
    }
    return lines;
}

std::vector<std::string> Scene::play(const std::string& script)
{
    const tavrin::ParsedFrameScript parsed = tavrin::parseFrameScript(script);
    for (const tavrin::FrameScriptError& error : parsed.errors)
        ADD_FAILURE() << error.toString();
    for (const tavrin::FrameScriptCommand& command : parsed.commands) {
        _player->play(command);
        // Only frame commands count, so frames() keeps starting at 0 after key or call lines until
        // a real frame was played.
        if (std::holds_alternative<tavrin::FrameCommand>(command.action))
            _framePlayed = true;
    }
    return takeLines();
}

std::vector<std::string> Scene::frames(int count, const std::string& fields)
{
    std::ostringstream script;
    // With the latest frame at 15 ms, frames(3) plays frames at 20, 25 and 30 ms.
    long ms = _framePlayed ? static_cast<long>(_player->scriptTime()) + 5 : 0;
    for (int i = 0; i < count; ++i, ms += 5)
        script << "frame " << ms << " " << fields << "\n";
    return play(script.str());
}

std::string Scene::heldKeys() const
{
    std::string text;
    for (const std::string& key : _held)
        text += (text.empty() ? "" : " ") + key;
    return text;
}

std::vector<std::string> Scene::errors()
{
    return _game->getParseErrorStatus().errors;
}

}  // namespace inputtest
