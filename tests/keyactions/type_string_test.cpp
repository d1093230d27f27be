// Typing a text one character at a time through a type_string action on P1L
// button 1, seen as the key events velkaro-replay prints. Frames come every
// 5 ms and every step waits strictly past its time, so each step lands on
// the first frame after it: with the default interval of 20 ms a character
// is held 15 ms and the pause after it lasts 15 ms; the character before the
// last is held 25 ms.
#include "tests/bindings/BindingTestSupport.h"

#include <cstdlib>
#include <limits>
#include <sstream>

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
    // An interval that is no finite number counts as 0: the key comes up
    // with its press.
    {"InfiniteIntervalStillReleases",
     "<type_string><auto_enter>false</auto_enter><string>x</string><interval>inf</interval></type_string>",
     {{10, 20}}, 200, {"10 key x 1 1"}},
    {"NanIntervalStillReleases",
     "<type_string><auto_enter>false</auto_enter><string>x</string><interval>nan</interval></type_string>",
     {{10, 20}}, 200, {"10 key x 1 1"}},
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

// An output that records what the engine sends and asks into the test's
// lines (the engine deletes it when it ends), as the X output would answer:
// it needs 30 ms to ready the character `slow` from the first time it is
// asked for it (a keycode it maps for it); it allows a text's key down for
// `longest` ms at most (its server's key repeat); and during [stoppedFrom,
// stoppedTo) of the script it is let go for a stop of the process: it sends
// no press of a character and, when it `waitsWhileStopped`, asks for 5 ms of
// waiting each time a character is readied.
class TextOutput final : public IOHandlerBase {
public:
    explicit TextOutput(std::vector<std::string>& lines) : lines(lines) {}

    std::vector<std::string>& lines;
    std::string slow;
    double longest = std::numeric_limits<double>::infinity();
    double stoppedFrom = -1.0;
    double stoppedTo = -1.0;
    bool waitsWhileStopped = true;

    bool sendTextCharacter(const char* character, int press, int release) override
    {
        if (press != 0 && stopped())
            return false;
        record(character, press, release);
        return true;
    }
    // The chat key.
    void sendKeyState(const char* keyName, int press, int release) override { record(keyName, press, release); }
    double prepareTextCharacter(const char* character) override
    {
        if (stopped())
            return waitsWhileStopped ? 5.0 : 0.0;
        if (slow != character)
            return 0.0;
        const double now = tavrinUtils::Time::getTimeInMilliseconds();
        if (readyAt_ < 0.0) {
            readyAt_ = now + 30.0;
            lines.push_back(stamp() + " prepare " + character);
        }
        return readyAt_ > now ? readyAt_ - now : 0.0;
    }
    double longestTextPress() override { return longest; }

    void sendMouseClick(int, int) override {}
    void sendMouseWheelMove(int) override {}
    void sendAbsoluteMouseMove(float, float) override {}
    void sendRelativeMouseMove(float, float) override {}
    void getMousePos(int* x, int* y) override { *x = *y = 0; }
    void getPrimaryScreenResolution(int* width, int* height) override { *width = 1920, *height = 1080; }
    int getForegroundWindowText(wchar_t*, int) override { return 0; }
    int virtualKeyCodeFromString(const char*) override { return 0; }

private:
    static constexpr double kScriptClockStart = 1000000.0;

    // Milliseconds of the script, whose time 0 is the clock's start.
    static double scriptTime() { return tavrinUtils::Time::getTimeInMilliseconds() - kScriptClockStart; }
    std::string stamp() const { return std::to_string(static_cast<long>(scriptTime())); }
    bool stopped() const { return scriptTime() >= stoppedFrom && scriptTime() < stoppedTo; }
    void record(const char* key, int press, int release)
    {
        lines.push_back(stamp() + " key " + key + " " + std::to_string(press) + " " + std::to_string(release));
    }

    double readyAt_ = -1.0;
};

// Types `text` (no Return) from button presses (at 10) through a TextOutput
// set up by `setUp`, and returns its lines.
std::vector<std::string> typeThrough(const std::string& text, const std::string& moreKeys, int endMs,
                                     const std::function<void(TextOutput&)>& setUp, const Spans& presses = {{10, 20}})
{
    std::vector<std::string> lines;
    replay(gameFile(binding("<button>1</button>", "<type_string><auto_enter>false</auto_enter>" + moreKeys +
                                                      "<string>" + text + "</string></type_string>")),
           buttonFrames(presses, endMs), [&](VelkaroEngine& engine) {
               auto* output = new TextOutput(lines);
               setUp(*output);
               engine.setIOHandler(output);
           });
    return lines;
}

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
        EXPECT_EQ(typeThrough(c.text, "", 200, [](TextOutput& output) { output.slow = "\xd0\xb6"; }), c.lines);
    }
}

// The presses of a text in the lines of a TextOutput: when each key went
// down and up (at once: both the same), in the order of the presses.
struct Press {
    long down = 0;
    std::string key;
    long up = -1;
};

std::vector<Press> pressesIn(const std::vector<std::string>& lines)
{
    std::vector<Press> presses;
    for (const std::string& line : lines) {
        std::istringstream fields(line);
        long ms = 0;
        std::string word;
        std::string key;
        int press = 0;
        int release = 0;
        if (!(fields >> ms >> word >> key >> press >> release) || word != "key")
            continue;
        if (press != 0)
            presses.push_back({ms, key, release != 0 ? ms : -1});
        else
            for (Press& open : presses)
                if (open.key == key && open.up < 0)
                    open.up = ms;
    }
    return presses;
}

// Against an output that allows a text's key down for a limited time (the X
// server repeats a key held longer): each key goes up by then (at the first
// frame after: frames come every 5 ms), or with its press when the output
// allows none; the presses keep the pace of an output without a limit, so a
// shorter press is followed by a longer pause. The chat key likewise. At an
// interval of 0 every key, the chat key and the last two characters
// included, goes up with its press, whatever the limit: a release left to
// the next frame would last as long as that frame is late.
TEST(TypeStringPressLimit, EachPressEndsWithinTheLimitAndThePaceHolds)
{
    for (const int interval : {0, 20, 40, 150, 800}) {
        const std::string keys = "<chat_key>t</chat_key><interval>" + std::to_string(interval) + "</interval>";
        const int endMs = 6 * interval + 200;
        const std::vector<Press> usual = pressesIn(typeThrough("abc", keys, endMs, [](TextOutput&) {}));
        ASSERT_EQ(usual.size(), 4u);
        if (interval == 0) {
            for (const Press& press : usual)
                EXPECT_EQ(press.up, press.down) << press.key;
        }
        for (const double longest : {330.0, 100.0, 12.0, 3.0, 0.0}) {
            SCOPED_TRACE("interval " + std::to_string(interval) + ", longest press " + std::to_string(longest));
            const std::vector<Press> limited =
                pressesIn(typeThrough("abc", keys, endMs, [&](TextOutput& output) { output.longest = longest; }));
            ASSERT_EQ(limited.size(), usual.size());
            for (std::size_t i = 0; i < usual.size(); ++i) {
                SCOPED_TRACE(usual[i].key);
                EXPECT_EQ(limited[i].key, usual[i].key);
                EXPECT_EQ(limited[i].down, usual[i].down);
                const long held = limited[i].up - limited[i].down;
                if (usual[i].up - usual[i].down <= longest)
                    EXPECT_EQ(limited[i].up, usual[i].up);
                else if (longest > 0.0)
                    EXPECT_TRUE(held > longest && held <= longest + 5) << held;
                else
                    EXPECT_EQ(held, 0);
            }
        }
    }
}

// An output let go for a stop of the process sends no press of a character:
// one due meanwhile waits, as the output asks or, when the stop came between
// its readying and its press, by a press that is tried again, and the text
// goes on where it stopped, nothing lost or doubled. An output that does not
// run again for long bounds the wait: each character is given up after 3 s
// of it. Each time the text is over when the binding starts it again at
// 14100.
TEST(TypeStringStoppedOutput, TheTextGoesOnWhereItStopped)
{
    const std::vector<std::string> typedAgain = {"14100 key a 1 0", "14115 key a 0 1", "14130 key b 1 0",
                                                 "14155 key b 0 1", "14170 key c 1 0", "14195 key c 0 1"};
    const struct {
        const char* name;
        double stoppedFrom;
        double stoppedTo;
        bool waitsWhileStopped;
        std::vector<std::string> lines;
    } cases[] = {
        // b is due at 40: asked to wait from then until the output runs again.
        {"StoppedWhileACharacterIsDue", 30, 70, true,
         {"10 key a 1 0", "25 key a 0 1", "70 key b 1 0", "95 key b 0 1", "110 key c 1 0", "135 key c 0 1"}},
        // b's press at 40 is refused, and tried again 5 ms later (at the
        // first frame after that).
        {"StoppedBetweenReadyingAndPress", 38, 52, false,
         {"10 key a 1 0", "25 key a 0 1", "60 key b 1 0", "85 key b 0 1", "100 key c 1 0", "125 key c 0 1"}},
        // b and c are given up.
        {"StoppedForLong", 30, 14000, true, {"10 key a 1 0", "25 key a 0 1"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<std::string> lines = typeThrough(
            "abc", "", 14300,
            [&](TextOutput& output) {
                output.stoppedFrom = c.stoppedFrom;
                output.stoppedTo = c.stoppedTo;
                output.waitsWhileStopped = c.waitsWhileStopped;
            },
            {{10, 20}, {14100, 14110}});
        std::vector<std::string> expected = c.lines;
        expected.insert(expected.end(), typedAgain.begin(), typedAgain.end());
        EXPECT_EQ(lines, expected);
    }
}

}  // namespace
}  // namespace bindingtest
