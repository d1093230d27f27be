// Where velkaro-replay finds what the program folder holds.
#pragma once

#include <string>

namespace replay {

// The configuration_resources folder beside the running program (its
// stylesheet and pictures); empty when the program's own path is unknown.
std::string resourcesBesideProgram();

}  // namespace replay
