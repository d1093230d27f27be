// The timing every action shares, seen as key events of a key action on P1L
// button 1: delays on and off, repeat, automatic off, lock-out time, on-only
// and off-only, and the strict timer comparisons (a timer due exactly at a
// frame fires on the next one). Frames come every 5 ms; the engine's exit()
// at the end of each run releases whatever is still held.
#include "BindingTestSupport.h"

namespace bindingtest {
namespace {

struct TimingCase {
    const char* name;
    const char* actionKeys;  // children of the key element besides which
    Spans presses;
    int endMs;
    std::vector<std::string> keyLines;
};

void PrintTo(const TimingCase& c, std::ostream* os) { *os << c.name; }

const TimingCase kTimingCases[] = {
    {"Plain", "", {{10, 40}}, 100, {"10 key a 1 0", "40 key a 0 1"}},
    // The on timer is due at 110: it fires on the frame after, at 115.
    {"DelayOn", "<delay_on>100</delay_on>", {{10, 200}}, 300, {"115 key a 1 0", "200 key a 0 1"}},
    // Released before the delayed on step: on and off come on the same frame.
    {"DelayOnReleasedEarly", "<delay_on>100</delay_on>", {{10, 40}}, 300, {"115 key a 1 0", "115 key a 0 1"}},
    {"DelayOff", "<delay_off>50</delay_off>", {{10, 40}}, 200, {"10 key a 1 0", "95 key a 0 1"}},
    // The release of the binding does nothing; the action's own timer ends it.
    {"AutoOff", "<auto_off>500</auto_off>", {{10, 110}}, 700, {"10 key a 1 0", "515 key a 0 1"}},
    // The duration key switches repeat on: on for 50 ms, off for 200 ms, until
    // the binding lets go.
    {"RepeatByDuration",
     "<repeat_on_duration>200</repeat_on_duration>",
     {{10, 600}},
     800,
     {"10 key a 1 0", "65 key a 0 1", "270 key a 1 0", "325 key a 0 1", "530 key a 1 0", "585 key a 0 1",
      "600 key a 0 1"}},
    {"RepeatNeedsExactTrue", "<repeat>True</repeat>", {{10, 300}}, 400, {"10 key a 1 0", "300 key a 0 1"}},
    {"RepeatTrue", "<repeat>true</repeat><repeat_off_duration>100</repeat_off_duration>",
     {{10, 200}}, 300, {"10 key a 1 0", "115 key a 0 1", "170 key a 1 0", "200 key a 0 1"}},
    // Locked out for a second after its on step: the second press is refused
    // and its release swallowed; the off step comes 50 ms after the on step.
    {"DisableTime",
     "<disable_time>1000</disable_time>",
     {{10, 200}, {300, 320}, {1100, 1120}},
     1300,
     {"10 key a 1 0", "65 key a 0 1", "200 key a 0 1", "1100 key a 1 0", "1120 key a 0 1", "1155 key a 0 1"}},
    // Never turned off through its binding; the exit releases it.
    {"OnOnly", "<on_only/>", {{10, 40}}, 100, {"10 key a 1 0", "100 key a 0 1"}},
    {"OffOnly", "<off_only/>", {{10, 40}}, 100, {"40 key a 0 1"}},
    {"DelayOnAndOff", "<delay_on>20</delay_on><delay_off>20</delay_off>", {{10, 100}}, 200,
     {"35 key a 1 0", "125 key a 0 1"}},
    // A time that is no finite number reads as 0: a timer that never comes
    // due would hold the key until the game stops.
    {"NanDelayOn", "<delay_on>nan</delay_on>", {{10, 40}, {100, 130}}, 300,
     {"10 key a 1 0", "40 key a 0 1", "100 key a 1 0", "130 key a 0 1"}},
    {"InfiniteDelayOn", "<delay_on>inf</delay_on>", {{10, 40}, {100, 130}}, 300,
     {"10 key a 1 0", "40 key a 0 1", "100 key a 1 0", "130 key a 0 1"}},
    {"NanDelayOff", "<delay_off>nan</delay_off>", {{10, 40}, {100, 130}}, 300,
     {"10 key a 1 0", "40 key a 0 1", "100 key a 1 0", "130 key a 0 1"}},
    {"NanAutoOff", "<auto_off>nan</auto_off>", {{10, 40}}, 300, {"10 key a 1 0", "40 key a 0 1"}},
    {"NanDisableTime", "<disable_time>nan</disable_time>", {{10, 40}, {100, 130}}, 300,
     {"10 key a 1 0", "40 key a 0 1", "100 key a 1 0", "130 key a 0 1"}},
};

class ActionTiming : public ::testing::TestWithParam<TimingCase> {};

TEST_P(ActionTiming, KeyEventsFollowTheTimers)
{
    const TimingCase& c = GetParam();
    const std::string config =
        gameFile(binding("<button>1</button>", std::string("<key><which>a</which>") + c.actionKeys + "</key>"));
    const ReplayRun run = replay(config, buttonFrames(c.presses, c.endMs));
    EXPECT_TRUE(run.parseTexts.empty());
    EXPECT_EQ(linesWith(run.lines, " key "), c.keyLines);
}

INSTANTIATE_TEST_SUITE_P(Bindings, ActionTiming, ::testing::ValuesIn(kTimingCases),
                         [](const ::testing::TestParamInfo<TimingCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace bindingtest
