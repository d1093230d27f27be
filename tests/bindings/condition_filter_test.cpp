// The eight condition filters (and the keys that choose them), seen as the key
// events of a binding whose one condition watches P1L button 1. A filter that
// gives a one-frame pulse shows as a press and a release 5 ms apart.
#include "BindingTestSupport.h"

namespace bindingtest {
namespace {

struct FilterCase {
    const char* name;
    const char* conditionKeys;  // children of the button element besides which
    Spans presses;
    int endMs;
    std::vector<std::string> keyLines;
};

void PrintTo(const FilterCase& c, std::ostream* os) { *os << c.name; }

const FilterCase kFilterCases[] = {
    {"Normal", "<filter>normal</filter>", {{10, 40}}, 100, {"10 key a 1 0", "40 key a 0 1"}},
    // Holds at the first frame, so the binding starts on without an on step.
    {"Inverted", "<filter>inverted</filter>", {{10, 40}}, 100, {"10 key a 0 1", "40 key a 1 0", "100 key a 0 1"}},
    // True from just over 500 ms after the press up to and including the
    // release frame.
    {"Hold", "<filter>hold</filter><hold_duration>500</hold_duration>", {{10, 1000}}, 1100,
     {"515 key a 1 0", "1005 key a 0 1"}},
    {"HoldTooShort", "<filter>hold</filter><hold_duration>500</hold_duration>", {{10, 500}}, 600, {}},
    // One pulse per press, just over 500 ms after it.
    {"OnHold", "<filter>on_hold</filter><hold_duration>500</hold_duration>", {{10, 2000}}, 2100,
     {"515 key a 1 0", "520 key a 0 1"}},
    // The second press within the window holds until its release.
    {"DoubleTap", "<filter>double_tap</filter>", {{10, 30}, {210, 260}}, 400, {"210 key a 1 0", "260 key a 0 1"}},
    {"DoubleTapTooSlow", "<filter>double_tap</filter>", {{10, 30}, {310, 360}}, 500, {}},
    {"DoubleTapTime", "<double_tap_time>400</double_tap_time><filter>double_tap</filter>", {{10, 30}, {310, 360}},
     500, {"310 key a 1 0", "360 key a 0 1"}},
    // A window that is no finite number counts as 0: a later press starts anew.
    {"DoubleTapTimeNotANumber", "<double_tap_time>nan</double_tap_time><filter>double_tap</filter>",
     {{10, 30}, {1010, 1060}}, 1200, {}},
    {"OnDoubleTapTimeInfinite", "<double_tap_time>inf</double_tap_time><filter>on_double_tap</filter>",
     {{10, 20}, {1000, 1010}}, 1100, {}},
    // Three presses within the window of the first: no, yes, yes.
    {"OnDoubleTap", "<filter>on_double_tap</filter>", {{10, 20}, {100, 110}, {200, 210}}, 300,
     {"100 key a 1 0", "105 key a 0 1", "200 key a 1 0", "205 key a 0 1"}},
    {"OnRise", "<filter>on_rise</filter>", {{10, 40}}, 100, {"10 key a 1 0", "15 key a 0 1"}},
    {"OnFall", "<filter>on_fall</filter>", {{10, 40}}, 100, {"40 key a 1 0", "45 key a 0 1"}},
    // The keys that choose a filter, and which of them wins.
    {"HoldDurationSelectsHold", "<hold_duration>500</hold_duration>", {{10, 1000}}, 1100,
     {"515 key a 1 0", "1005 key a 0 1"}},
    {"ZeroHoldDurationChangesNothing", "<hold_duration>0</hold_duration>", {{10, 40}}, 100,
     {"10 key a 1 0", "40 key a 0 1"}},
    {"LaterFilterWins", "<hold_duration>500</hold_duration><filter>normal</filter>", {{10, 40}}, 100,
     {"10 key a 1 0", "40 key a 0 1"}},
    {"HoldDurationKeepsOnHold", "<filter>on_hold</filter><hold_duration>200</hold_duration>", {{10, 1000}}, 1100,
     {"215 key a 1 0", "220 key a 0 1"}},
    {"DoubleTapKey", "<double_tap>true</double_tap>", {{10, 30}, {210, 260}}, 400, {"210 key a 1 0", "260 key a 0 1"}},
    {"DoubleTapKeyOtherText", "<double_tap>yes</double_tap>", {{10, 40}}, 100, {"10 key a 1 0", "40 key a 0 1"}},
    // The binding takes an inverted condition's result negated.
    {"InvertedKey", "<inverted>true</inverted>", {{10, 40}}, 100, {"10 key a 0 1", "40 key a 1 0", "100 key a 0 1"}},
    {"InvertedOnFall", "<inverted>true</inverted><filter>on_fall</filter>", {{10, 40}}, 100,
     {"40 key a 0 1", "45 key a 1 0", "100 key a 0 1"}},
};

class ConditionFilter : public ::testing::TestWithParam<FilterCase> {};

TEST_P(ConditionFilter, ShapesTheBindingsEdges)
{
    const FilterCase& c = GetParam();
    const std::string config =
        gameFile(binding(std::string("<button><which>1</which>") + c.conditionKeys + "</button>", "<key>a</key>"));
    const ReplayRun run = replay(config, buttonFrames(c.presses, c.endMs));
    EXPECT_TRUE(run.parseTexts.empty());
    EXPECT_EQ(linesWith(run.lines, " key "), c.keyLines);
}

INSTANTIATE_TEST_SUITE_P(Bindings, ConditionFilter, ::testing::ValuesIn(kFilterCases),
                         [](const ::testing::TestParamInfo<FilterCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace bindingtest
