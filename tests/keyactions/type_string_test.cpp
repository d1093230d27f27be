// Typing a text one character at a time through a type_string action on P1L
// button 1, seen as the key events velkaro-replay prints. Frames come every
// 5 ms and every step waits strictly past its time, so each step lands on
// the first frame after it: with the default interval of 20 ms a character
// is held 15 ms and the pause after it lasts 15 ms; the character before the
// last is held 25 ms.
#include "tests/bindings/BindingTestSupport.h"

#include "engine/core/IOHandlerBase.h"
#include "engine/core/VelkaroEngine.h"
#include "platform/tavrin_utils/Time.h"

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

// An output that needs 30 ms to ready some characters, as the X output does
// for a keycode it maps to a character: from the first time it is asked for
// one. It records what the engine sends and asks into the test's lines (the
// engine deletes it when it ends).
class ReadyingOutput final : public IOHandlerBase {
public:
    ReadyingOutput(std::string slow, std::vector<std::string>& lines) : lines(lines), slow_(std::move(slow)) {}

    std::vector<std::string>& lines;

    void sendTextCharacter(const char* character, int press, int release) override
    {
        lines.push_back(stamp() + " key " + character + " " + std::to_string(press) + " " + std::to_string(release));
    }
    double prepareTextCharacter(const char* character) override
    {
        if (slow_ != character)
            return 0.0;
        const double now = tavrinUtils::Time::getTimeInMilliseconds();
        if (readyAt_ < 0.0) {
            readyAt_ = now + 30.0;
            lines.push_back(stamp() + " prepare " + character);
        }
        return readyAt_ > now ? readyAt_ - now : 0.0;
    }

    void sendMouseClick(int, int) override {}
    void sendMouseWheelMove(int) override {}
    void sendKeyState(const char*, int, int) override {}
    void sendAbsoluteMouseMove(float, float) override {}
    void sendRelativeMouseMove(float, float) override {}
    void getMousePos(int* x, int* y) override { *x = *y = 0; }
    void getPrimaryScreenResolution(int* width, int* height) override { *width = 1920, *height = 1080; }
    int getForegroundWindowText(wchar_t*, int) override { return 0; }
    int virtualKeyCodeFromString(const char*) override { return 0; }

private:
    // Milliseconds of the script, whose time 0 is the clock's start.
    std::string stamp() const
    {
        return std::to_string(static_cast<long>(tavrinUtils::Time::getTimeInMilliseconds() - kScriptClockStart));
    }
    static constexpr double kScriptClockStart = 1000000.0;

    std::string slow_;
    double readyAt_ = -1.0;
};

// The engine asks the output to ready each character before its press and
// the next two while one is typed: a slow character in the middle of a text
// is ready by its turn and keeps the pace; one at the start delays the text
// once, by as long as the output asks.
TEST(TypeStringReadying, CharactersAreReadiedAheadAndTheirPressWaitsOnlyWhenTheOutputAsks)
{
    const struct {
        const char* text;
        std::vector<std::string> lines;
    } cases[] = {
        {"a\xd0\xb6" "b",
         {"10 key a 1 0", "10 prepare \xd0\xb6", "25 key a 0 1", "40 key \xd0\xb6 1 0", "65 key \xd0\xb6 0 1",
          "80 key b 1 0", "105 key b 0 1"}},
        {"\xd0\xb6" "b",
         {"10 prepare \xd0\xb6", "45 key \xd0\xb6 1 0", "70 key \xd0\xb6 0 1", "85 key b 1 0", "110 key b 0 1"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        std::vector<std::string> lines;
        replay(gameFile(binding("<button>1</button>", std::string("<type_string><auto_enter>false</auto_enter>"
                                                                  "<string>") + c.text + "</string></type_string>")),
               buttonFrames({{10, 20}}, 200),
               [&](VelkaroEngine& engine) { engine.setIOHandler(new ReadyingOutput("\xd0\xb6", lines)); });
        EXPECT_EQ(lines, c.lines);
    }
}

}  // namespace
}  // namespace bindingtest
