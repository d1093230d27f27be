// Writing to an output without waiting: a full pipe takes nothing and the
// write returns at once; what is left out goes in whole lines (a line that
// was cut is ended before the next one, the rest of a line left out is left
// out too); the descriptor's own flags stay as they were; a pipe whose reader
// has gone takes nothing; a file is written as it is, at the offset it
// shares with its descriptor.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "platform/os/NonWaitingOutput.h"
#include "tests/os/temp_folder.h"
#include "tests/support/OutputPipe.h"

namespace {

using velkaro::os::NonWaitingOutput;
using velkarotest::OutputPipe;

// The size of the pipes that nobody reads until the test drains them.
constexpr int kPipeBytes = 65536;

struct Step {
    enum Kind { Write, WriteLine, Drain } kind;
    // What is written, or what the drain finds.
    std::string text;
};

struct LineCase {
    const char* name;
    std::vector<Step> steps;
};

TEST(NonWaitingOutputTest, AFullPipeTakesNothingAndWhatIsLeftOutGoesInWholeLines)
{
    const std::string full(kPipeBytes, 'a');
    const LineCase cases[] = {
        {"a line cut by the full pipe is ended before the next one",
         {{Step::Write, full + "a\n"}, {Step::Write, "left out\n"}, {Step::Drain, full}, {Step::Write, "next\n"},
          {Step::Drain, "\nnext\n"}}},
        {"the rest of a line left out is left out too",
         {{Step::Write, full}, {Step::Write, "begun "}, {Step::Drain, full}, {Step::Write, "rest\nnext "},
          {Step::Write, "line\n"}, {Step::Drain, "\nnext line\n"}}},
        {"a whole line left out is only missing",
         {{Step::WriteLine, full.substr(1)}, {Step::WriteLine, "left out"}, {Step::Drain, full.substr(1) + "\n"},
          {Step::WriteLine, "next"}, {Step::Drain, "next\n"}}},
        {"a line left out by its added line end",
         {{Step::Write, full}, {Step::WriteLine, "left out"}, {Step::Drain, full}, {Step::WriteLine, "next"},
          {Step::Drain, "\nnext\n"}}},
    };
    for (const LineCase& c : cases) {
        SCOPED_TRACE(c.name);
        OutputPipe pipe(kPipeBytes);
        NonWaitingOutput output(pipe.fds[1]);
        for (const Step& step : c.steps) {
            if (step.kind == Step::Write)
                output.write(step.text);
            else if (step.kind == Step::WriteLine)
                output.writeLine(step.text);
            else
                EXPECT_EQ(pipe.drain(), step.text);
        }
        // The description the shell shares is as it was.
        EXPECT_EQ(fcntl(pipe.fds[1], F_GETFL) & O_NONBLOCK, 0);
    }
}

TEST(NonWaitingOutputTest, APipeWhoseReaderHasGoneTakesNothing)
{
    // As in the programs, which ignore SIGPIPE: the write fails (EPIPE).
    struct sigaction ignore {};
    struct sigaction before {};
    ignore.sa_handler = SIG_IGN;
    sigaction(SIGPIPE, &ignore, &before);
    OutputPipe pipe(kPipeBytes);
    close(pipe.fds[0]);
    pipe.fds[0] = -1;
    NonWaitingOutput output(pipe.fds[1]);
    output.writeLine("nobody reads this");
    output.write("nor this");
    sigaction(SIGPIPE, &before, nullptr);
}

TEST(NonWaitingOutputTest, AFileIsWrittenAtTheOffsetItSharesWithItsDescriptor)
{
    TempFolder folder;
    const std::string path = (folder.path() / "log.txt").string();
    const int file = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    ASSERT_GE(file, 0);
    ASSERT_EQ(write(file, "first\n", 6), 6);
    {
        NonWaitingOutput output(file);
        output.writeLine("second");
    }
    ASSERT_EQ(write(file, "third\n", 6), 6);
    close(file);
    char text[64] = {};
    const int reading = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_EQ(read(reading, text, sizeof text - 1), 19);
    close(reading);
    EXPECT_STREQ(text, "first\nsecond\nthird\n");
}

}  // namespace
