// What the kernel says of another process's signals, from /proc: whether a
// stop signal is pending in it (for the process or any of its threads), and
// which signals each of its threads blocks. For tests that must know a stop
// signal has been dealt with, without guessing how soon that happens.
#pragma once

#include <signal.h>
#include <sys/types.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace velkarotest {

// The bit of a signal in the masks of /proc/PID/status.
inline std::uint64_t signalBit(int number)
{
    return std::uint64_t{1} << (number - 1);
}

// The masks named `field` ("SigPnd", "ShdPnd", "SigBlk") of each thread of
// `pid`; none when it has ended.
inline std::vector<std::uint64_t> threadSignalMasks(pid_t pid, const std::string& field)
{
    std::vector<std::uint64_t> masks;
    std::error_code error;
    const std::filesystem::path tasks = "/proc/" + std::to_string(pid) + "/task";
    for (const auto& task : std::filesystem::directory_iterator(tasks, error)) {
        std::ifstream status(task.path() / "status");
        for (std::string line; std::getline(status, line);) {
            if (line.rfind(field + ":", 0) == 0) {
                masks.push_back(std::stoull(line.substr(field.size() + 1), nullptr, 16));
                break;
            }
        }
    }
    return masks;
}

inline constexpr int kStopSignalNumbers[] = {SIGTSTP, SIGTTIN, SIGTTOU};

inline std::uint64_t stopSignalBits()
{
    std::uint64_t bits = 0;
    for (int number : kStopSignalNumbers)
        bits |= signalBit(number);
    return bits;
}

// A stop signal waits in `pid`, for the whole process or one of its threads.
inline bool stopSignalPending(pid_t pid)
{
    for (const char* field : {"SigPnd", "ShdPnd"}) {
        for (std::uint64_t mask : threadSignalMasks(pid, field)) {
            if ((mask & stopSignalBits()) != 0)
                return true;
        }
    }
    return false;
}

// The state letter of /proc/PID/stat ('T': stopped); 0 when unreadable.
inline char processState(pid_t pid)
{
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    const std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    const std::size_t end = text.rfind(')');
    return end != std::string::npos && end + 2 < text.size() ? text[end + 2] : 0;
}

}  // namespace velkarotest
