/*
 * Prefixes each formatted line with the current script time, writes it to the stream and flushes
 * it, so the output keeps the order of the calls.
 */
#include "tools/replay/EventLog.h"

#include <cmath>
#include <cstdarg>
#include <cstring>

namespace replay {

void EventLog::formatTime(double ms, char* buffer, std::size_t size) {
    // Whole values below 1e15 print with no decimals, which keeps them well inside the 64-byte
    // buffer.
    if (std::floor(ms) == ms && std::fabs(ms) < 1e15) {
        std::snprintf(buffer, size, "%.0f", ms);
        return;
    }
    std::snprintf(buffer, size, "%.3f", ms);
    // Drop the trailing zeros of the decimals ("12.500" -> "12.5").
    std::size_t length = std::strlen(buffer);
    while (length > 0 && buffer[length - 1] == '0') buffer[--length] = '\0';
    // A value that rounds to whole thousandths also loses its dot: 0.0004 gives "0.000", then
    // "0.", then "0".
    if (length > 0 && buffer[length - 1] == '.') buffer[--length] = '\0';
}

void EventLog::line(const char* format, ...) {
    va_list arguments;
    va_start(arguments, format);
    writeLine(format, arguments);
    va_end(arguments);
}

void EventLog::writeLine(const char* format, std::va_list arguments) {
    char time[64];
    formatTime(_time, time, sizeof time);
    std::fputs(time, _out);
    std::fputc(' ', _out);
    std::vfprintf(_out, format, arguments);
    std::fputc('\n', _out);
    std::fflush(_out);
}

}  // namespace replay
