// Bindings played through frame scripts: the first frame only records,
// conditions are AND-ed, toggles alternate, start_disabled bindings stay
// blocked, an exclusive hold makes the other bindings on its button wait, and
// stopping a game (a switch away, or exit) releases everything the game
// holds, with delayed, automatic-off and repeating actions included.
#include "BindingTestSupport.h"

#include "engine/bindings/Binding.h"
#include "engine/bindings/Condition.h"
#include "engine/core/Game.h"
#include "engine/core/VelkaroEngine.h"

namespace bindingtest {
namespace {

struct BindingCase {
    const char* name;
    std::string body;    // the game's body
    std::string script;  // after "window game.exe Test"
    std::vector<std::string> keyLines;
};

void PrintTo(const BindingCase& c, std::ostream* os) { *os << c.name; }

std::string keyOn(const char* button, const char* key, const std::string& extra = "",
                  const std::string& actionKeys = "")
{
    return binding(std::string("<button>") + button + "</button>",
                   std::string("<key><which>") + key + "</which>" + actionKeys + "</key>", extra);
}

// A game switch away after the frame at 45 ms: the game stops.
std::string switchAwayAt45(const Spans& presses, int endMs)
{
    const std::string frames = buttonFrames(presses, endMs);
    const size_t cut = frames.find("frame 50 ");
    return frames.substr(0, cut) + "call setActiveGame -1\n" + frames.substr(cut);
}

const BindingCase kBindingCases[] = {
    // Held at the first frame: no on step, but the release runs the off step.
    {"FirstFrameOnlyRecords", keyOn("1", "a"), buttonFrames({{0, 40}}, 100), {"40 key a 0 1"}},
    {"ConditionsAreAnded",
     binding("<button>1</button><button>2</button>", "<key>a</key>"),
     stepFrames({{10, 0x20}, {50, 0x60}, {80, 0x20}, {100, 0x40}, {120, 0x60}, {140, 0}}, 200),
     {"50 key a 1 0", "80 key a 0 1", "120 key a 1 0", "140 key a 0 1"}},
    {"NoConditionsNeverTurnsOn", "<binding><actions><key>a</key></actions></binding>", buttonFrames({{10, 40}}, 100),
     {}},
    {"Toggle", keyOn("1", "a", "<toggle>true</toggle>"), buttonFrames({{10, 40}, {100, 130}, {200, 230}}, 300),
     {"10 key a 1 0", "100 key a 0 1", "200 key a 1 0", "300 key a 0 1"}},
    {"ToggleFalseIsNormal", keyOn("1", "a", "<toggle>false</toggle>"), buttonFrames({{10, 40}}, 100),
     {"10 key a 1 0", "40 key a 0 1"}},
    {"StartDisabled", keyOn("1", "a", "<start_disabled>true</start_disabled>"), buttonFrames({{10, 40}}, 100), {}},
    {"StartDisabledNeedsExactTrue", keyOn("1", "a", "<start_disabled>True</start_disabled>"),
     buttonFrames({{10, 40}}, 100), {"10 key a 1 0", "40 key a 0 1"}},
    // The hold binding (first in the file) holds button 1 exclusively: the
    // other unnamed binding on it now fires on the release of a short press
    // and is blocked while the hold is on.
    {"ExclusiveHold",
     binding("<button><which>1</which><hold_duration>300</hold_duration><exclusive_hold>true</exclusive_hold>"
             "</button>",
             "<key>h</key>") +
         keyOn("1", "p"),
     buttonFrames({{10, 40}, {100, 600}}, 700),
     {"40 key p 1 0", "45 key p 0 1", "405 key h 1 0", "605 key h 0 1"}},
    {"ExclusiveHoldNeedsExactTrue",
     binding("<button><which>1</which><hold_duration>300</hold_duration><exclusive_hold>yes</exclusive_hold>"
             "</button>",
             "<key>h</key>") +
         keyOn("1", "p"),
     buttonFrames({{10, 40}}, 100), {"10 key p 1 0", "40 key p 0 1"}},
    // Stopping the game releases what it holds.
    {"StopReleasesHeldKey", keyOn("1", "a"), switchAwayAt45({{10, 100}}, 150), {"10 key a 1 0", "45 key a 0 1"}},
    {"StopReleasesPendingDelayOff", keyOn("1", "a", "", "<delay_off>100</delay_off>"),
     switchAwayAt45({{10, 30}}, 300), {"10 key a 1 0", "45 key a 0 1"}},
    {"StopReleasesAutoOff", keyOn("1", "a", "", "<auto_off>500</auto_off>"), switchAwayAt45({{10, 30}}, 300),
     {"10 key a 1 0", "45 key a 0 1"}},
    {"StopReleasesRepeat", keyOn("1", "a", "", "<repeat>true</repeat>"), switchAwayAt45({{10, 100}}, 300),
     {"10 key a 1 0", "45 key a 0 1"}},
    // A delayed on step that is pending when the game stops never happens,
    // also when the game runs again before it would have been due.
    {"StopCancelsPendingDelayOn", keyOn("1", "a", "", "<delay_on>100</delay_on>"),
     [] {
         std::string frames = switchAwayAt45({{10, 60}}, 300);
         const size_t cut = frames.find("frame 70 ");
         return frames.substr(0, cut) + "call setActiveGame 0\n" + frames.substr(cut);
     }(),
     {}},
    {"ExitReleasesOnOnly", keyOn("1", "a", "", "<on_only/>"), buttonFrames({{10, 40}}, 100),
     {"10 key a 1 0", "100 key a 0 1"}},
};

class BindingPlay : public ::testing::TestWithParam<BindingCase> {};

TEST_P(BindingPlay, GivesTheKeyEvents)
{
    const BindingCase& c = GetParam();
    const ReplayRun run = replay(gameFile(c.body), c.script);
    EXPECT_TRUE(run.parseTexts.empty());
    EXPECT_EQ(linesWith(run.lines, " key "), c.keyLines);
}

INSTANTIATE_TEST_SUITE_P(Bindings, BindingPlay, ::testing::ValuesIn(kBindingCases),
                         [](const ::testing::TestParamInfo<BindingCase>& info) { return std::string(info.param.name); });

// Holds always and counts its tests.
class CountingCondition : public Condition {
public:
    explicit CountingCondition(int& tests) : _tests(tests) {}
    bool test(Game*, _tavrinAllControllerData*, GlobalParams*) override
    {
        ++_tests;
        return true;
    }

private:
    int& _tests;
};

// After a condition fails, the later ones see no frame, unless one of the
// binding's conditions has the filter on_rise.
TEST(BindingEvaluation, LaterConditionsAreTestedOnlyWhenNeeded)
{
    struct Case {
        const char* conditions;
        bool testedWhileButtonUp;
    };
    const Case cases[] = {
        {"<button>1</button>", false},
        {"<button>1</button><button><which>2</which><filter>on_rise</filter></button>", true},
        {"<button>1</button><button><which>2</which><filter>on_fall</filter></button>", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.conditions);
        int tests = 0;
        replay(gameFile(binding(c.conditions, "<key>a</key>", "<name>b</name>")), buttonFrames({}, 100),
               [&](VelkaroEngine& engine) { onlyGame(engine)->getBindingByName("b")->addCondition(
                                                new CountingCondition(tests)); });
        EXPECT_EQ(tests > 0, c.testedWhileButtonUp);
    }
}

// The binding's own log lines: TRIGGERED (level 0) and BLOCKED (level 1) for
// the active game, after a line end.
TEST(BindingLog, NamesTheBindingThatTriggersOrIsBlocked)
{
    struct Case {
        const char* name;
        std::string body;
        int debugMode;
        std::vector<std::string> expected;  // consecutive lines
        const char* absent;
    };
    const Case cases[] = {
        {"Triggered", keyOn("1", "a", "<name>jump</name>"), 0,
         {"", "----- jump TRIGGERED -----", "KeyPressAction a Action On.", "10 key a 1 0"}, "BLOCKED"},
        {"UnnamedIsBinding", keyOn("1", "a"), 0, {"", "----- Binding TRIGGERED -----"}, "BLOCKED"},
        {"Blocked", keyOn("1", "a", "<name>jump</name><start_disabled>true</start_disabled>"), 1,
         {"", "----- jump BLOCKED -----"}, "TRIGGERED"},
        {"BlockedNeedsLevelOne", keyOn("1", "a", "<name>jump</name><start_disabled>true</start_disabled>"), 0, {},
         "BLOCKED"},
        {"DelayedTurnOn", keyOn("1", "a", "", "<delay_on>100</delay_on>"), 1,
         {"Delaying turn on KeyPressAction a"}, "TRIGGERED"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ReplayRun run = replay(gameFile(c.body), "frame 0\ncall setDebugMode " + std::to_string(c.debugMode) +
                                                           "\n" + buttonFrames({{10, 40}}, 50));
        auto first = std::search(run.lines.begin(), run.lines.end(), c.expected.begin(), c.expected.end());
        EXPECT_NE(first, run.lines.end()) << testing::PrintToString(run.lines);
        EXPECT_TRUE(linesWith(run.lines, c.absent).empty()) << testing::PrintToString(run.lines);
    }
}

}  // namespace
}  // namespace bindingtest
