// Finds and ends the device maker's own tray program, which holds the device
// and keeps the runtime's modes from working. Backends: the /proc scan
// (ProcTrayProgramControl.h) and a fake for tests.
#pragma once

#include <optional>
#include <string>

class TrayProgramControl {
public:
    virtual ~TrayProgramControl() = default;

    // The process id of the first running process of the user whose program
    // name is exactly `programName`; nothing when none runs.
    virtual std::optional<int> find(const std::string& programName) = 0;
    // Asks the process to end (it is not waited for); false when that failed.
    // A process that has ended already counts as ended.
    virtual bool terminate(int pid) = 0;
};

// The maker's tray program.
inline constexpr const char* kMakerTrayProgram = "OmbrelSysTray.exe";
