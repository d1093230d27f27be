// Where the printing output handler writes its event lines: standard output
// as the lines stand (the runtime without a display), or velkaro-replay's
// event log, which puts the script time in front of each line.
#pragma once

#include <cstdarg>

namespace velkaro::output {

class EventLineWriter {
public:
    virtual ~EventLineWriter() = default;

    // Writes one line from a printf format and its arguments, adds the line
    // end and flushes. Must not allocate.
    virtual void writeLine(const char* format, std::va_list arguments) __attribute__((format(printf, 2, 0))) = 0;
};

// Each line on the C stream stdout as it stands.
EventLineWriter& standardOutputLines();

}  // namespace velkaro::output
