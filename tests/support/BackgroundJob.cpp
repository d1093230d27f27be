#include "tests/support/BackgroundJob.h"

#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <fstream>

#include "tests/support/Eventually.h"

namespace velkarotest {

BackgroundJob::BackgroundJob(bool underNohup, std::string idFile) : underNohup_(underNohup), idFile_(std::move(idFile))
{
    // An earlier job's id is no id of this one's.
    std::remove(idFile_.c_str());
    int adopting = 0;
    prctl(PR_GET_CHILD_SUBREAPER, &adopting);
    wasAdopting_ = adopting != 0;
    prctl(PR_SET_CHILD_SUBREAPER, 1);
}

BackgroundJob::~BackgroundJob()
{
    if (programRuns()) {
        kill(program_, SIGKILL);
        waitForProgramExit(std::chrono::seconds(10));
    }
    if (programHandle_ >= 0)
        close(programHandle_);
    prctl(PR_SET_CHILD_SUBREAPER, wasAdopting_ ? 1 : 0);
}

QString BackgroundJob::shell()
{
    // A session of its own, as a terminal's: its process group is the
    // shell's id.
    return QStringLiteral("setsid");
}

QStringList BackgroundJob::shellArguments(const QString& program, const QStringList& arguments) const
{
    // The id file is $0, the program $1; the id is written whole at once.
    const QString script = QStringLiteral("id=$0; program=$1; shift; ") +
                           (underNohup_ ? QStringLiteral("nohup ") : QString()) +
                           QStringLiteral("\"$program\" \"$@\" & echo $! > \"$id.new\"; mv \"$id.new\" \"$id\"; wait");
    return QStringList{QStringLiteral("/bin/sh"), QStringLiteral("-c"), script, QString::fromStdString(idFile_), program} +
           arguments;
}

pid_t BackgroundJob::programId(std::chrono::milliseconds timeout)
{
    eventually(
        [this] {
            pid_t id = 0;
            if (program_ == 0 && std::ifstream(idFile_) >> id && id > 0) {
                program_ = id;
                programHandle_ = static_cast<int>(syscall(SYS_pidfd_open, id, 0));
            }
            return program_ != 0;
        },
        timeout);
    return program_;
}

bool BackgroundJob::programRuns() const
{
    pollfd handle = {programHandle_, POLLIN, 0};
    return programHandle_ >= 0 && poll(&handle, 1, 0) == 0;
}

int BackgroundJob::waitForProgramExit(std::chrono::milliseconds timeout)
{
    if (programHandle_ < 0)
        return -1;
    // The end of any child (the job's shell, say) interrupts the wait with
    // SIGCHLD where the test has a handler for it (Qt's): it goes on for the
    // rest of the time.
    const auto giveUp = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(giveUp - std::chrono::steady_clock::now());
        pollfd handle = {programHandle_, POLLIN, 0};
        const int ready = poll(&handle, 1, static_cast<int>(std::max<long long>(left.count(), 0)));
        if (ready == 1)
            break;
        if (ready == 0 || errno != EINTR)
            return -1;
    }
    int status = 0;
    pid_t ended = 0;
    while ((ended = waitpid(program_, &status, 0)) < 0 && errno == EINTR) {
    }
    if (ended != program_)
        return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace velkarotest
