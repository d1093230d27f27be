// Pieces shared by the tests that run velkaro-replay's machinery in-process:
// configuration builders, the engine's process-wide state reset, frame
// scripts played with their printed lines captured, and line filters.
#pragma once

#include <string>
#include <vector>

namespace tavrin {
class FrameScriptPlayer;
}

namespace velkarotest {

// A configuration holding one game, "Test" for the program game.exe, with the
// given body after its name.
std::string gameFile(const std::string& body);

// A binding whose one condition is given, pressing a key while it holds.
std::string keyBinding(const std::string& condition, const std::string& key);

// Puts back the engine's process-wide switches that an earlier scene may have
// changed: debug mode off, active and global games enabled, right-handed.
void resetEngineState();

// The text cut into lines (without their line ends).
std::vector<std::string> splitLines(const std::string& text);

// The lines holding the text, in order.
std::vector<std::string> linesWith(const std::vector<std::string>& lines, const std::string& text);

// Parses the frame script (each error a test failure), plays it and returns
// what was printed on standard output meanwhile, line by line.
std::vector<std::string> playCapturingStdout(tavrin::FrameScriptPlayer& player, const std::string& script);

}  // namespace velkarotest
