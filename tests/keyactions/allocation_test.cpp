// The per-frame steps of the key, mouse-button, wheel and type-string actions
// must not touch the heap once a game runs: while buttons click at a position
// with delays, the wheel repeats and texts are typed again and again. Replaces
// the global operator new to count allocations, so it runs in a program of its
// own.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <new>

#include "engine/core/VelkaroEngine.h"
#include "platform/tavrin/FrameScriptParser.h"
#include "platform/tavrin/FrameScriptPlayer.h"
#include "tests/bindings/BindingTestSupport.h"
#include "tools/replay/EventLog.h"
#include "tools/replay/ReplayHost.h"

namespace {

std::atomic<bool> g_counting{false};
std::atomic<long> g_allocations{0};

void* allocate(std::size_t size)
{
    if (g_counting.load(std::memory_order_relaxed))
        g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* memory = std::malloc(size == 0 ? 1 : size))
        return memory;
    throw std::bad_alloc();
}

}  // namespace

void* operator new(std::size_t size) { return allocate(size); }
void* operator new[](std::size_t size) { return allocate(size); }
void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete[](void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }
void operator delete[](void* memory, std::size_t) noexcept { std::free(memory); }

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
    const tavrin::ParsedFrameScript warmUp = tavrin::parseFrameScript("window game.exe Game\n" + stepFrames(steps, 1000));
    const tavrin::ParsedFrameScript steady = tavrin::parseFrameScript(stepFrames(steps, 1000));
    ASSERT_TRUE(warmUp.ok());
    ASSERT_TRUE(steady.ok());
    std::vector<tavrin::FrameScriptCommand> steadyFrames = steady.commands;
    for (tavrin::FrameScriptCommand& command : steadyFrames)
        std::get<tavrin::FrameCommand>(command.action).ms += 1005;

    std::FILE* sink = std::fopen("/dev/null", "w");
    ASSERT_NE(sink, nullptr);
    {
        replay::EventLog log(sink);
        replay::ReplayHost host(log);
        tavrin::FrameScriptPlayer player(host);
        ASSERT_TRUE(host.loadConfiguration(path).empty());
        VelkaroEngine::_debug_mode = -1;
        player.play(warmUp.commands);

        g_allocations = 0;
        g_counting = true;
        player.play(steadyFrames);
        g_counting = false;
        EXPECT_EQ(g_allocations.load(), 0);
        host.exitEngine();
    }
    std::fclose(sink);
}

}  // namespace
}  // namespace bindingtest
