// Once a game runs, its frames must not touch the heap: grids held, moved
// across cells, released (keys, clicks, cell actions, a text typed) and the
// binding-state and distance conditions tested every frame. Replaces the
// global operator new to count allocations, so it runs in a program of its
// own.
#include <gtest/gtest.h>

#include <cstdio>

#include "GridScene.h"
#include "platform/tavrin/FrameScriptParser.h"
#include "tests/support/AllocationCounter.h"

namespace gridtest {
namespace {

std::string binding(const char* name, unsigned mask, const std::string& action)
{
    const char* button = mask == 0x20 ? "1" : mask == 0x40 ? "2" : "3";
    return std::string("<binding><name>") + name + "</name><conditions><button>" + button +
           "</button></conditions><actions>" + action + "</actions></binding>";
}

// Each grid on its own button, so they take turns: press on one button for
// 60 ms while the pointer sweeps across the cells, release, rest.
std::string cycle(int startMs, unsigned mask)
{
    std::string script;
    const double sweep[] = {0.1, 0.4, 0.7, 0.95, 0.6, 0.2};
    for (int i = 0; i < 40; ++i) {
        const int ms = startMs + i * 5;
        const bool down = i >= 2 && i < 14;
        const double x = sweep[(i / 2) % 6];
        script += "frame " + std::to_string(ms) + " P1L buttons=" + std::to_string(down ? mask : 0u) +
                  " pos=0," + std::to_string(100 + (i % 7) * 40) + ",-300 P1R pos=" + std::to_string((i % 5) * 50) +
                  ",0,-300 " + aimAt(x, 0.3 + (i % 3) * 0.2) + "\n";
    }
    return script;
}

TEST(GridFrameAllocation, SteadyFramesAllocateNothing)
{
    const std::string body =
        "<mouse_pointer><absolute>false</absolute></mouse_pointer>" +
        binding("click", 0x20,
                "<click_grid><num_cols>3</num_cols><num_rows>2</num_rows><mouse_button>left</mouse_button>"
                "<click_pos_list><pos>0.1 0.9</pos><pos>0.5 0.9</pos><pos>0.9 0.9</pos><pos>0.1 0.1</pos>"
                "<pos>0.5 0.1</pos><pos>0.9 0.1</pos><change_aspect_mode>scale_uniform</change_aspect_mode>"
                "</click_pos_list></click_grid>") +
        binding("keys", 0x40,
                "<key_grid><num_cols>3</num_cols><num_rows>2</num_rows><key_list><key>a</key><key>b</key>"
                "<key>left_shift</key><key>d</key><key></key><key>f</key></key_list></key_grid>") +
        binding("actions", 0x08,
                "<action_grid><num_cols>2</num_cols><num_rows>1</num_rows><interval>5</interval>"
                "<delay_string>5</delay_string><action_list><type_string>go</type_string><key>x</key>"
                "</action_list></action_grid>") +
        "<binding><conditions><binding_check><name>keys</name></binding_check></conditions>"
        "<actions><key>w</key></actions></binding>"
        "<binding><conditions><mouse_enabled/></conditions><actions><key>x</key></actions></binding>"
        "<binding><conditions><distance_to_base><axis>y</axis><distance>200</distance></distance_to_base>"
        "</conditions><actions><key>y</key></actions></binding>"
        "<binding><conditions><distance_between_controllers>150</distance_between_controllers></conditions>"
        "<actions><key>z</key></actions></binding>";

    std::FILE* sink = std::fopen("/dev/null", "w");
    ASSERT_NE(sink, nullptr);
    {
        GridScene scene(body, sink);
        ASSERT_TRUE(scene.errors().empty());
        // Each round uses every grid once; the first one warms up. The fake
        // mouse settings record the pointer's switching (the real backends
        // keep nothing), so their record is emptied before each round.
        auto round = [](int start) {
            return tavrin::parseFrameScript(cycle(start, 0x20) + cycle(start + 200, 0x40) + cycle(start + 400, 0x08));
        };
        const tavrin::ParsedFrameScript warmUp = round(0);
        ASSERT_TRUE(warmUp.ok());
        scene.playCommands(warmUp.commands);
        for (int start = 600; start < 2400; start += 600) {
            const tavrin::ParsedFrameScript steady = round(start);
            ASSERT_TRUE(steady.ok());
            scene.mouseSettings().clearCalls();
            velkarotest::AllocationCounter allocationCounter;
            allocationCounter.start();
            scene.playCommands(steady.commands);
            allocationCounter.stop();
            EXPECT_EQ(allocationCounter.count(), 0) << "round from " << start << " ms";
        }
    }
    std::fclose(sink);
}

}  // namespace
}  // namespace gridtest
