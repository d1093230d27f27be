// What the engine makes of a configuration file, as text lines: every game it
// reads (names, executable names, title matches, mode, type, versions, flags,
// binding-group states, mouse pointers and joystick configurations by group),
// its bindings in run order (names, descriptions, flags, group, every
// condition with its description record and shared keys, every action with
// its kind, description and timing keys) and the reader's error and warning
// texts. Two files the engine treats alike give the same lines.
#pragma once

#include <string>
#include <vector>

namespace roundtrip {

// Loads the file into a fresh engine (velkaro-replay's host, in-process) and
// describes the games read from it.
std::vector<std::string> engineSnapshot(const std::string& path);

}  // namespace roundtrip
