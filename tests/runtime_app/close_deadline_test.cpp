// The close deadline: it lets go of the display at once, counts only what the
// close waits on outside the program while the process runs (not the time it
// is stopped), and names that in its line. The limit is judged on the time
// the process ran: a close that a busy machine held until the limit is ended
// by the deadline rightly, which the test says.
#include <fcntl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <stdlib.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <termios.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <csignal>
#include <ctime>
#include <functional>
#include <unistd.h>
#include <memory>
#include <new>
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

std::int64_t steadyNanoseconds()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// When the parts of a close in a child process began and ended, on the
// steady clock (the deadline's), in memory the test shares with the child
// and the process that continues it; 0: not yet.
struct CloseTimes {
    std::atomic<std::int64_t> began{0};
    std::atomic<std::int64_t> stopped{0};
    std::atomic<std::int64_t> continued{0};
    std::atomic<std::int64_t> ownWorkBegan{0};
    std::atomic<std::int64_t> ownWorkEnded{0};
    static_assert(std::atomic<std::int64_t>::is_always_lock_free, "shared between processes");
};

// Stops the process; a process of its own continues it after `time`, and
// notes in `continued` when.
void stopFor(std::chrono::milliseconds time, std::atomic<std::int64_t>& continued)
{
    const pid_t stopped = getpid();
    if (fork() == 0) {
        const timespec wait = {static_cast<time_t>(time.count() / 1000), static_cast<long>(time.count() % 1000) * 1000000};
        nanosleep(&wait, nullptr);
        continued = steadyNanoseconds();
        kill(stopped, SIGCONT);
        _exit(0);
    }
    kill(stopped, SIGSTOP);
}

struct CloseOutcome {
    // The exit status, or minus the signal that ended the child.
    int status = -1;
    std::string standardError;
    // The time the deadline counts, as the process's own clock gives it: from
    // the close's start to the child's end (as the test saw it), less the
    // stop and the own work.
    std::chrono::milliseconds ranOutside{0};
};

// Runs `body(times)` in a child process with its standard error in a file,
// and returns how the child ended.
CloseOutcome runClose(const std::function<void(CloseTimes&)>& body)
{
    CloseOutcome outcome;
    void* shared = mmap(nullptr, sizeof(CloseTimes), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    const int output = memfd_create("close-standard-error", MFD_CLOEXEC);
    if (shared == MAP_FAILED || output < 0) {
        ADD_FAILURE() << "no memory shared with the child";
        return outcome;
    }
    auto* times = new (shared) CloseTimes;
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child == 0) {
        // A process group of its own, whose parent (the test) is in another
        // group of the session: were the test's group orphaned (its starter
        // gone), the kernel would end a stopped child with SIGHUP.
        setpgid(0, 0);
        dup2(output, STDERR_FILENO);
        body(*times);
        _exit(0);
    }
    int status = 0;
    while (child > 0 && waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    const std::int64_t ended = steadyNanoseconds();
    outcome.status = WIFEXITED(status) ? WEXITSTATUS(status) : WIFSIGNALED(status) ? -WTERMSIG(status) : -1;
    char buffer[4096];
    ssize_t length = 0;
    while ((length = pread(output, buffer, sizeof buffer, static_cast<off_t>(outcome.standardError.size()))) > 0)
        outcome.standardError.append(buffer, static_cast<size_t>(length));
    // A part that never ended (the deadline ended the process in it) lasted
    // until the child's end.
    const auto upTo = [ended](std::int64_t time) { return time != 0 ? time : ended; };
    std::int64_t ran = ended - times->began;
    if (times->stopped != 0)
        ran -= upTo(times->continued) - times->stopped;
    if (times->ownWorkBegan != 0)
        ran -= upTo(times->ownWorkEnded) - times->ownWorkBegan;
    outcome.ranOutside = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::nanoseconds(ran));
    times->~CloseTimes();
    munmap(shared, sizeof(CloseTimes));
    close(output);
    return outcome;
}

TEST_P(CloseDeadlineDeathTest, CountsOnlyWaitsOutsideTheProgramWhileItRunsAndSaysWhatDidNotAnswer)
{
    const DeadlineCase& c = GetParam();
    constexpr auto kLimit = 300ms;
    const auto began = std::chrono::steady_clock::now();
    const CloseOutcome outcome = runClose([&c](CloseTimes& times) {
        // The user-interface thread is held from the start: the let-go runs
        // all the same. Made before the deadline: a close that ends in time
        // before a busy machine has run the let-go's thread still has it run
        // at the deadline's end (a LetGo that ended first would drop it).
        CloseDeadline::LetGo letGo([] { std::fputs("let go\n", stderr); });
        CloseDeadline deadline("Tester", kLimit);
        times.began = steadyNanoseconds();
        CloseDeadline::start();
        if (c.stopped > 0ms) {
            // Waits on the display a while before and after the stop, far
            // less than the limit.
            std::this_thread::sleep_for(20ms);
            times.stopped = steadyNanoseconds();
            stopFor(c.stopped, times.continued);
            std::this_thread::sleep_for(100ms);
        }
        if (c.ownWork) {
            times.ownWorkBegan = steadyNanoseconds();
            OutsideWait::OwnWork writing;
            std::this_thread::sleep_for(900ms);
            std::fputs("written\n", stderr);
            times.ownWorkEnded = steadyNanoseconds();
        }
        if (!c.closeEnds) {
            std::unique_ptr<OutsideWait> wait;
            if (c.peer != nullptr)
                wait = std::make_unique<OutsideWait>(c.peer);
            std::this_thread::sleep_for(30s);
        }
    });
    // Ended by the deadline, not by the 30 s sleep; a loaded machine's slack.
    EXPECT_LT(std::chrono::steady_clock::now() - began, c.stopped + (c.ownWork ? 900ms : 0ms) + kLimit + 3s);
    // The watch counts a step with a stop in it as at most what it asked,
    // one of its longest steps: a close that ran outside its own work for
    // the limit less that long may have reached the limit. A close meant to
    // end in time that ran that long had the process held by a busy
    // machine: the deadline's end is then right.
    constexpr auto kLongestStep = 100ms;
    if (c.closeEnds && outcome.status == 1 && outcome.ranOutside >= kLimit - kLongestStep) {
        std::printf("the machine held the process: its close ran %lld ms outside its own work and the stop, "
                    "and the deadline rightly ended it\n",
                    static_cast<long long>(outcome.ranOutside.count()));
        EXPECT_THAT(outcome.standardError,
                    ::testing::EndsWith("Tester: the display did not answer while closing; ended without it.\n"));
        return;
    }
    EXPECT_EQ(outcome.status, c.status) << "the close ran " << outcome.ranOutside.count()
                                        << " ms outside its own work and the stop; it said:\n"
                                        << outcome.standardError;
    EXPECT_THAT(outcome.standardError, ::testing::ContainsRegex(c.standardError));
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
