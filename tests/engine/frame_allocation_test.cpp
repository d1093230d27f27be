// The engine runs 200 times a second: once a game runs, its frames must not
// touch the heap, nor does writing a log line. Counts every allocation of the
// process while frames run.
#include "EngineTestSupport.h"
#include "tests/support/AllocationCounter.h"

#include <algorithm>

namespace enginetest {
namespace {

using FrameAllocationTest = EngineTest;

TEST_F(FrameAllocationTest, SteadyFramesAllocateNothing)
{
    Game* global = loadOne("global.zvk", "<full_name>Global</full_name><exe_name>globalZVK</exe_name>"
                                         "<binding><name>g</name></binding>");
    wireButtonToKey(global->getBindingByName("g"), tavrinUtils::P1L, TAVRIN_BUTTON_1, "g");
    engine->setGlobalGame(global);
    Game* game = loadOne("game.zvk", "<full_name>Game</full_name><exe_name>game.exe</exe_name>"
                                     "<window_title_match>Level</window_title_match>"
                                     "<joystick_config><controller>P1L</controller></joystick_config>"
                                     "<mouse_pointer><controller>P1R</controller></mouse_pointer>"
                                     "<binding><name>a</name></binding><binding><name>b</name></binding>");
    wireButtonToKey(game->getBindingByName("a"), tavrinUtils::P1R, TAVRIN_BUTTON_1, "a");
    wireButtonToKey(game->getBindingByName("b"), tavrinUtils::P1R, TAVRIN_BUTTON_2, "b");
    // A short title: the once-a-second title poll copies the title out of the
    // window system, which for a long title takes heap memory there.
    showWindow("game.exe", "Level 1");
    tick(0);  // the start and the first title poll
    press(1, TAVRIN_BUTTON_1);
    tick(5);  // a key goes down (the pointer moves too)
    ASSERT_EQ(std::count(io->events.begin(), io->events.end(), "key a 1 0"), 1);

    // The pointer reports a position every frame: room for the test's own
    // record of them, so that only the engine's allocations are counted.
    io->events.reserve(io->events.size() + 1024);
    velkarotest::AllocationCounter allocationCounter;
    allocationCounter.start();
    for (int i = 2; i < 402; ++i)  // two seconds of frames, title polls included
        tick(i * 5.0);
    allocationCounter.stop();
    EXPECT_EQ(allocationCounter.count(), 0);
}

// With the log on, the frames build their lines; writing one takes no heap
// memory, whatever standard output is.
TEST_F(FrameAllocationTest, WritingALogLineAllocatesNothing)
{
    engine->setDebugMode(1);
    const std::string line = "a line long enough that its text needs the heap";
    testing::internal::CaptureStdout();
    VelkaroEngine::DebugLog(line, 1);
    velkarotest::AllocationCounter allocationCounter;
    allocationCounter.start();
    for (int i = 0; i < 100; ++i)
        VelkaroEngine::DebugLog(line, 1);
    allocationCounter.stop();
    const std::string written = testing::internal::GetCapturedStdout();
    EXPECT_EQ(allocationCounter.count(), 0);
    EXPECT_EQ(std::count(written.begin(), written.end(), '\n'), 101);
}

}  // namespace
}  // namespace enginetest
