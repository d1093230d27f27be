// Reading frame scripts: good lines become the right commands, bad lines give
// an error with their line number and a message that names the fault.
#include <gtest/gtest.h>

#include "platform/tavrin/FrameScriptParser.h"

namespace {

using namespace tavrin;
using tavrinUtils::P1L;
using tavrinUtils::P1R;
using tavrinUtils::P2R;

// A slot entry with only the controller set; every other field keeps its default, which parsed
// entries must match for fields a line leaves out.
SlotFields slot(tavrinUtils::controller_desc controller) {
    SlotFields fields;
    fields.controller = controller;
    return fields;
}

// Wraps a frame time and its slot entries as one parsed action.
FrameScriptAction frameWith(double ms, std::vector<SlotFields> fields) { return FrameCommand{ms, std::move(fields)}; }

// A call with its name and argument shape; index, flag, integer, number, style and path keep their
// defaults unless the caller sets them.
CallCommand call(std::string operation, CallArguments arguments) {
    CallCommand command;
    command.operation = std::move(operation);
    command.arguments = arguments;
    return command;
}

struct GoodLine {
    const char* text;
    FrameScriptAction expected;
};

class GoodLines : public ::testing::TestWithParam<GoodLine> {};

TEST_P(GoodLines, BecomeTheirCommand) {
    const ParsedFrameScript script = parseFrameScript(GetParam().text);
    ASSERT_TRUE(script.ok()) << script.errors.front().toString();
    ASSERT_EQ(script.commands.size(), 1u);
    EXPECT_EQ(script.commands[0].line, 1);
    EXPECT_TRUE(script.commands[0].action == GetParam().expected) << GetParam().text;
}

std::vector<GoodLine> goodLines() {
    // 0x61 and 97 are the same value, showing hex and decimal button masks parse alike.
    SlotFields buttons_hex = slot(P1R);
    buttons_hex.buttons = 0x61;
    SlotFields buttons_dec = slot(P1L);
    buttons_dec.buttons = 97;
    SlotFields many = slot(P2R);
    many.trigger = 0.5f;
    many.joy = {{-1.0f, 0.25f}};
    many.pos = {{10.0f, -20.5f, -300.0f}};
    many.rot = {{1, 0, 0, 0, 0, -1, 0, 1, 0}};
    many.docked = true;
    // Expected result of repeating P1L on one line: both its field sets merge into one entry, kept
    // in first-appearance order before P1R, which has no fields.
    SlotFields merged = slot(P1L);
    merged.buttons = 1;
    merged.trigger = 1.0f;
    // When a field repeats, the later value replaces the earlier one, so 0.9 is dropped.
    SlotFields later_wins = slot(P1L);
    later_wins.trigger = 0.2f;
    SlotFields plus_sign = slot(P1L);
    plus_sign.trigger = 0.5f;
    plus_sign.joy = {{1e-3f, 1.0f}};

    CallCommand force = call("setForceGame", CallArguments::Index);
    force.index = 2;
    CallCommand none = call("setActiveGame", CallArguments::Index);
    none.index = -1;
    CallCommand enabled = call("setEnabled", CallArguments::IndexAndFlag);
    enabled.index = 0;
    enabled.flag = true;
    // setPaused false sets nothing, relying on the flag's default being false.
    CallCommand paused = call("setPaused", CallArguments::Flag);
    CallCommand debug = call("setDebugMode", CallArguments::Integer);
    debug.integer = 1;
    CallCommand wand = call("setWandSensitivityMultiplier", CallArguments::Number);
    wand.number = 1.5f;
    // The path keeps its inner space, while the text after " #" is dropped as a comment.
    CallCommand sheet = call("createConfigurationFile", CallArguments::IndexStyleAndPath);
    sheet.index = 1;
    sheet.style = 0;
    sheet.path = "out/My Sheet.html";

    // Other rules these lines show: a window title keeps inner double spaces and a "#" inside a
    // word, title trims surrounding whitespace and may be empty, and a leading "+" and exponents
    // are accepted in numbers.
    return {
        {"controllers 1", ControllersCommand{1}},
        {"window game.exe My  Game - Level 2", WindowCommand{"game.exe", "My  Game - Level 2"}},
        {"window game.exe", WindowCommand{"game.exe", ""}},
        {"window notepad.exe C# notes # trailing comment", WindowCommand{"notepad.exe", "C# notes"}},
        {"title \tNew title ", TitleCommand{"New title"}},
        {"title", TitleCommand{""}},
        {"screen 1280 720", ScreenCommand{1280, 720}},
        {"client -10 20 640 480", ClientCommand{-10, 20, 640, 480}},
        {"cursor 5 6", CursorCommand{5, 6}},
        {"key left_shift down", KeyCommand{"left_shift", true}},
        {"key a up", KeyCommand{"a", false}},
        {"frame 0", frameWith(0, {})},
        {"frame 12.5 P1R buttons=0x61", frameWith(12.5, {buttons_hex})},
        {"frame 5 P1L buttons=97", frameWith(5, {buttons_dec})},
        {"frame 5 P2R trigger=0.5 joy=-1,0.25 pos=10,-20.5,-300 rot=1,0,0,0,0,-1,0,1,0 docked=1",
         frameWith(5, {many})},
        {"frame 5 P1L buttons=1 P1R P1L trigger=1", frameWith(5, {merged, slot(P1R)})},
        {"frame 5 P1L trigger=0.9 trigger=0.2", frameWith(5, {later_wins})},
        {"frame +5 P1L trigger=+0.5 joy=1e-3,+1", frameWith(5, {plus_sign})},
        {"  frame 5   # only a comment after", frameWith(5, {})},
        {"call setForceGame 2", force},
        {"call setActiveGame -1", none},
        {"call setEnabled 0 true", enabled},
        {"call setPaused false", paused},
        {"call setDebugMode 1", debug},
        {"call setWandSensitivityMultiplier 1.5", wand},
        {"call exit", call("exit", CallArguments::None)},
        {"call createConfigurationFile 1 0 out/My Sheet.html  # a comment", sheet},
    };
}

INSTANTIATE_TEST_SUITE_P(FrameScript, GoodLines, ::testing::ValuesIn(goodLines()));

// A script with one fault, the line it must be reported on, and a piece the message must contain.
struct BadScript {
    const char* text;
    int line;
    const char* message;  // the message must contain this
};

class BadScripts : public ::testing::TestWithParam<BadScript> {};

// Exactly one error must come back, so a bad line must not produce follow-on errors.
TEST_P(BadScripts, ReportLineAndFault) {
    const ParsedFrameScript script = parseFrameScript(GetParam().text);
    ASSERT_EQ(script.errors.size(), 1u) << GetParam().text;
    EXPECT_EQ(script.errors[0].line, GetParam().line);
    EXPECT_NE(script.errors[0].message.find(GetParam().message), std::string::npos)
        << "message: " << script.errors[0].message;
}

// Rules shown below: line numbers count comments and blank lines, command names and slots are
// case-sensitive, numbers reject empty text, commas and nan, buttons reject negatives, joy, pos
// and rot need exactly 2, 3 and 9 parts, equal frame times are allowed but a smaller one is not,
// -1 is a valid game index but -2 is not, and flags accept only true and false.
INSTANTIATE_TEST_SUITE_P(
    FrameScript, BadScripts,
    ::testing::Values(
        BadScript{"jump 5", 1, "unknown command \"jump\""},
        BadScript{"# comment\n\nFrame 5", 3, "unknown command \"Frame\""},
        BadScript{"frame 5 P3L trigger=1", 1, "bad slot \"P3L\""},
        BadScript{"frame 5 p1l trigger=1", 1, "bad slot \"p1l\""},
        BadScript{"frame 5 trigger=1", 1, "comes before a slot"},
        BadScript{"frame 5 P1L colour=red", 1, "unknown field \"colour\""},
        BadScript{"frame 5 P1L trigger=", 1, "bad number \"\" for trigger"},
        BadScript{"frame 5 P1L trigger=0,5", 1, "bad number \"0,5\" for trigger"},
        BadScript{"frame 5 P1L trigger=nan", 1, "bad number \"nan\" for trigger"},
        BadScript{"frame 5 P1L buttons=0xZZ", 1, "bad number \"0xZZ\" for buttons"},
        BadScript{"frame 5 P1L buttons=-1", 1, "bad number \"-1\" for buttons"},
        BadScript{"frame 5 P1L joy=1", 1, "bad joy \"1\""},
        BadScript{"frame 5 P1L pos=1,2,3,4", 1, "bad pos \"1,2,3,4\""},
        BadScript{"frame 5 P1L rot=1,0,0,0,1,0,0,0", 1, "bad rot"},
        BadScript{"frame 5 P1L docked=yes", 1, "bad docked \"yes\""},
        BadScript{"frame abc", 1, "bad time \"abc\""},
        BadScript{"frame -1", 1, "bad time \"-1\""},
        BadScript{"frame", 1, "missing arguments"},
        BadScript{"frame 100\nframe 100\nframe 50", 3, "time goes backwards: 50 after 100"},
        BadScript{"controllers", 1, "missing arguments: expected \"controllers N\""},
        BadScript{"controllers 2 3", 1, "too many arguments"},
        BadScript{"controllers two", 1, "bad number \"two\""},
        BadScript{"controllers 5", 1, "bad controller count \"5\""},
        BadScript{"window", 1, "missing arguments"},
        BadScript{"screen 1920", 1, "missing arguments: expected \"screen W H\""},
        BadScript{"screen 0 1080", 1, "at least 1 by 1"},
        BadScript{"screen 1920.5 1080", 1, "bad number \"1920.5\""},
        BadScript{"client 0 0 -1 10", 1, "must not be negative"},
        BadScript{"cursor 1", 1, "missing arguments"},
        BadScript{"key a", 1, "missing arguments"},
        BadScript{"key a pressed", 1, "bad key state \"pressed\""},
        BadScript{"call", 1, "missing arguments"},
        BadScript{"call launchMissiles", 1, "unknown call operation \"launchMissiles\""},
        BadScript{"call setForceGame", 1, "missing arguments: expected \"call setForceGame INDEX\""},
        BadScript{"call setForceGame -2", 1, "bad game index \"-2\""},
        BadScript{"call setEnabled 1 yes", 1, "bad flag \"yes\""},
        BadScript{"call setPaused 1", 1, "bad flag \"1\""},
        BadScript{"call exit now", 1, "too many arguments"},
        BadScript{"call setPitchOffsetVal x", 1, "bad number \"x\""},
        BadScript{"call createConfigurationFile 0 1", 1,
                  "missing arguments: expected \"call createConfigurationFile INDEX STYLE FILE\""},
        BadScript{"call createConfigurationFile 0 layout sheet.html", 1, "bad number \"layout\""},
        BadScript{"call createConfigurationFile x 1 sheet.html", 1, "bad game index \"x\""}));

// CRLF line endings are accepted and parsing goes on after each bad line; the rejected frame 5
// does not move the script time, so frame 20 is checked against 10 and kept.
TEST(FrameScriptParser, ReportsEveryBadLineAndKeepsTheGoodOnes) {
    const ParsedFrameScript script = parseFrameScript(
        "# demo\r\n"
        "frame 10 P1R buttons=0x20\r\n"
        "bogus\r\n"
        "\r\n"
        "frame 5\r\n"
        "frame 20 P1R buttons=0\r\n");
    ASSERT_EQ(script.errors.size(), 2u);
    EXPECT_EQ(script.errors[0].line, 3);
    EXPECT_EQ(script.errors[1].line, 5);
    EXPECT_EQ(script.errors[1].toString(), "line 5: time goes backwards: 5 after 10");
    ASSERT_EQ(script.commands.size(), 2u);
    EXPECT_EQ(script.commands[0].line, 2);
    EXPECT_EQ(script.commands[1].line, 6);
}

}  // namespace
