// The close deadline: it lets go of the display at once, counts only what the
// close waits on outside the program while the process runs (not the time it
// is stopped), and names that in its line.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <termios.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <csignal>
#include <ctime>
#include <unistd.h>
#include <memory>
#include <string>
#include <thread>

#include "gui/OutsideWait.h"
#include "gui/CloseDeadline.h"
#include "tests/support/TostopTerminal.h"

namespace {

using namespace std::chrono_literals;

struct DeadlineCase {
    const char* name;
    // How long the process is stopped right after the close begins (as by
    // SIGSTOP, which it cannot catch), longer than the limit; 0: never.
    std::chrono::milliseconds stopped;
    // The program's own work at the start of the close, longer than the
    // limit.
    bool ownWork;
    // What the close then waits on: a peer named by a scope, the display
    // (none named), or nothing (the close ends in time).
    const char* peer;
    bool closeEnds;
    int status;
    const char* standardError;
};

class CloseDeadlineDeathTest : public ::testing::TestWithParam<DeadlineCase> {};

// Stops the process; a process of its own continues it after `time`.
void stopFor(std::chrono::milliseconds time)
{
    const pid_t stopped = getpid();
    if (fork() == 0) {
        const timespec wait = {static_cast<time_t>(time.count() / 1000), static_cast<long>(time.count() % 1000) * 1000000};
        nanosleep(&wait, nullptr);
        kill(stopped, SIGCONT);
        _exit(0);
    }
    kill(stopped, SIGSTOP);
}

TEST_P(CloseDeadlineDeathTest, CountsOnlyWaitsOutsideTheProgramWhileItRunsAndSaysWhatDidNotAnswer)
{
    const DeadlineCase& c = GetParam();
    constexpr auto kLimit = 300ms;
    const auto began = std::chrono::steady_clock::now();
    EXPECT_EXIT(
        {
            {
                CloseDeadline deadline("Tester", kLimit);
                // The user-interface thread is held from the start: the
                // let-go runs all the same.
                CloseDeadline::LetGo letGo([] { std::fputs("let go\n", stderr); });
                CloseDeadline::start();
                if (c.stopped > 0ms) {
                    // Waits on the display a while before and after the
                    // stop, far less than the limit.
                    std::this_thread::sleep_for(20ms);
                    stopFor(c.stopped);
                    std::this_thread::sleep_for(100ms);
                }
                if (c.ownWork) {
                    OutsideWait::OwnWork writing;
                    std::this_thread::sleep_for(900ms);
                    std::fputs("written\n", stderr);
                }
                if (!c.closeEnds) {
                    std::unique_ptr<OutsideWait> wait;
                    if (c.peer != nullptr)
                        wait = std::make_unique<OutsideWait>(c.peer);
                    std::this_thread::sleep_for(30s);
                }
            }
            _exit(0);
        },
        ::testing::ExitedWithCode(c.status), c.standardError);
    // Ended by the deadline, not by the 30 s sleep; a loaded machine's slack.
    EXPECT_LT(std::chrono::steady_clock::now() - began, c.stopped + (c.ownWork ? 900ms : 0ms) + kLimit + 3s);
}

INSTANTIATE_TEST_SUITE_P(
    Closes, CloseDeadlineDeathTest,
    ::testing::Values(
        DeadlineCase{"DisplayHeld", 0ms, false, nullptr, false, 1,
                     "^let go\nTester: the display did not answer while closing; ended without it.\n$"},
        DeadlineCase{"SlowWriteThenBusHeld", 0ms, true, "the session bus", false, 1,
                     "^let go\nwritten\nTester: the session bus did not answer while closing; ended without it.\n$"},
        DeadlineCase{"SlowWriteOnly", 0ms, true, nullptr, true, 0, "^let go\nwritten\n$"},
        // The stop's time is not the close's.
        DeadlineCase{"StoppedOnly", 600ms, false, nullptr, true, 0, "^let go\n$"},
        DeadlineCase{"StoppedThenDisplayHeld", 600ms, false, nullptr, false, 1,
                     "^let go\nTester: the display did not answer while closing; ended without it.\n$"}),
    [](const auto& info) { return std::string(info.param.name); });

// A background job of the session on a terminal that stops background
// writers (stty tostop), its standard error that terminal: its close is held
// by the display. Says on `report` how the job ended ("exited N", or
// "stopped by TTOU", after which it is killed).
[[noreturn]] void runBackgroundCloseOn(int tty, int report)
{
    const pid_t job = fork();
    if (job == 0) {
        setpgid(0, 0);
        signal(SIGTTOU, SIG_DFL);
        dup2(tty, STDERR_FILENO);
        {
            CloseDeadline deadline("Tester", 300ms);
            CloseDeadline::start();
            std::this_thread::sleep_for(30s);
        }
        _exit(0);
    }
    setpgid(job, job);
    int status = 0;
    waitpid(job, &status, WUNTRACED);
    const std::string said = TostopTerminal::statusText(status);
    [[maybe_unused]] const ssize_t written = write(report, said.data(), said.size());
    if (WIFSTOPPED(status))
        kill(job, SIGKILL);
    _exit(0);
}

// The deadline's line goes into the terminal, and the process ends in time.
TEST(CloseDeadlineInABackgroundJob, WritesItsLineIntoATerminalThatStopsBackgroundWriters)
{
    TostopTerminal terminal;
    ASSERT_TRUE(terminal.ok());
    EXPECT_EQ(terminal.runSession(runBackgroundCloseOn), "exited 1");
    EXPECT_EQ(terminal.written(), "Tester: the display did not answer while closing; ended without it.\r\n");
}

}  // namespace
