// A program started the way a shell starts a background job: `nohup PROGRAM
// &` typed in a terminal, or a script that runs `PROGRAM &`. A shell that is
// not interactive starts its background jobs with SIGINT and SIGQUIT
// ignored, and nohup ignores SIGHUP. The shell runs in a session and process
// group of its own, as a terminal's job does; the test sends the group what a
// terminal sends it (Ctrl+C, Ctrl+\, a hang-up), and the shell ends with it.
// Its program then becomes the test's own child (while the job lives, the
// test adopts the children of its children that lose their parent), so the
// test sees how it ends.
#pragma once

#include <sys/types.h>

#include <QString>
#include <QStringList>
#include <chrono>
#include <string>

namespace velkarotest {

class BackgroundJob {
public:
    // `idFile` is where the shell writes the program's process id.
    BackgroundJob(bool underNohup, std::string idFile);
    ~BackgroundJob();
    BackgroundJob(const BackgroundJob&) = delete;
    BackgroundJob& operator=(const BackgroundJob&) = delete;

    // What to start (as a QProcess does): the shell, which starts `program`
    // with `arguments` as its background job and waits for it. The shell's
    // id is its process group's.
    static QString shell();
    QStringList shellArguments(const QString& program, const QStringList& arguments) const;

    // The program's id once the shell has written it; 0 when it has not
    // within `timeout`.
    pid_t programId(std::chrono::milliseconds timeout);
    // Whether the program (its id known) still runs.
    bool programRuns() const;
    // Waits until the program has ended, once its shell has gone: its exit
    // status, -1 when it ended by a signal or did not end in time.
    int waitForProgramExit(std::chrono::milliseconds timeout);

private:
    const bool underNohup_;
    const std::string idFile_;
    bool wasAdopting_ = false;
    pid_t program_ = 0;
    // Refers to the program whatever ids the system hands out later.
    int programHandle_ = -1;
};

}  // namespace velkarotest
