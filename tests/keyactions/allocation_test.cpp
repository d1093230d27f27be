// The per-frame steps of the key, mouse-button, wheel and type-string actions
// must not touch the heap once a game runs: while buttons click at a position
// with delays, the wheel repeats and texts are typed again and again. Replaces
// the global operator new to count allocations, so it runs in a program of its
// own.
#include <gtest/gtest.h>

#include "tests/bindings/BindingTestSupport.h"
#include "tests/support/SteadyFrameAllocations.h"

namespace bindingtest {
namespace {

TEST(KeyActionFrameAllocation, SteadyFramesAllocateNothing)
{
    const std::string body =
        binding("<button>1</button>", "<key>a</key><mouse_wheel><direction>down</direction><repeat>true</repeat>"
                                      "</mouse_wheel>") +
        binding("<button>1</button>", "<mouse_button><which>left</which><click_pos>0.5 0.5</click_pos>"
                                      "<delay_count>3</delay_count></mouse_button>") +
        binding("<button>2</button>", "<mouse_button><which>right</which><delay_count>4</delay_count></mouse_button>") +
        binding("<button>3</button>", "<type_string><chat_key>enter</chat_key><string>Hello there!</string>"
                                      "<delay_on>15</delay_on></type_string>") +
        binding("<button>4</button>", "<print_mouse_pos/><key><which>left_shift</which><auto_off>30</auto_off></key>");
    TempFolder folder;
    const std::string path = folder.write("game.zvk", gameFile(body));

    // Warm-up: the game starts and everything runs once; then the same again
    // while counting.
    const Steps steps = {{10, 0x78}, {20, 0}, {400, 0x78}, {405, 0x40}, {600, 0}, {700, 0x78}};
    EXPECT_EQ(velkarotest::steadyFrameAllocations(path, "window game.exe Game\n" + stepFrames(steps, 1000),
                                                  stepFrames(steps, 1000), 1005),
              0);
}

}  // namespace
}  // namespace bindingtest
