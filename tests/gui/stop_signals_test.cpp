// The stop signals in a process of their own, a background job of a session
// on a terminal of the test's (a pty), as a shell with job control runs one:
// the process lets go before it stops by the signal's own default action, is
// stopped once however many stop signals come while it stops (a second
// Ctrl+Z; the SIGTTOU that a write to a terminal set to stop background
// writers raises again at each restart of the write, here from the very
// thread that would take the signal's byte if the stop ran there), and holds
// again once it runs.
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

std::string statusText(int status)
{
    return TostopTerminal::statusText(status);
}

enum class Stop { BackgroundWrite, TwoCtrlZ };

// The job: it lets go and holds again by saying so; a background write to
// its terminal, or two SIGTSTP (the second while the first is handled).
[[noreturn]] void runJob(Stop stop, int report)
{
    alarm(10);
    signal(SIGTSTP, SIG_DFL);
    signal(SIGTTOU, SIG_DFL);
    static int s_report = report;
    static std::atomic<bool> s_goesOn{false};
    static Stop s_stop = stop;
    {
        StopSignals stops(
            [] {
                say(s_report, "let go");
                if (s_stop == Stop::TwoCtrlZ)
                    kill(getpid(), SIGTSTP);
            },
            [] {
                say(s_report, "held again");
                s_goesOn = true;
            });
        if (stop == Stop::BackgroundWrite)
            say(STDOUT_FILENO, "written");
        else
            kill(getpid(), SIGTSTP);
        while (!s_goesOn)
            std::this_thread::sleep_for(1ms);
        // A second stop would come now.
        std::this_thread::sleep_for(200ms);
    }
    _exit(0);
}

// The session's leader on the terminal: it starts the job in a process group
// of its own (in the background), sees it stop, brings it to the front and
// continues it, and says how it ended.
[[noreturn]] void runSession(Stop stop, int tty, int report)
{
    // Brings the job to the front from the background.
    signal(SIGTTOU, SIG_IGN);
    const pid_t job = fork();
    if (job == 0) {
        setpgid(0, 0);
        dup2(tty, STDOUT_FILENO);
        runJob(stop, report);
    }
    setpgid(job, job);
    int status = 0;
    waitpid(job, &status, WUNTRACED);
    say(report, statusText(status));
    tcsetpgrp(tty, job);
    kill(job, SIGCONT);
    waitpid(job, &status, WUNTRACED);
    say(report, statusText(status));
    if (WIFSTOPPED(status))
        kill(job, SIGKILL);
    _exit(0);
}

struct StopCase {
    const char* name;
    Stop stop;
    const char* transcript;
};

class StopSignalsTest : public ::testing::TestWithParam<StopCase> {};

TEST_P(StopSignalsTest, LetsGoStopsOnceAndHoldsAgain)
{
    TostopTerminal terminal;
    ASSERT_TRUE(terminal.ok());
    const Stop stop = GetParam().stop;
    EXPECT_EQ(terminal.runSession([stop](int tty, int report) { runSession(stop, tty, report); }),
              GetParam().transcript);
    // The write went through once the job was in front.
    if (stop == Stop::BackgroundWrite) {
        EXPECT_EQ(terminal.written(), "written\r\n");
    }
}

INSTANTIATE_TEST_SUITE_P(
    Jobs, StopSignalsTest,
    ::testing::Values(StopCase{"BackgroundWriteToATerminalThatStopsThem", Stop::BackgroundWrite,
                               "let go\nstopped by TTOU\nheld again\nexited 0\n"},
                      StopCase{"SecondCtrlZWhileTheFirstIsHandled", Stop::TwoCtrlZ,
                               "let go\nstopped by TSTP\nheld again\nexited 0\n"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
