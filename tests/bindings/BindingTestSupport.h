// Shared pieces of the binding tests: velkaro-replay's machinery run
// in-process (the configuration loaded, a frame script played, the event and
// log lines collected as the program prints them), builders for game files
// and button scripts, and a private temporary folder.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/TempFolder.h"

class Game;
class VelkaroEngine;

namespace bindingtest {

// A private folder under the temporary folder, removed with its contents.
class TempFolder : public velkarotest::TempFolder {
public:
    TempFolder() : velkarotest::TempFolder("velkaro-bindings") {}
};

// A configuration holding one game, "Test" for the program game.exe, with the
// given body after its name.
std::string gameFile(const std::string& body);

// A binding element: the conditions and actions given as element texts.
std::string binding(const std::string& conditions, const std::string& actions, const std::string& extra = "");

// Frame lines every 5 ms from 0 to endMs (both included). The button mask of
// the slot is down during each span [down, up), up otherwise.
using Spans = std::vector<std::pair<int, int>>;
std::string buttonFrames(const Spans& spans, int endMs, const std::string& slot = "P1L", unsigned mask = 0x20);

// Frame lines every 5 ms from 0 to endMs (both included): from each step's
// time on, the slot's buttons are the step's mask (0 before the first step).
using Steps = std::vector<std::pair<int, unsigned>>;
std::string stepFrames(const Steps& steps, int endMs, const std::string& slot = "P1L");

struct ReplayRun {
    // Everything printed on standard output, line by line: event lines
    // ("MS key NAME PRESS RELEASE", "MS active NAME", ...) and log lines.
    std::vector<std::string> lines;
    // The error and warning texts of the loaded games.
    std::vector<std::string> parseTexts;
};

// Loads the configuration text, brings game.exe to the front, plays the
// script and ends with the engine's exit(), as velkaro-replay does. prepare
// (optional) runs after loading, before the script.
ReplayRun replay(const std::string& configuration, const std::string& script,
                 const std::function<void(VelkaroEngine&)>& prepare = {});

// The one game of the loaded configuration.
Game* onlyGame(VelkaroEngine& engine);

// The lines holding the word (" key ", " click ", ...), in order.
std::vector<std::string> linesWith(const std::vector<std::string>& lines, const std::string& word);

}  // namespace bindingtest
