// Actions that control other bindings, binding groups, the active game and
// the device's position filter, played through frame scripts.
#include <gtest/gtest.h>

#include "ActionScene.h"
#include "engine/bindings/MousePointer.h"
#include "engine/core/Game.h"
#include "platform/tavrin/tavrin.h"

namespace actiontest {
namespace {

// The binding "jump": space on button 2.
const std::string kJump = onButton("2", "<key>space</key>", "<name>jump</name>");

// The group "walk" (enabled at the start unless said otherwise): w on button 2.
std::string walkGroup(bool enabled = true)
{
    // The enabled child always gets written as true or false, so callers can start the group
    // disabled as well as enabled.
    return std::string("<binding_group><name>walk</name><enabled>") + (enabled ? "true" : "false") +
           "</enabled>" + onButton("2", "<key>w</key>") + "</binding_group>";
}

// One key-output scenario. keyLines are the " key " event lines in order, each "MS key NAME PRESS
// RELEASE": "600 key space 1 0" is a press at 600, and "650 key space 0 1" its release.
struct KeyCase {
    const char* name;
    std::string body;
    std::string script;
    std::vector<std::string> keyLines;
    // Log lines (debug mode 1) holding "::turnOn()".
    std::vector<std::string> logLines = {};
};

// Lets gtest print the case's name instead of its raw bytes when a case fails.
void PrintTo(const KeyCase& c, std::ostream* os) { *os << c.name; }

class ControlKeys : public testing::TestWithParam<KeyCase> {};

TEST_P(ControlKeys, GiveTheseKeyLines)
{
    const KeyCase& c = GetParam();
    ActionScene scene(game(c.body));
    // The script starts with a call that sets debug mode 1, so the turnOn failure lines reach
    // standard output. The leading and trailing blanks in " key " match only event lines, not the
    // engine's log lines.
    const std::vector<std::string> lines = scene.play("call setDebugMode 1\n" + c.script);
    EXPECT_EQ(linesWith(lines, " key "), c.keyLines);
    // logLines defaults to empty, so every case without one requires that no "::turnOn()" line
    // appears at all.
    EXPECT_EQ(linesWith(lines, "::turnOn()"), c.logLines);
}

// More traced numbers. In ResetMissingBindingIsSilent the reset finds nothing, so the toggle's
// second press at 100 turns it off, giving "100 key a 0 1". In DisableGroupForDuration, button 1
// at 10 disables walk for 100 ms, so the press at 50 gives nothing and the one at 200 works. In
// EnableGroupThatStartsDisabled, w at 20 is ignored until button 3 at 50.
INSTANTIATE_TEST_SUITE_P(
    Actions, ControlKeys,
    testing::Values(
        // Disabled at 10 for 500 ms: the press at 50 and its release are
        // swallowed; the entry is gone by 600.
        KeyCase{"DisableForDuration",
                kJump + onButton("1", "<disable_binding><name>jump</name><duration>500</duration></disable_binding>"),
                frames(0, 700, {{kButton1, 10, 20}, {kButton2, 50, 80}, {kButton2, 600, 650}}),
                {"600 key space 1 0", "650 key space 0 1"}},
        KeyCase{"DisableUntilEnabled",
                kJump + onButton("1", "<disable_binding>jump</disable_binding>") +
                    onButton("3", "<enable_binding>jump</enable_binding>"),
                frames(0, 800,
                       {{kButton1, 10, 20}, {kButton2, 50, 80}, {kButton2, 600, 650}, {kButton3, 700, 710},
                        {kButton2, 750, 780}}),
                {"750 key space 1 0", "780 key space 0 1"}},
        // Enabling a binding that is on forces it off; its button still held,
        // it turns on again (on the same frame: it runs after the enabling
        // binding, which has already dropped the expired entries).
        KeyCase{"EnableForcesTheBindingOff",
                kJump + onButton("3", "<enable_binding>jump</enable_binding>"),
                frames(0, 350, {{kButton2, 50, 300}, {kButton3, 100, 110}}),
                {"50 key space 1 0", "100 key space 0 1", "100 key space 1 0", "300 key space 0 1"}},
        KeyCase{"DisableMissingBindingLogsEachTime",
                kJump + onButton("1", "<disable_binding>duck</disable_binding>"),
                frames(0, 100, {{kButton1, 10, 20}, {kButton1, 40, 50}, {kButton2, 70, 80}}),
                {"70 key space 1 0", "80 key space 0 1"},
                {"DisableByNameAction duck::turnOn(): can't find binding named \"duck\"",
                 "DisableByNameAction duck::turnOn(): can't find binding named \"duck\""}},
        KeyCase{"EnableMissingBindingLogs", kJump + onButton("1", "<enable_binding>duck</enable_binding>"),
                frames(0, 30, {{kButton1, 10, 20}}), {},
                {"EnableByNameAction duck::turnOn(): can't find binding named \"duck\""}},
        // A toggle binding forced off: the next press turns it on again.
        KeyCase{"ResetToggledBinding",
                onButton("2", "<key>a</key>", "<name>lock</name><toggle>true</toggle>") +
                    onButton("1", "<reset_binding>lock</reset_binding>"),
                frames(0, 150, {{kButton2, 10, 20}, {kButton1, 50, 60}, {kButton2, 100, 110}}),
                {"10 key a 1 0", "50 key a 0 1", "100 key a 1 0"}},
        KeyCase{"ResetMissingBindingIsSilent",
                onButton("2", "<key>a</key>", "<name>lock</name><toggle>true</toggle>") +
                    onButton("1", "<reset_binding>duck</reset_binding>"),
                frames(0, 150, {{kButton2, 10, 20}, {kButton1, 50, 60}, {kButton2, 100, 110}}),
                {"10 key a 1 0", "100 key a 0 1"}},
        // w held from 20 to 80 and from 150 to 400; the group disabled at 50
        // and 200, enabled at 100. Forcing off releases w at the first
        // disable only; the refused press at 55 swallows the release at 80.
        KeyCase{"DisableGroupForcingOff",
                walkGroup() +
                    onButton("1", "<disable_binding_group><name>walk</name>"
                                  "<force_off_bindings>true</force_off_bindings></disable_binding_group>") +
                    onButton("3", "<enable_binding_group>walk</enable_binding_group>"),
                frames(0, 450,
                       {{kButton2, 20, 80}, {kButton1, 50, 60}, {kButton3, 100, 110}, {kButton2, 150, 400},
                        {kButton1, 200, 210}}),
                {"20 key w 1 0", "50 key w 0 1", "150 key w 1 0", "400 key w 0 1"}},
        KeyCase{"DisableGroupWithoutForcingOff",
                walkGroup() + onButton("1", "<disable_binding_group>walk</disable_binding_group>") +
                    onButton("3", "<enable_binding_group>walk</enable_binding_group>"),
                frames(0, 450,
                       {{kButton2, 20, 80}, {kButton1, 50, 60}, {kButton3, 100, 110}, {kButton2, 150, 400},
                        {kButton1, 200, 210}}),
                {"20 key w 1 0", "80 key w 0 1", "150 key w 1 0", "400 key w 0 1"}},
        KeyCase{"DisableGroupForDuration",
                walkGroup() + onButton("1", "<disable_binding_group><name>walk</name><duration>100</duration>"
                                            "</disable_binding_group>"),
                frames(0, 250, {{kButton1, 10, 20}, {kButton2, 50, 60}, {kButton2, 200, 210}}),
                {"200 key w 1 0", "210 key w 0 1"}},
        KeyCase{"EnableGroupThatStartsDisabled",
                walkGroup(false) + onButton("3", "<enable_binding_group>walk</enable_binding_group>"),
                frames(0, 150, {{kButton2, 20, 30}, {kButton3, 50, 60}, {kButton2, 100, 110}}),
                {"100 key w 1 0", "110 key w 0 1"}},
        KeyCase{"MissingGroupLogs",
                walkGroup() + onButton("1", "<disable_binding_group>run</disable_binding_group>") +
                    onButton("3", "<enable_binding_group>run</enable_binding_group>"),
                frames(0, 100, {{kButton1, 10, 20}, {kButton3, 40, 50}, {kButton2, 70, 80}}),
                {"70 key w 1 0", "80 key w 0 1"},
                {"DisableBindingGroupAction run::turnOn(): can't find binding group named \"run\"",
                 "EnableBindingGroupAction run::turnOn(): can't find binding group named \"run\""}}));

// A group holding only a relative pointer, switched on and off while the
// game's own pointer is absolute.
TEST(BindingGroupActions, GroupWithOnlyAPointerSwitchesBothWays)
{
    // The game's own pointer is absolute (an empty mouse_pointer element); the group aim holds
    // nothing but a relative pointer.
    ActionScene scene(game("<mouse_pointer/>"
                           "<binding_group><name>aim</name><mouse_pointer><absolute>false</absolute>"
                           "</mouse_pointer></binding_group>" +
                           onButton("1", "<enable_binding_group>aim</enable_binding_group>") +
                           onButton("2", "<disable_binding_group>aim</disable_binding_group>")));
    // The address is kept so that identity, not just type, can be checked after switching back.
    MousePointer* own = scene.game().getMousePointer();

    // Button 1 is down on frames 20 and 25; debug mode 1 makes any turnOn log line visible.
    std::vector<std::string> lines = scene.play("call setDebugMode 1\n" + frames(0, 40, {{kButton1, 20, 30}}));
    // The expected output holds this log line for the group even though the pointer switch below
    // still takes place.
    EXPECT_EQ(linesWith(lines, "::turnOn()"),
              std::vector<std::string>{"EnableBindingGroupAction aim::turnOn(): can't find binding group named \"aim\""});
    EXPECT_NE(scene.game().getMousePointer(), own);
    // Frame 25 prints both an abs and a rel line; from then on, only relative moves are printed.
    EXPECT_EQ(moveRuns(lines), (std::vector<std::string>{"0-25 abs 0.5000 0.5000", "25-40 rel 0.0000 0.0000"}));

    // Times continue at 45 in the same scene, so the group is still on; button 2 at 50 turns it
    // off.
    lines = scene.play(frames(45, 80, {{kButton2, 50, 60}}));
    EXPECT_EQ(
        linesWith(lines, "::turnOn()"),
        std::vector<std::string>{"DisableBindingGroupAction aim::turnOn(): can't find binding group named \"aim\""});
    // Switching back restores the very pointer object the game started with.
    EXPECT_EQ(scene.game().getMousePointer(), own);
    // Frame 50 still prints a relative move; absolute moves follow from 55.
    EXPECT_EQ(moveRuns(lines), (std::vector<std::string>{"45-50 rel 0.0000 0.0000", "55-80 abs 0.5000 0.5000"}));
}

// disable_active_game held in the global game: the active game's bindings
// pause (its pointer keeps running), and resume at the release.
TEST(DisableActiveGameAction, SuspendsTheActiveGamesBindingsWhileHeld)
{
    // The first game is named Global with exe globalZVK, which the scene makes the global game; it
    // holds the disable action on button 1. The second, the default name Test, is the active game.
    ActionScene scene(game(onButton("1", "<disable_active_game/>"), "Global", "globalZVK") +
                      game("<mouse_pointer/>" + onButton("2", "<key>a</key>")));
    const std::vector<std::string> lines =
        scene.play(frames(0, 400, {{kButton1, 50, 200}, {kButton2, 100, 120}, {kButton2, 300, 320}}));
    EXPECT_EQ(linesWith(lines, " key "), (std::vector<std::string>{"300 key a 1 0", "320 key a 0 1"}));
    // A single run from 0 to 400 shows that the pointer printed a move on every frame, including
    // during the pause.
    EXPECT_EQ(moveRuns(lines), std::vector<std::string>{"0-400 abs 0.5000 0.5000"});
}

// One adjust_filter scenario. nearValue and farValue are the filter values set before playing, and
// slot0Position is P1L's position on frame 0. filterLine is the event text after "10 filter "
// (near distance, near value, far distance, far value), and printedLine is the report line, which
// has no time.
struct FilterCase {
    const char* name;
    std::string action;
    float nearValue;
    float farValue;
    std::string slot0Position;
    std::string filterLine;
    std::string printedLine;
};

void PrintTo(const FilterCase& c, std::ostream* os) { *os << c.name; }

class AdjustFilter : public testing::TestWithParam<FilterCase> {};

TEST_P(AdjustFilter, MovesOneValueKeepsItInRangeAndPrints)
{
    const FilterCase& c = GetParam();
    ActionScene scene(game(onButton("1", c.action)));
    // Both distances stay fixed at 350 and 1066, so only the two values can change in the expected
    // lines.
    tavrinSetFilterParams(350.0f, c.nearValue, 1066.0f, c.farValue);
    const std::vector<std::string> lines =
        scene.play(frames(0, 30, {{kButton1, 10, 20}}, {{0, "P1L pos=" + c.slot0Position}}));
    // Exactly two lines may contain "filter": the event at frame 10 and the report, in that order;
    // a second step on frame 15 would add more.
    EXPECT_EQ(linesWith(lines, "filter"), (std::vector<std::string>{"10 filter " + c.filterLine, c.printedLine}));
}

// The expected steps differ with the value and side: near 0.8 moves by 0.01, near 0.5 by 0.025 and
// far 0.9 by 0.005. The result is clamped to 0..1, so near 0 going down stays 0 and far 1.2 going
// up becomes 1.
INSTANTIATE_TEST_SUITE_P(
    Actions, AdjustFilter,
    testing::Values(
        FilterCase{"NearUp", "<adjust_filter><near_or_far>near</near_or_far><up_or_down>up</up_or_down></adjust_filter>",
                   0.8f, 0.9f, "0,0,-300", "350 0.81 1066 0.9",
                   "set filter action dist=300.000000 350.000000 0.810000 1066.000000 0.900000"},
        FilterCase{"NearDown",
                   "<adjust_filter><near_or_far>near</near_or_far><up_or_down>down</up_or_down></adjust_filter>",
                   0.8f, 0.9f, "30,40,0", "350 0.79 1066 0.9",
                   "set filter action dist=50.000000 350.000000 0.790000 1066.000000 0.900000"},
        FilterCase{"FarUp", "<adjust_filter><near_or_far>far</near_or_far><up_or_down>up</up_or_down></adjust_filter>",
                   0.8f, 0.9f, "0,0,-300", "350 0.8 1066 0.905",
                   "set filter action dist=300.000000 350.000000 0.800000 1066.000000 0.905000"},
        // Any text but "near" means far, any but "up" down; no keys: near, up.
        FilterCase{"OtherTextsMeanFarAndDown",
                   "<adjust_filter><near_or_far>NEAR</near_or_far><up_or_down>Up</up_or_down></adjust_filter>", 0.8f,
                   0.9f, "0,0,-300", "350 0.8 1066 0.895",
                   "set filter action dist=300.000000 350.000000 0.800000 1066.000000 0.895000"},
        FilterCase{"NoKeysMeanNearUp", "<adjust_filter/>", 0.5f, 0.9f, "0,0,-300", "350 0.525 1066 0.9",
                   "set filter action dist=300.000000 350.000000 0.525000 1066.000000 0.900000"},
        FilterCase{"DownStopsAtZero",
                   "<adjust_filter><near_or_far>near</near_or_far><up_or_down>down</up_or_down></adjust_filter>",
                   0.0f, 0.9f, "0,0,-300", "350 0 1066 0.9",
                   "set filter action dist=300.000000 350.000000 0.000000 1066.000000 0.900000"},
        FilterCase{"UpStopsAtOne",
                   "<adjust_filter><near_or_far>far</near_or_far><up_or_down>up</up_or_down></adjust_filter>", 0.8f,
                   1.2f, "0,0,-300", "350 0.8 1066 1",
                   "set filter action dist=300.000000 350.000000 0.800000 1066.000000 1.000000"}));

}  // namespace
}  // namespace actiontest
