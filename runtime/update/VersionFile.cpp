/*
 * Keeps the bytes up to the first newline and strips trailing whitespace. It then splits at the
 * first ';', so any later ';' stays in the installer text.
 */
#include "runtime/update/VersionFile.h"

VersionFileLine parseVersionFile(std::string_view contents)
{
    // With no newline, find returns npos and substr keeps all of the contents.
    std::string_view line = contents.substr(0, contents.find('\n'));
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\t'))
        line.remove_suffix(1);

    VersionFileLine result;
    const size_t semicolon = line.find(';');
    if (semicolon == std::string_view::npos) {
        result.version = std::string(line);
    } else {
        result.version = std::string(line.substr(0, semicolon));
        result.installer = std::string(line.substr(semicolon + 1));
    }
    return result;
}
