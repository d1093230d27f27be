// The difference between two lists of lines as the lines only the first
// holds ("- " and the line) and those only the second holds ("+ " and the
// line), in the order of a longest common subsequence walk.
#pragma once

#include <string>
#include <vector>

namespace roundtrip {

std::vector<std::string> lineDiff(const std::vector<std::string>& before, const std::vector<std::string>& after);

}  // namespace roundtrip
