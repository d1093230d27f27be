// The game configuration the engine benchmark plays: a number of generated
// bindings on both controllers (button conditions with every filter, trigger
// and joystick conditions, some bindings with two conditions) whose actions
// press keys, click and scroll (some delayed, repeated or switched off by
// themselves), a four-direction joystick configuration on the left
// controller (which the joystick conditions read), a mouse-move joystick
// configuration on the right one, optionally a mouselook pointer, and
// optionally bindings whose binding_check names a binding that does not
// exist (each looks the name up again on every frame).
#pragma once

#include <string>

namespace bench {

struct ConfigurationShape {
    int bindings = 100;
    bool mouselookPointer = false;
    int missingBindingChecks = 0;
};

// The text of a .zvk file holding one game "Bench" for bench.exe.
std::string benchConfiguration(const ConfigurationShape& shape);

}  // namespace bench
