// Reads a frame script (see FrameScriptCommand.h for the format) into
// commands. Every line that cannot be read gives one error with its line
// number; the other lines are still read, so one pass reports every fault.
// The text of a file comes from FrameScriptReading.h, within its limits.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/tavrin/FrameScriptCommand.h"

namespace tavrin {

struct FrameScriptError {
    int line = 0;
    std::string message;
    // "line N: message"
    std::string toString() const;
    bool operator==(const FrameScriptError&) const = default;
};

struct ParsedFrameScript {
    std::vector<FrameScriptCommand> commands;
    std::vector<FrameScriptError> errors;
    bool ok() const { return errors.empty(); }
};

ParsedFrameScript parseFrameScript(std::string_view text);

}  // namespace tavrin
