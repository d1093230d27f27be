// Finding a program by its name in the folders of PATH, as a shell would,
// but only in absolute folders: an empty or relative entry would mean
// whatever the working folder happens to hold.
#pragma once

#include <optional>
#include <string>

namespace velkaro::os {

// The full path of `name` in the first folder of `searchPath` (a list
// separated by ':'; $PATH when not given) that holds it as an executable
// file; empty when none does, or when `name` is not a plain name (it has a
// '/', or is empty, "." or "..").
std::string findProgramOnPath(const std::string& name, const std::optional<std::string>& searchPath = std::nullopt);

}  // namespace velkaro::os
