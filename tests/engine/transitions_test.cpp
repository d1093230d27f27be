// What a running game holds when it is taken out of play, changes hands or
// stops seeing frames, and what comes back afterwards: frame scripts played
// the way velkaro-replay plays them, key and active-game lines out.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "tests/controlactions/ActionScene.h"

namespace actiontest {
namespace {

constexpr unsigned kBumper = 0x80;
constexpr unsigned kJoystickButton = 0x100;

// Game 0, the global game: g on button 4; h while button 3 is held, holding
// that button exclusively; the bumper switches the active game's bindings
// off (disable_active_game).
const std::string kGlobal = game(
    onButton("4", "<key>g</key>") +
        "<binding><conditions><button><which>3</which><filter>hold</filter><hold_duration>1</hold_duration>"
        "<exclusive_hold>true</exclusive_hold></button></conditions><actions><key>h</key></actions></binding>" +
        onButton("bumper", "<disable_active_game/>"),
    "Everywhere", "globalZVK");

// Game 1, the game in front: t on button 1; u on button 3 (it yields to the
// global game's hold); d 100 ms after button 2 is pressed; o until 100 ms
// after the joystick button is let go.
const std::string kTest = game(onButton("1", "<key>t</key>") + onButton("3", "<key>u</key>") +
                               onButton("2", "<key><which>d</which><delay_on>100</delay_on></key>") +
                               onButton("joystick", "<key><which>o</which><delay_off>100</delay_off></key>"));

// Game 2 switches the global game off; game 3 asks for a newer schema.
const std::string kSolo = game("<global_zvk_disabled>true</global_zvk_disabled>", "Solo", "solo.exe");
const std::string kFuture =
    game("<required_schema_version>1.3</required_schema_version>" + onButton("1", "<key>f</key>"), "Future",
         "future.exe");

struct TransitionCase {
    const char* name;
    std::string script;
    // Key and active-game lines; the game in front, Test, is active from the
    // first frame.
    std::vector<std::string> expected;
};

void PrintTo(const TransitionCase& c, std::ostream* os) { *os << c.name; }

class Transitions : public testing::TestWithParam<TransitionCase> {};

TEST_P(Transitions, GiveTheseLines)
{
    const TransitionCase& c = GetParam();
    ActionScene scene(kGlobal + kTest + kSolo + kFuture);
    std::vector<std::string> lines;
    for (const std::string& line : scene.play(c.script)) {
        if (line.find(" key ") != std::string::npos || line.find(" active ") != std::string::npos)
            lines.push_back(line);
    }
    EXPECT_EQ(lines, c.expected);
}

// Button 1 held from 5 to 40 ms, with a call at 20 ms.
std::string holdingButton1With(const std::string& call, const std::map<int, std::string>& fields = {})
{
    const std::vector<Press> presses = {{kButton1, 5, 40}};
    return frames(0, 20, presses) + call + frames(25, 80, presses, fields);
}

INSTANTIATE_TEST_SUITE_P(
    Engine, Transitions,
    testing::Values(
        // A game that needs a newer schema stays out of the enabled lists and
        // is refused by every call that would make it run.
        TransitionCase{"NewerSchemaEnabledIsNeverChosen",
                       "call setEnabled 3 true\nwindow future.exe Future\n" + frames(0, 20, {{kButton1, 5, 15}}), {}},
        TransitionCase{"NewerSchemaIsNeverTheDefaultGame",
                       "call setEnabled 3 true\ncall setDefaultGame 3\nwindow other.exe Other\n" +
                           frames(0, 20, {{kButton1, 5, 15}}),
                       {}},
        TransitionCase{"NewerSchemaIsNeverActiveOrForced",
                       "call setActiveGame 3\ncall setForceGame 3\n" + frames(0, 20, {{kButton1, 5, 15}}),
                       {"0 active Test", "5 key t 1 0", "15 key t 0 1"}},
        TransitionCase{"NewerSchemaIsNeverTheGlobalGame",
                       "call setGlobalGame 3\n" + frames(0, 20, {{kButton4, 5, 15}}),
                       {"0 active Test", "5 key g 1 0", "15 key g 0 1"}},

        // Taking the global game out of play stops it: its key goes up at
        // once, and the block its exclusive hold set on u ends as after a
        // release, so u's release (its filter became on_fall) comes through.
        TransitionCase{"DisablingTheGlobalGameLetsGoOfItsKey",
                       frames(0, 20, {{kButton4, 5, 40}}) + "call setEnabled 0 false\n" +
                           frames(25, 60, {{kButton4, 5, 40}}),
                       {"0 active Test", "5 key g 1 0", "20 key g 0 1"}},
        TransitionCase{"DisablingTheGlobalGameLiftsItsExclusiveBlock",
                       frames(0, 20, {{kButton3, 5, 60}}) + "call setEnabled 0 false\n" +
                           frames(25, 80, {{kButton3, 5, 60}}),
                       {"0 active Test", "10 key h 1 0", "20 key h 0 1", "60 key u 1 0", "65 key u 0 1"}},
        TransitionCase{"ReplacingTheGlobalGameLetsGoOfItsKey",
                       frames(0, 20, {{kButton4, 5, 40}}) + "call setGlobalGame -1\n" +
                           frames(25, 60, {{kButton4, 5, 40}}),
                       {"0 active Test", "5 key g 1 0", "20 key g 0 1"}},
        // The active game's bindings stop running while the bumper is held:
        // t goes up at once, and when they run again the button still held
        // needs a new press.
        TransitionCase{"DisableActiveGameLetsGoOfTheActiveGamesKeys",
                       frames(0, 150, {{kButton1, 5, 100}, {kBumper, 30, 60}, {kButton1, 110, 120}}),
                       {"0 active Test", "5 key t 1 0", "30 key t 0 1", "110 key t 1 0", "120 key t 0 1"}},
        // A game that switches the global game off comes to the front while
        // g is held: g goes up with the switch and is not pressed again.
        TransitionCase{"GlobalGameIsOutBeforeAGameThatSwitchesItOffRuns",
                       frames(0, 20, {{kButton4, 5, 60}}) + "window solo.exe Solo\n" +
                           frames(25, 80, {{kButton4, 5, 60}}),
                       {"0 active Test", "5 key g 1 0", "25 key g 0 1", "25 active Solo"}},

        // A change of hand lets go of t at once; the other hand's button 2
        // (button 1 changes places with 2) presses it afresh.
        TransitionCase{"ChangeOfHandLetsGoOfWhatIsOn",
                       holdingButton1With("call setLeftHanded true\n", {{50, "P1R buttons=0x40"}, {60, "P1R buttons=0"}}),
                       {"0 active Test", "5 key t 1 0", "20 key t 0 1", "50 key t 1 0", "60 key t 0 1"}},
        TransitionCase{"ChangeOfHandWhilePausedPressesNothingOnResume",
                       frames(0, 10, {{kButton1, 5, 15}}) + "call setPaused true\ncall setLeftHanded true\n" +
                           frames(15, 20) + "call setPaused false\n" + frames(25, 60),
                       {"0 active Test", "5 key t 1 0", "10 key t 0 1"}},

        // A second press while the first one's delay still runs joins it: d
        // goes down once, when the first delay ends, and up with the button.
        TransitionCase{"SecondPressDuringDelayOnJoinsTheFirst",
                       frames(0, 250, {{kButton2, 5, 10}, {kButton2, 20, 200}}), {"0 active Test", "110 key d 1 0", "200 key d 0 1"}},
        // A new press while o's delayed release is pending keeps o down; it
        // goes up 100 ms after the last release.
        TransitionCase{"PressDuringDelayOffKeepsTheKeyDown",
                       frames(0, 350, {{kJoystickButton, 5, 10}, {kJoystickButton, 20, 200}}),
                       {"0 active Test", "5 key o 1 0", "305 key o 0 1"}},

        // Frames stop (one controller): t goes up at once. When they come
        // back the button still held presses nothing; a new press does.
        TransitionCase{"FramesThatStopLetGoAndComeBackWithoutKeys",
                       frames(0, 20, {{kButton1, 5, 80}}) + "controllers 1\n" + frames(25, 40, {{kButton1, 5, 80}}) +
                           "controllers 2\n" + frames(45, 130, {{kButton1, 5, 80}, {kButton1, 100, 110}}),
                       {"0 active Test", "5 key t 1 0", "25 key t 0 1", "100 key t 1 0", "110 key t 0 1"}},
        TransitionCase{"FramesThatStopLetGoOfTheGlobalGameToo",
                       frames(0, 20, {{kButton1 | kButton4, 5, 40}}) + "controllers 1\n" +
                           frames(25, 40, {{kButton1 | kButton4, 5, 40}}),
                       {"0 active Test", "5 key g 1 0", "5 key t 1 0", "25 key t 0 1", "25 key g 0 1"}}),
    [](const testing::TestParamInfo<TransitionCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace actiontest
