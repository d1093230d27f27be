// Key, mouse-button and wheel actions on P1L button 1 (mask 0x20), seen as the
// events velkaro-replay prints; frames come every 5 ms and the run ends with
// the engine's exit(). Includes the shared timing of every action (delays,
// repeat, automatic off) on these classes.
#include "tests/bindings/BindingTestSupport.h"

namespace bindingtest {
namespace {

struct OutputCase {
    const char* name;
    const char* action;        // the action element
    const char* scriptBefore;  // script lines before the frames
    Spans presses;
    int endMs;
    std::vector<std::string> events;  // click, wheel, key and abs lines in order
    std::vector<std::string> parseTexts = {};
};

void PrintTo(const OutputCase& c, std::ostream* os) { *os << c.name; }

// A cursor at 100 200 on the 1920x1080 screen, as fractions with y from the
// bottom.
constexpr const char* kCursorLine = "cursor 100 200\n";
constexpr const char* kCursorBack = "abs 0.0521 0.8148";

const OutputCase kOutputCases[] = {
    {"KeyHeldWhileBindingIsOn", "<key>a</key>", "", {{10, 40}}, 100, {"10 key a 1 0", "40 key a 0 1"}},
    {"KeyWithoutNameSendsNothing", "<key><which></which><delay_on>10</delay_on></key>", "", {{10, 40}}, 100, {}},
    {"LeftButton", "<mouse_button>left</mouse_button>", "", {{10, 40}}, 100, {"10 click 1 0", "40 click 0 1"}},
    {"ExtraButtonTwoIsCodeFive", "<mouse_button><which>xbutton2</which></mouse_button>", "", {{10, 40}}, 100,
     {"10 click 5 0", "40 click 0 5"}},
    {"ButtonNeverNamedClicksNothing", "<mouse_button><delay_count>1</delay_count></mouse_button>", "", {{10, 40}},
     100, {}},
    // The cursor goes to the centre, the press comes when the countdown has
    // run (the action's step on the on frame counts the first frame); on
    // release the cursor goes there again, the button comes up at once and
    // the cursor returns to where it was.
    {"ClickPositionWithDelay", "<mouse_button><which>left</which><click_pos>0.5 0.5</click_pos>"
                               "<delay_count>2</delay_count></mouse_button>",
     kCursorLine, {{10, 100}}, 200,
     {"10 abs 0.5000 0.5000", "15 click 1 0", "100 abs 0.5000 0.5000", "100 click 0 1",
      std::string("105 ") + kCursorBack}},
    {"ClickPositionWithoutDelay", "<mouse_button><which>right</which><click_pos>0.25 0.75</click_pos></mouse_button>",
     kCursorLine, {{10, 40}}, 100,
     {"10 abs 0.2500 0.7500", "10 click 2 0", "40 abs 0.2500 0.7500", "40 click 0 2",
      std::string("40 ") + kCursorBack}},
    // Released before the delayed press: a click, and the button never goes
    // down afterwards.
    {"ReleasedBeforeDelayedPressStillClicks", "<mouse_button><which>left</which><delay_count>3</delay_count></mouse_button>",
     "", {{10, 15}}, 100, {"15 click 1 0", "15 click 0 1"}},
    // The exit stops the game while the cursor's return is still counting
    // down: the cursor returns at once.
    {"ExitReturnsTheCursorAtOnce", "<mouse_button><which>left</which><click_pos>0.25 0.75</click_pos>"
                                   "<delay_count>20</delay_count></mouse_button>",
     kCursorLine, {{10, 40}}, 60,
     {"10 abs 0.2500 0.7500", "40 abs 0.2500 0.7500", "40 click 1 0", "40 click 0 1",
      std::string("60 ") + kCursorBack}},
    // The exit releases a button that is still down.
    {"ExitReleasesAHeldButton", "<mouse_button>middle</mouse_button>", "", {{10, 1000}}, 50,
     {"10 click 3 0", "50 click 0 3"}},
    // delay_on 50 from 10: due at 60, served on the frame after.
    {"ButtonDelayedOn", "<mouse_button><which>middle</which><delay_on>50</delay_on></mouse_button>", "", {{10, 100}},
     200, {"65 click 3 0", "100 click 0 3"}},
    // auto_off 100 from 10: the binding's release changes nothing.
    {"ButtonAutoOff", "<mouse_button><which>right</which><auto_off>100</auto_off></mouse_button>", "", {{10, 40}},
     200, {"10 click 2 0", "115 click 0 2"}},
    {"ButtonRepeats", "<mouse_button><which>left</which><repeat>true</repeat></mouse_button>", "", {{10, 130}}, 200,
     {"10 click 1 0", "65 click 0 1", "120 click 1 0", "130 click 0 1"}},
    {"WheelUp", "<mouse_wheel>up</mouse_wheel>", "", {{10, 40}}, 100, {"10 wheel 1"}},
    {"WheelDown", "<mouse_wheel><direction>down</direction></mouse_wheel>", "", {{10, 40}, {60, 70}}, 100,
     {"10 wheel -1", "60 wheel -1"}},
    {"WheelWithUnknownDirectionScrollsUp", "<mouse_wheel>sideways</mouse_wheel>", "", {{10, 40}}, 100, {"10 wheel 1"},
     {"ERROR: unknown mouse wheel direction \"sideways\"\n"}},
    {"WheelNeverNamedScrollsNothing", "<mouse_wheel><delay_on>5</delay_on></mouse_wheel>", "", {{10, 40}}, 100, {}},
    // One notch per repeat cycle while the binding holds.
    {"WheelRepeats", "<mouse_wheel><direction>down</direction><repeat_on_duration>20</repeat_on_duration>"
                     "<repeat_off_duration>20</repeat_off_duration></mouse_wheel>",
     "", {{10, 100}}, 200, {"10 wheel -1", "60 wheel -1"}},
};

class ButtonAndWheel : public ::testing::TestWithParam<OutputCase> {};

TEST_P(ButtonAndWheel, EventsFollowTheBinding)
{
    const OutputCase& c = GetParam();
    const std::string config = gameFile(binding("<button>1</button>", c.action));
    const ReplayRun run = replay(config, std::string(c.scriptBefore) + buttonFrames(c.presses, c.endMs));
    EXPECT_EQ(run.parseTexts, c.parseTexts);

    std::vector<std::string> events;
    for (const std::string& line : run.lines) {
        for (const char* word : {" click ", " wheel ", " key ", " abs "}) {
            if (line.find(word) != std::string::npos) {
                events.push_back(line);
                break;
            }
        }
    }
    EXPECT_EQ(events, c.events);
}

INSTANTIATE_TEST_SUITE_P(KeyActions, ButtonAndWheel, ::testing::ValuesIn(kOutputCases),
                         [](const ::testing::TestParamInfo<OutputCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace bindingtest
