#pragma once

#include <string>

#include "runtime/app/TrayProgramControl.h"

// TrayProgramControl over /proc: only the processes of the user running the
// program are looked at; a process's program name is its first argument cut
// after the last "/" or "\" (Windows programs run through Wine show their
// Windows path there). Ending a process sends it SIGTERM.
class ProcTrayProgramControl : public TrayProgramControl {
public:
    // `procRoot` replaces /proc (tests).
    explicit ProcTrayProgramControl(std::string procRoot = "/proc") : procRoot_(std::move(procRoot)) {}

    std::optional<int> find(const std::string& programName) override;
    bool terminate(int pid) override;

private:
    std::string procRoot_;
};
