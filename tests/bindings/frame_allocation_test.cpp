// The binding step runs 200 times a second: once a game runs, its frames must
// not touch the heap, also while actions repeat, wait out delays, lock
// themselves out and are blocked by start_disabled and exclusive bindings.
// Replaces the global operator new to count allocations, so it runs in a
// program of its own.
#include <gtest/gtest.h>

#include "BindingTestSupport.h"
#include "tests/support/SteadyFrameAllocations.h"

namespace bindingtest {
namespace {

TEST(BindingFrameAllocation, SteadyFramesAllocateNothing)
{
    const std::string body =
        binding("<button>1</button>", "<key>a</key>") +
        binding("<button>1</button>", "<key><which>r</which><repeat>true</repeat><disable_time>20</disable_time></key>") +
        binding("<button>1</button>", "<key><which>d</which><delay_on>30</delay_on><delay_off>30</delay_off></key>") +
        binding("<button>2</button>", "<key><which>s</which></key>", "<start_disabled>true</start_disabled>") +
        binding("<button><which>3</which><filter>hold</filter><exclusive_hold>true</exclusive_hold></button>",
                "<key>h</key>") +
        binding("<button>3</button>", "<key>p</key>") +
        binding("<button><which>4</which><filter>on_hold</filter></button>", "<key>o</key>");
    TempFolder folder;
    const std::string path = folder.write("game.zvk", gameFile(body));

    // Warm-up: the game starts and every button goes down once; then the
    // buttons are pressed and released again and again while counting.
    EXPECT_EQ(velkarotest::steadyFrameAllocations(
                  path, "window game.exe Game\n" + stepFrames({{10, 0x78}, {400, 0}, {500, 0x78}}, 1000),
                  stepFrames({{0, 0x78}, {600, 0}, {900, 0x78}, {1500, 0}, {1700, 0x78}}, 3000), 1005),
              0);
}

}  // namespace
}  // namespace bindingtest
