// The close deadline: it lets go of the display at once, counts only what the
// close waits on outside the program, and names that in its line.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <unistd.h>
#include <memory>
#include <thread>

#include "gui/OutsideWait.h"
#include "gui/CloseDeadline.h"

namespace {

using namespace std::chrono_literals;

struct DeadlineCase {
    const char* name;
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

TEST_P(CloseDeadlineDeathTest, CountsOnlyWaitsOutsideTheProgramAndSaysWhatDidNotAnswer)
{
    const DeadlineCase& c = GetParam();
    EXPECT_EXIT(
        {
            {
                CloseDeadline deadline("Tester", 300ms);
                // The user-interface thread is held from the start: the
                // let-go runs all the same.
                CloseDeadline::LetGo letGo([] { std::fputs("let go\n", stderr); });
                CloseDeadline::start();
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
}

INSTANTIATE_TEST_SUITE_P(
    Closes, CloseDeadlineDeathTest,
    ::testing::Values(
        DeadlineCase{"DisplayHeld", false, nullptr, false, 1,
                     "^let go\nTester: the display did not answer while closing; ended without it.\n$"},
        DeadlineCase{"SlowWriteThenBusHeld", true, "the session bus", false, 1,
                     "^let go\nwritten\nTester: the session bus did not answer while closing; ended without it.\n$"},
        DeadlineCase{"SlowWriteOnly", true, nullptr, true, 0, "^let go\nwritten\n$"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
