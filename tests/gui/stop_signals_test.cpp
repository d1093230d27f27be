// The stop signals in a process of their own, a background job of a session
// on a terminal of the test's (a pty), as a shell with job control runs one:
// the process lets go before it stops by the signal's own default action, is
// stopped once however many stop signals come while it stops (a second
// Ctrl+Z), and holds again once it runs. A SIGCONT that comes while it lets
// go, or a few microseconds after the signal, cancels the stop (it never
// stays stopped); a stop signal after that SIGCONT stops it. A write to a
// terminal that stops background writers goes through without a stop.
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
#include "tests/support/Eventually.h"
#include "tests/support/ProcessSignals.h"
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
    // A background write to the job's terminal: no stop.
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
    StopSignals stops;
    {
        StopSignals::Responses responses(
            stops,
            [] {
                say(s_report, "let go");
                if (s_case.stop == Stop::TwoCtrlZ) {
                    kill(getpid(), SIGTSTP);
                } else {
                    say(s_pipes.letGo[1], "letting go");
                    hear(s_pipes.sent[0]);
                    // The let-go ends once the second stop signal is
                    // pending.
                    if (s_case.stop == Stop::ContinueThenStopAgainDuringTheLetGo)
                        while (!pendingHere(s_case.signal))
                            std::this_thread::sleep_for(1ms);
                }
            },
            [] {
                say(s_report, "held again");
                s_goesOn = true;
            });
        if (stopCase.stop == Stop::BackgroundWrite) {
            say(STDOUT_FILENO, "written");
        } else {
            kill(getpid(), stopCase.signal);
            while (!s_goesOn)
                std::this_thread::sleep_for(1ms);
        }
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
    // The write went through, the job still in the background.
    if (stopCase.stop == Stop::BackgroundWrite) {
        EXPECT_EQ(terminal.written(), "written\r\n");
    }
}

INSTANTIATE_TEST_SUITE_P(
    Jobs, StopSignalsTest,
    ::testing::Values(
        StopCase{"BackgroundWriteGoesThroughATerminalThatStopsThem", Stop::BackgroundWrite, SIGTTOU, "exited 0\n"},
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

// Spins for `gap`: a sleep would wake far later than a few microseconds.
void spin(std::chrono::microseconds gap)
{
    const auto until = std::chrono::steady_clock::now() + gap;
    while (std::chrono::steady_clock::now() < until) {
    }
}

// A job in a process group of its own whose parent (the test) is in another
// group of the session, so that the kernel stops it: with its stop signals
// watched, it says so on `ready` and runs until killed.
[[noreturn]] void runQuietJob(int ready)
{
    setpgid(0, 0);
    for (int number : {SIGTSTP, SIGTTIN, SIGTTOU})
        signal(number, SIG_DFL);
    StopSignals stops;
    StopSignals::Responses responses(stops, [] {}, [] {});
    say(ready, "ready");
    for (;;)
        pause();
}

// SIGCONT 0 to 150 microseconds after a stop signal, hundreds of times: the
// job never stays stopped, however soon the SIGCONT comes (the kernel drops
// a stop signal still pending at SIGCONT, and a stop signal is never taken
// before the stop). After each pair the test waits until no stop signal is
// pending in the job: one still pending would stop it.
TEST(StopSignalsContinuedAtOnce, NeverStaysStopped)
{
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t job = fork();
    ASSERT_GE(job, 0);
    if (job == 0)
        runQuietJob(ready[1]);
    setpgid(job, job);
    close(ready[1]);
    ASSERT_TRUE(hear(ready[0]));
    close(ready[0]);
    // The job can be stopped at all.
    int status = 0;
    kill(job, SIGTSTP);
    ASSERT_EQ(waitpid(job, &status, WUNTRACED), job);
    ASSERT_EQ(statusText(status), "stopped by TSTP");
    kill(job, SIGCONT);

    for (int round = 0; round < 4; ++round) {
        for (int number : {SIGTSTP, SIGTTIN, SIGTTOU}) {
            for (auto gap = 0us; gap <= 150us; gap += 10us) {
                kill(job, number);
                spin(gap);
                kill(job, SIGCONT);
                ASSERT_TRUE(velkarotest::eventually([&] {
                    return !velkarotest::stopSignalPending(job) && velkarotest::processState(job) != 'T';
                }, 5s)) << sigabbrev_np(number) << ", then SIGCONT " << gap.count()
                        << " us later: stayed stopped, state " << velkarotest::processState(job);
            }
        }
    }
    kill(job, SIGKILL);
    waitpid(job, &status, 0);
}

}  // namespace
