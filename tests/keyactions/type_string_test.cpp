// Typing a text one character at a time through a type_string action on P1L
// button 1, seen as the key events velkaro-replay prints. Frames come every
// 5 ms and every step waits strictly past its time, so each step lands on
// the first frame after it: with the default interval of 20 ms a character
// is held 15 ms and the pause after it lasts 15 ms; the character before the
// last is held 25 ms.
#include "tests/bindings/BindingTestSupport.h"

namespace bindingtest {
namespace {

struct TypingCase {
    const char* name;
    const char* action;
    Spans presses;
    int endMs;
    std::vector<std::string> keys;
};

void PrintTo(const TypingCase& c, std::ostream* os) { *os << c.name; }

// "Hi" and the carriage return that auto_enter appends, started at 10.
const std::vector<std::string> kHiFromTen = {"10 key H 1 0", "25 key H 0 1", "40 key i 1 0",
                                             "65 key i 0 1", "80 key \r 1 0", "105 key \r 0 1"};

const TypingCase kTypingCases[] = {
    // The binding lets go at 20; typing runs to its end anyway.
    {"TypesEachCharacterAndTheReturn", "<type_string>Hi</type_string>", {{10, 20}}, 200, kHiFromTen},
    {"PressDuringTypingIsIgnored", "<type_string>Hi</type_string>", {{10, 20}, {30, 40}}, 200, kHiFromTen},
    {"PressAfterTypingTypesAgain", "<type_string><auto_enter>false</auto_enter><string>x</string></type_string>",
     {{10, 20}, {100, 110}}, 200, {"10 key x 1 0", "35 key x 0 1", "100 key x 1 0", "125 key x 0 1"}},
    // auto_enter is read in document order: after the text it comes too late.
    {"AutoEnterOffAfterTheTextStillTypesReturn",
     "<type_string><string>ok</string><auto_enter>false</auto_enter></type_string>", {{10, 20}}, 200,
     {"10 key o 1 0", "25 key o 0 1", "40 key k 1 0", "65 key k 0 1", "80 key \r 1 0", "105 key \r 0 1"}},
    {"AutoEnterOffBeforeTheText", "<type_string><auto_enter>false</auto_enter><string>ok</string></type_string>",
     {{10, 20}}, 200, {"10 key o 1 0", "35 key o 0 1", "50 key k 1 0", "75 key k 0 1"}},
    {"ChatKeyAlone", "<type_string><chat_key>t</chat_key></type_string>", {{10, 20}}, 200,
     {"10 key t 1 0", "25 key t 0 1"}},
    {"ChatKeyThenText",
     "<type_string><chat_key>t</chat_key><auto_enter>false</auto_enter><string>go</string></type_string>",
     {{10, 20}}, 200, {"10 key t 1 0", "25 key t 0 1", "40 key g 1 0", "65 key g 0 1", "80 key o 1 0", "105 key o 0 1"}},
    {"LongerInterval", "<type_string><auto_enter>false</auto_enter><string>ab</string><interval>40</interval>"
                       "</type_string>",
     {{10, 20}}, 300, {"10 key a 1 0", "55 key a 0 1", "80 key b 1 0", "125 key b 0 1"}},
    // One step per Unicode character, however many bytes it takes: the
    // character before the last is held as long as i in "Hi".
    {"EachUnicodeCharacterIsOneStep",
     "<type_string><auto_enter>false</auto_enter><string>a\xc3\xa9\xe2\x98\x83</string></type_string>", {{10, 20}},
     200,
     {"10 key a 1 0", "25 key a 0 1", "40 key \xc3\xa9 1 0", "65 key \xc3\xa9 0 1", "80 key \xe2\x98\x83 1 0",
      "105 key \xe2\x98\x83 0 1"}},
    {"EmptyTextTypesNothing", "<type_string><auto_enter>false</auto_enter><string></string></type_string>",
     {{10, 20}}, 100, {}},
    // The delayed start is due at 110 and served at 115, also when the
    // binding let go before.
    {"DelayOnTypesAfterTheDelay",
     "<type_string><auto_enter>false</auto_enter><string>x</string><delay_on>100</delay_on></type_string>",
     {{10, 200}}, 300, {"115 key x 1 0", "140 key x 0 1"}},
    {"DelayOnReleasedEarlyStillTypes",
     "<type_string><auto_enter>false</auto_enter><string>x</string><delay_on>100</delay_on></type_string>",
     {{10, 20}}, 300, {"115 key x 1 0", "140 key x 0 1"}},
    // The timing keys that the typing does not use change nothing.
    {"AutoOffAndRepeatDoNotApply",
     "<type_string><auto_enter>false</auto_enter><string>x</string><auto_off>5</auto_off><repeat>true</repeat>"
     "</type_string>",
     {{10, 100}}, 200, {"10 key x 1 0", "35 key x 0 1"}},
    // An interval that is no finite number counts as 0: the key still comes
    // up on the next frame.
    {"InfiniteIntervalStillReleases",
     "<type_string><auto_enter>false</auto_enter><string>x</string><interval>inf</interval></type_string>",
     {{10, 20}}, 200, {"10 key x 1 0", "15 key x 0 1"}},
    {"NanIntervalStillReleases",
     "<type_string><auto_enter>false</auto_enter><string>x</string><interval>nan</interval></type_string>",
     {{10, 20}}, 200, {"10 key x 1 0", "15 key x 0 1"}},
    // The exit stops the game while H is held: H comes up and nothing more
    // is typed.
    {"ExitReleasesTheHeldKey", "<type_string>Hi</type_string>", {{10, 20}}, 20, {"10 key H 1 0", "20 key H 0 1"}},
};

class TypeString : public ::testing::TestWithParam<TypingCase> {};

TEST_P(TypeString, KeysComeOneAtATime)
{
    const TypingCase& c = GetParam();
    const ReplayRun run = replay(gameFile(binding("<button>1</button>", c.action)), buttonFrames(c.presses, c.endMs));
    EXPECT_TRUE(run.parseTexts.empty());
    EXPECT_EQ(linesWith(run.lines, " key "), c.keys);
}

INSTANTIATE_TEST_SUITE_P(KeyActions, TypeString, ::testing::ValuesIn(kTypingCases),
                         [](const ::testing::TestParamInfo<TypingCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace bindingtest
