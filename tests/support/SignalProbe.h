// The probe of signal_state_probe.c for a test: put in the place of a
// program that the code under test starts, and its record read back once it
// ran (waited for with a deadline, never a guessed pause).
#pragma once

#include <signal.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <optional>
#include <sstream>
#include <string>
#include <system_error>
#include <vector>

#include "tests/support/Eventually.h"

namespace velkarotest {

// What the probe found in itself as it started: its masks as /proc shows
// them (bit N-1 for signal N), and its arguments after its name.
struct ProbeRecord {
    std::uint64_t blocked = 0;
    std::uint64_t ignored = 0;
    std::uint64_t caught = 0;
    std::vector<std::string> arguments;
    // The record as written, for a failure's message.
    std::string text;
};

inline std::uint64_t signalBits(std::initializer_list<int> numbers)
{
    std::uint64_t bits = 0;
    for (int number : numbers)
        bits |= std::uint64_t{1} << (number - 1);
    return bits;
}

// Puts the probe at `place` (a program folder's VelkaroEditor, a folder on
// PATH's xdg-open): a hard link, or a copy where none can be made.
inline void placeSignalProbe(const std::filesystem::path& place)
{
    const std::filesystem::path probe = VELKARO_BINARY_DIR "/bin/velkaro_signal_probe";
    std::filesystem::create_directories(place.parent_path());
    std::error_code error;
    std::filesystem::create_hard_link(probe, place, error);
    if (error)
        std::filesystem::copy_file(probe, place);
}

// Where the probe at `place` writes its record.
inline std::filesystem::path probeRecordPath(const std::filesystem::path& place)
{
    return place.string() + ".signals";
}

// The record of the probe at `place` once it has run, before `timeout`;
// none when it did not run by then.
inline std::optional<ProbeRecord> waitForProbeRecord(const std::filesystem::path& place,
                                                     std::chrono::milliseconds timeout)
{
    const std::filesystem::path path = probeRecordPath(place);
    if (!eventually([&path] { return std::filesystem::exists(path); }, timeout))
        return std::nullopt;
    std::ifstream in(path);
    ProbeRecord record;
    for (std::string line; std::getline(in, line);) {
        record.text += line + "\n";
        const auto mask = [&line]() { return std::stoull(line.substr(7), nullptr, 16); };
        if (line.rfind("SigBlk:", 0) == 0)
            record.blocked = mask();
        else if (line.rfind("SigIgn:", 0) == 0)
            record.ignored = mask();
        else if (line.rfind("SigCgt:", 0) == 0)
            record.caught = mask();
        else if (line.size() >= 2 && line.front() == '[' && line.back() == ']')
            record.arguments.push_back(line.substr(1, line.size() - 2));
    }
    return record;
}

}  // namespace velkarotest
