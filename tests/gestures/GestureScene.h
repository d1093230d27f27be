// Shared pieces of the gesture tests: velkaro-replay's machinery run
// in-process (a configuration loaded, game.exe brought to the front, a frame
// script played, exit() at the end, the printed lines collected), builders
// for game files and bindings, and controller poses written as frame-script
// fields.
#pragma once

#include <array>
#include <string>
#include <vector>

namespace gesturetest {

// A configuration file holding the games given (each a game element).
std::string configuration(const std::vector<std::string>& games);
// A game element: full name, executable name and body.
std::string game(const std::string& fullName, const std::string& exeName, const std::string& body);
// The usual test game: "Test" for game.exe.
std::string testGame(const std::string& body);
// A game that applies everywhere (executable name globalZVK).
std::string globalGame(const std::string& body);
// A binding whose one condition is given, pressing a key while it holds.
std::string binding(const std::string& condition, const std::string& key);

// The rotation matrix of a controller turned yawRight degrees to the right,
// then pitched pitchUp degrees up, then rolled rollClockwise degrees
// clockwise as seen from behind.
std::array<float, 9> orientation(double yawRight, double pitchUp = 0.0, double rollClockwise = 0.0);
// Frame-script fields: "rot=..." and "pos=X,Y,Z".
std::string rot(double yawRight, double pitchUp = 0.0, double rollClockwise = 0.0);
std::string pos(double x, double y, double z);
// "frame MS FIELDS\n".
std::string frame(double ms, const std::string& fields = "");

struct ReplayRun {
    // Everything printed on standard output: event lines and log lines.
    std::vector<std::string> lines;
    // Error and warning texts of the loaded games.
    std::vector<std::string> parseTexts;
};

// Loads the configuration, brings game.exe to the front, plays the script and
// calls exit(), as velkaro-replay does. The engine starts right-handed, with
// debug mode off.
ReplayRun replay(const std::string& configuration, const std::string& script);

// The key event lines ("MS key NAME PRESS RELEASE"), in order.
std::vector<std::string> keyLines(const ReplayRun& run);
// The key event lines and the tilt lock's log lines ("... TiltGestureCondition::
// test: ..."), in order.
std::vector<std::string> keyAndLockLines(const ReplayRun& run);

}  // namespace gesturetest
