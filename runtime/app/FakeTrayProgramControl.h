#pragma once

#include <vector>

#include "runtime/app/TrayProgramControl.h"

// TrayProgramControl for tests: one running program, or none, and a record
// of the processes asked to end.
class FakeTrayProgramControl : public TrayProgramControl {
public:
    void setRunning(std::optional<int> pid) { running_ = pid; }
    void setTerminateResult(bool result) { terminateResult_ = result; }
    const std::vector<int>& terminated() const { return terminated_; }
    std::vector<std::string> searchedNames;

    std::optional<int> find(const std::string& programName) override
    {
        searchedNames.push_back(programName);
        return running_;
    }
    bool terminate(int pid) override
    {
        terminated_.push_back(pid);
        return terminateResult_;
    }

private:
    std::optional<int> running_;
    bool terminateResult_ = true;
    std::vector<int> terminated_;
};
