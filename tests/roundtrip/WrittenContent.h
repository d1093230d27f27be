// Everything a user wrote into a configuration file that a save should keep,
// as sorted lines: every element by name, every attribute below the root,
// every comment, processing instruction and piece of character data.
#pragma once

#include <string>
#include <vector>

namespace roundtrip {

std::vector<std::string> writtenContent(const std::string& path);

}  // namespace roundtrip
