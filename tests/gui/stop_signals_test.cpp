// The stop signals in a process of their own, a background job of a session
// on a terminal of the test's (a pty), as a shell with job control runs one:
// the process lets go before it stops by the signal's own default action, is
// stopped once however many stop signals come while it stops (a second
// Ctrl+Z; the SIGTTOU that a write to a terminal set to stop background
// writers raises again at each restart of the write, here from the very
// thread that would take the signal's byte if the stop ran there), and holds
// again once it runs. A SIGCONT that comes while it lets go cancels the stop
// (it lets go, never stops, holds again); a stop signal after that SIGCONT
// stops it.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <ostream>
#include <string>
#include <thread>

#include "gui/StopSignals.h"
#include "tests/support/TostopTerminal.h"

namespace {

using namespace std::chrono_literals;

void say(int descriptor, const std::string& line)
{
    [[maybe_unused]] const ssize_t written = write(descriptor, (line + "\n").data(), line.size() + 1);
}

// Waits for one byte; false at the end of the pipe.
bool hear(int descriptor)
{
    char byte = 0;
    return read(descriptor, &byte, 1) == 1;
}

bool pendingHere(int number)
{
    sigset_t pending;
    sigpending(&pending);
    return sigismember(&pending, number) == 1;
}

std::string statusText(int status)
{
    return TostopTerminal::statusText(status);
}

enum class Stop {
    // A background write to the job's terminal.
    BackgroundWrite,
    // Two SIGTSTP, the second while the first is handled.
    TwoCtrlZ,
    // The signal, then SIGCONT from the session while the job lets go.
    ContinueDuringTheLetGo,
    // Likewise, then the signal again, before the let-go ends.
    ContinueThenStopAgainDuringTheLetGo,
};

struct StopCase {
    const char* name;
    Stop stop;
    int signal;
    const char* transcript;
};

void PrintTo(const StopCase& stopCase, std::ostream* os)
{
    *os << stopCase.name;
}

// Between the job and the session: the job tells when it lets go, the
// session when it has sent what it sends then.
struct LetGoPipes {
    int letGo[2] = {-1, -1};
    int sent[2] = {-1, -1};
};

// The job: it lets go and holds again by saying so.
[[noreturn]] void runJob(const StopCase& stopCase, int report, const LetGoPipes& pipes)
{
    alarm(10);
    for (int number : {SIGTSTP, SIGTTIN, SIGTTOU})
        signal(number, SIG_DFL);
    static int s_report = report;
    static std::atomic<bool> s_goesOn{false};
    static StopCase s_case = stopCase;
    static LetGoPipes s_pipes = pipes;
    {
        StopSignals stops(
            [] {
                say(s_report, "let go");
                if (s_case.stop == Stop::TwoCtrlZ) {
                    kill(getpid(), SIGTSTP);
                } else if (s_case.stop != Stop::BackgroundWrite) {
                    say(s_pipes.letGo[1], "letting go");
                    hear(s_pipes.sent[0]);
                    // The let-go ends once the second stop signal has come
                    // through its handler, which leaves it pending on this
                    // thread.
                    if (s_case.stop == Stop::ContinueThenStopAgainDuringTheLetGo)
                        while (!pendingHere(s_case.signal))
                            std::this_thread::sleep_for(1ms);
                }
            },
            [] {
                say(s_report, "held again");
                s_goesOn = true;
            });
        if (stopCase.stop == Stop::BackgroundWrite)
            say(STDOUT_FILENO, "written");
        else
            kill(getpid(), stopCase.signal);
        while (!s_goesOn)
            std::this_thread::sleep_for(1ms);
        // A second stop would come now.
        std::this_thread::sleep_for(200ms);
    }
    _exit(0);
}

// The session's leader on the terminal: it starts the job in a process group
// of its own (in the background); while the job lets go it continues it (and
// stops it again) where the case says; it brings the job to the front and
// continues it each time it sees it stop, and says how it ended.
[[noreturn]] void runSession(const StopCase& stopCase, int tty, int report)
{
    // Brings the job to the front from the background.
    signal(SIGTTOU, SIG_IGN);
    LetGoPipes pipes;
    if (pipe(pipes.letGo) != 0 || pipe(pipes.sent) != 0)
        _exit(1);
    const pid_t job = fork();
    if (job == 0) {
        setpgid(0, 0);
        dup2(tty, STDOUT_FILENO);
        runJob(stopCase, report, pipes);
    }
    setpgid(job, job);
    if (stopCase.stop == Stop::ContinueDuringTheLetGo || stopCase.stop == Stop::ContinueThenStopAgainDuringTheLetGo) {
        if (hear(pipes.letGo[0])) {
            kill(job, SIGCONT);
            if (stopCase.stop == Stop::ContinueThenStopAgainDuringTheLetGo)
                kill(job, stopCase.signal);
            say(pipes.sent[1], "sent");
        }
    }
    int status = 0;
    for (int round = 0; round < 3; ++round) {
        waitpid(job, &status, WUNTRACED);
        say(report, statusText(status));
        if (!WIFSTOPPED(status))
            break;
        tcsetpgrp(tty, job);
        kill(job, SIGCONT);
    }
    if (WIFSTOPPED(status))
        kill(job, SIGKILL);
    _exit(0);
}

class StopSignalsTest : public ::testing::TestWithParam<StopCase> {};

TEST_P(StopSignalsTest, LetsGoStopsOnceAndHoldsAgain)
{
    TostopTerminal terminal;
    ASSERT_TRUE(terminal.ok());
    const StopCase stopCase = GetParam();
    EXPECT_EQ(terminal.runSession([stopCase](int tty, int report) { runSession(stopCase, tty, report); }),
              stopCase.transcript);
    // The write went through once the job was in front.
    if (stopCase.stop == Stop::BackgroundWrite) {
        EXPECT_EQ(terminal.written(), "written\r\n");
    }
}

INSTANTIATE_TEST_SUITE_P(
    Jobs, StopSignalsTest,
    ::testing::Values(
        StopCase{"BackgroundWriteToATerminalThatStopsThem", Stop::BackgroundWrite, SIGTTOU,
                 "let go\nstopped by TTOU\nheld again\nexited 0\n"},
        StopCase{"SecondCtrlZWhileTheFirstIsHandled", Stop::TwoCtrlZ, SIGTSTP,
                 "let go\nstopped by TSTP\nheld again\nexited 0\n"},
        StopCase{"ContinuedDuringTheLetGoOfATSTP", Stop::ContinueDuringTheLetGo, SIGTSTP,
                 "let go\nheld again\nexited 0\n"},
        StopCase{"ContinuedDuringTheLetGoOfATTIN", Stop::ContinueDuringTheLetGo, SIGTTIN,
                 "let go\nheld again\nexited 0\n"},
        StopCase{"ContinuedDuringTheLetGoOfATTOU", Stop::ContinueDuringTheLetGo, SIGTTOU,
                 "let go\nheld again\nexited 0\n"},
        StopCase{"ContinuedThenStoppedAgainDuringTheLetGoOfATSTP", Stop::ContinueThenStopAgainDuringTheLetGo,
                 SIGTSTP, "let go\nstopped by TSTP\nheld again\nexited 0\n"},
        StopCase{"ContinuedThenStoppedAgainDuringTheLetGoOfATTOU", Stop::ContinueThenStopAgainDuringTheLetGo,
                 SIGTTOU, "let go\nstopped by TTOU\nheld again\nexited 0\n"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
