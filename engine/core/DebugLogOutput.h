// Where the engine's log lines go: standard output, written without ever
// waiting for its reader (the tick logs while it holds the engine, beside a
// game). A line the output does not take at once is left out.
#pragma once

#include <string_view>

// Writes `line` and a line end. Any thread; lines never mix.
void writeDebugLogLine(std::string_view line);
