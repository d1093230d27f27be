#include "runtime/output/EventLineWriter.h"

#include <cstdio>

namespace velkaro::output {

namespace {

class StandardOutputLines final : public EventLineWriter {
public:
    void writeLine(const char* format, std::va_list arguments) override {
        std::vprintf(format, arguments);
        std::putchar('\n');
        std::fflush(stdout);
    }
};

}  // namespace

EventLineWriter& standardOutputLines() {
    static StandardOutputLines lines;
    return lines;
}

}  // namespace velkaro::output
