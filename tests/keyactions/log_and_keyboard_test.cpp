// The actions whose output is a log line or a started program, and the log
// lines of the mouse-button action at debug level 1.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/VelkaroEngine.h"
#include "platform/os/FakeOnScreenKeyboardLauncher.h"
#include "platform/os/OnScreenKeyboard.h"
#include "tests/bindings/BindingTestSupport.h"

namespace bindingtest {
namespace {

// True when every expected line appears in the output, in this order (other
// lines may come between).
::testing::AssertionResult appearInOrder(const std::vector<std::string>& lines, const std::vector<std::string>& expected)
{
    // The search for each expected line starts just past the previous match, so a line expected
    // twice must occur twice: for expected {A, A} and output {A, B}, the second find starts at B
    // and fails.
    auto from = lines.begin();
    for (const std::string& line : expected) {
        from = std::find(from, lines.end(), line);
        if (from == lines.end())
            return ::testing::AssertionFailure() << "missing, or out of order: \"" << line << "\"";
        ++from;
    }
    return ::testing::AssertionSuccess();
}

// Puts the debug-mode call ahead of the frames, so the level is set before the first press.
// withDebugMode(1, f) gives "call setDebugMode 1\n" followed by f.
std::string withDebugMode(int level, const std::string& frames)
{
    return "call setDebugMode " + std::to_string(level) + "\n" + frames;
}

struct LogCase {
    const char* name;
    const char* action;
    const char* scriptBefore;
    int debugMode;
    Spans presses;
    std::vector<std::string> expected;  // lines in this order
    // These lines must not occur anywhere in the output. The default is empty, so cases that only
    // check order can leave the field out.
    std::vector<std::string> absent = {};
};

// Lets gtest show a case by its name rather than by the struct's bytes.
void PrintTo(const LogCase& c, std::ostream* os) { *os << c.name; }

// Each action has a pair of cases that differ only in debug level. The lines seen at one level are
// listed as absent at the other, which pins the threshold: print_mouse_pos logs at 0 but not at
// -1, and the mouse_button lines log at 1 but not at 0.
const LogCase kLogCases[] = {
    // Fractions of the screen, y from the bottom.
    {"PrintMousePosition", "<print_mouse_pos/>", "cursor 960 270\n", 0, {{10, 40}},
     {"PrintMousePosAction  x 0.5  y 0.75"}},
    {"PrintMousePositionNeedsLevelZero", "<print_mouse_pos/>", "cursor 960 270\n", -1, {{10, 40}}, {},
     {"PrintMousePosAction  x 0.5  y 0.75"}},
    {"ButtonWithoutDelay", "<mouse_button><which>right</which><click_pos>0.25 0.5</click_pos></mouse_button>", "", 1,
     {{10, 40}},
     {"MouseButtonAction right::turnOn(): moved mouse to 0.25 0.5", "MouseButtonAction right::turnOn(): on 1",
      "MouseButtonAction right::turnOff(): moved mouse to 0.25 0.5", "MouseButtonAction right::turnOff(): off 1"}},
    {"ButtonWithDelay", "<mouse_button><which>left</which><delay_count>2</delay_count></mouse_button>", "", 1,
     {{10, 40}},
     {"MouseButtonAction left delaying on 1", "MouseButtonAction left delaying on 0",
      "MouseButtonAction leftDone delaying on.", "MouseButtonAction left::turnOff(): off 0",
      "MouseButtonAction left delaying off 1", "MouseButtonAction left delaying off 0"}},
    {"ButtonLinesNeedLevelOne", "<mouse_button><which>left</which><delay_count>2</delay_count></mouse_button>", "", 0,
     {{10, 40}}, {}, {"MouseButtonAction leftDone delaying on.", "MouseButtonAction left::turnOff(): off 0"}},
};

class ActionLogLines : public ::testing::TestWithParam<LogCase> {};

TEST_P(ActionLogLines, AreWrittenAtTheirLevel)
{
    const LogCase& c = GetParam();
    // The cursor script and then the debug level run before the frames, so both are in place by
    // the press at 10.
    const ReplayRun run = replay(gameFile(binding("<button>1</button>", c.action)),
                                 std::string(c.scriptBefore) + withDebugMode(c.debugMode, buttonFrames(c.presses, 100)));
    EXPECT_TRUE(appearInOrder(run.lines, c.expected));
    for (const std::string& line : c.absent)
        EXPECT_EQ(std::count(run.lines.begin(), run.lines.end(), line), 0) << line;
}

// Each test takes its case's name, which gtest accepts only as letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(KeyActions, ActionLogLines, ::testing::ValuesIn(kLogCases),
                         [](const ::testing::TestParamInfo<LogCase>& info) { return std::string(info.param.name); });

TEST(OnScreenKeyboard, StartsOnEachTurnOn)
{
    const ReplayRun run =
        replay(gameFile(binding("<button>1</button>", "<show_on_screen_keyboard/>")), buttonFrames({{10, 40}, {60, 70}}, 100));
    // One line is stamped with the frame time of each press start, at 10 and at 60.
    EXPECT_EQ(linesWith(run.lines, " osk"), (std::vector<std::string>{"10 osk", "60 osk"}));
    EXPECT_TRUE(linesWith(run.lines, "CreateProcess failed.").empty());
}

TEST(OnScreenKeyboard, FailedStartIsWrittenToStandardOutput)
{
    velkaro::os::FakeOnScreenKeyboardLauncher failing;
    failing.setSucceeds(false);
    // The failing launcher is installed in replay's setup hook, which gets the engine before the
    // frames run. The local object is still alive when the count is read after replay returns.
    const ReplayRun run =
        replay(gameFile(binding("<button>1</button>", "<show_on_screen_keyboard/>")), buttonFrames({{10, 40}}, 100),
               [&failing](VelkaroEngine&) { velkaro::os::setOnScreenKeyboardLauncher(&failing); });
    // One press gives one launch attempt and one failure line.
    EXPECT_EQ(failing.launchCount(), 1);
    EXPECT_EQ(linesWith(run.lines, "CreateProcess failed."), (std::vector<std::string>{"CreateProcess failed."}));
}

}  // namespace
}  // namespace bindingtest
