// The event lines of velkaro-replay: "MS WHAT ARGS..." on standard output,
// MS being the script time of the tick or command being played. Everything
// the program prints to standard output (its event lines, the engine's log
// lines, the key tables' reports) goes through the C stream stdout, so the
// lines stay in the order in which they happened; each line is flushed.
//
// Writing a line allocates nothing.
#pragma once

#include <cstdio>

#include "runtime/output/EventLineWriter.h"

namespace replay {

class EventLog final : public velkaro::output::EventLineWriter {
public:
    explicit EventLog(std::FILE* out = stdout) : _out(out) {}

    // The script time that the following lines carry.
    void setTime(double ms) { _time = ms; }
    double time() const { return _time; }

    // Writes one line: the time, a blank, then the formatted text.
    void line(const char* format, ...) __attribute__((format(printf, 2, 3)));
    // The same from an argument list: the lines of the printing output
    // handler (runtime/output/EventPrintingOutputHandler.h).
    void writeLine(const char* format, std::va_list arguments) override __attribute__((format(printf, 2, 0)));

    // The time as it is printed: whole milliseconds without decimals, other
    // times with up to three decimals ("250", "12.5").
    static void formatTime(double ms, char* buffer, std::size_t size);

private:
    std::FILE* _out;
    double _time = 0.0;
};

}  // namespace replay
