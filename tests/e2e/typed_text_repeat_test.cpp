// Texts typed by a type_string binding on the real output chain, against the
// X server's key repeat, which repeats any key held past its repeat delay,
// XTest's too: each character arrives once in a real client (an xterm),
// whatever the interval and the repeat settings, also when they change while
// the output runs (xset r rate, xset r off). Seen in the server's raw key
// events: every key goes up before the repeat delay, at the text's pace (a
// press may be shorter, the pause after it is longer); under a delay too
// short to hold a key for a tick, and at an interval of 0, each key (the chat
// key too) goes up with its press; with repeat off a key is held as long as
// the pace holds it.
#include <gtest/gtest.h>  // before the X11 headers, whose macros it trips over

#include "RealChainHost.h"

#include <X11/XKBlib.h>

#include <algorithm>
#include <atomic>
#include <iostream>
#include <map>
#include <sstream>
#include <thread>

#include "tests/support/Eventually.h"
#include "tests/support/KeymapTimingWatch.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TextReader.h"

namespace {

// Sets the server's key repeat as xset does (r rate DELAY, r on, r off).
void setKeyRepeat(Display* display, bool on, unsigned delayMs, unsigned intervalMs = 40)
{
    XkbSetAutoRepeatRate(display, XkbUseCoreKbd, delayMs, intervalMs);
    if (on)
        XAutoRepeatOn(display);
    else
        XAutoRepeatOff(display);
    XSync(display, False);
}

// The server's key repeat, set from a connection of the test's own and put
// back as it was.
class ServerKeyRepeat {
public:
    ServerKeyRepeat() : display_(XOpenDisplay(nullptr))
    {
        if (display_ == nullptr)
            return;
        XkbGetAutoRepeatRate(display_, XkbUseCoreKbd, &delay_, &interval_);
        XKeyboardState state;
        XGetKeyboardControl(display_, &state);
        on_ = state.global_auto_repeat == AutoRepeatModeOn;
    }
    ~ServerKeyRepeat()
    {
        if (display_ == nullptr)
            return;
        setKeyRepeat(display_, on_, delay_, interval_);
        XCloseDisplay(display_);
    }
    ServerKeyRepeat(const ServerKeyRepeat&) = delete;
    ServerKeyRepeat& operator=(const ServerKeyRepeat&) = delete;

    bool ok() const { return display_ != nullptr; }
    void set(bool on, int delayMs) { setKeyRepeat(display_, on, static_cast<unsigned>(delayMs), interval_); }

private:
    Display* display_;
    unsigned delay_ = 660;
    unsigned interval_ = 40;
    bool on_ = true;
};

// Frame lines every 5 ms from 0 to endMs: P1L button 1 (mask 0x20) is down
// during [10, 20).
std::string tapFrames(int endMs)
{
    std::ostringstream script;
    for (int ms = 0; ms <= endMs; ms += 5)
        script << "frame " << ms << " P1L buttons=" << (ms >= 10 && ms < 20 ? 0x20 : 0) << "\n";
    return script.str();
}

std::size_t characters(const std::string& utf8)
{
    return static_cast<std::size_t>(std::count_if(
        utf8.begin(), utf8.end(), [](char byte) { return (static_cast<unsigned char>(byte) & 0xC0) != 0x80; }));
}

struct Press {
    Time down = 0;
    Time up = 0;
};

// The key presses among the events, each with its release, in order.
std::vector<Press> pressesOf(const std::vector<KeymapTimingWatch::KeyEvent>& events)
{
    std::vector<Press> presses;
    std::vector<std::pair<int, std::size_t>> open;  // keycode, press
    for (const KeymapTimingWatch::KeyEvent& event : events) {
        if (event.down) {
            open.emplace_back(event.keycode, presses.size());
            presses.push_back({event.time, 0});
            continue;
        }
        const auto found =
            std::find_if(open.begin(), open.end(), [&](const auto& o) { return o.first == event.keycode; });
        if (found != open.end()) {
            presses[found->second].up = event.time;
            open.erase(found);
        }
    }
    return presses;
}

struct RepeatCase {
    const char* name;
    bool repeatOn;
    int delayMs;
    std::string text;
    int interval;
    // Once this many characters have arrived, the repeat delay becomes
    // delayAfterMs (0: no change).
    std::size_t changeAfter = 0;
    int delayAfterMs = 0;
    // Pressed before the text; empty: none.
    std::string chatKey = {};
};

// Under a shorter repeat delay a key cannot be held even for a tick without
// its repeat coming near.
constexpr int kShortestDelayToHoldFor = 60;
// A press and a release sent together reach the server within this much of
// each other, but for some that a busy machine holds the server up between:
// the middle one of all such presses must. A release sent a tick later
// comes mostly 4 ms or more after its press.
constexpr Time kTogetherMs = 3;

TEST(TypedTextAgainstKeyRepeat, EachCharacterArrivesOnceAtTheTextsPace)
{
    ServerKeyRepeat repeat;
    ASSERT_TRUE(repeat.ok()) << "no X display";
    std::unique_ptr<Display, int (*)(Display*)> display(XOpenDisplay(nullptr), XCloseDisplay);
    TextReader reader(TextReader::Reads::EachCharacter);
    ASSERT_TRUE(reader.focus(display.get()));
    RealChainHost host;
    ASSERT_TRUE(host.ok()) << "no XTest";
    velkarotest::TempFolder folder("velkaro-e2e");

    const RepeatCase cases[] = {
        // Xvfb's and Xorg's own settings: the character before the last
        // is held a whole interval, past the delay.
        {"XvfbDefaults", true, 660, "ab", 700},
        // xset r rate 200 30, with characters on spare keycodes.
        {"ShortDelay", true, 200, "\xd0\x96\xd1\x83\xd0\xba", 400},
        // Too short to hold a key for a tick: pressed and released at once.
        {"VeryShortDelay", true, 30, "xyz", 200},
        // No interval: each key, the chat key and the last two characters
        // included, goes up with its press, however late the next tick.
        {"IntervalZeroUnderVeryShortDelay", true, 30, "\xd0\x96" "ab\xc3\xa9" "cd", 0, 0, 0, "t"},
        {"IntervalZeroUnderShortestDelayHeld", true, kShortestDelayToHoldFor, "\xd0\x96" "ab\xc3\xa9" "cd", 0, 0, 0,
         "t"},
        // Nothing repeats: the keys are held as the pace holds them.
        {"RepeatOff", false, 50, "ab", 200},
        // The delay is read anew when another client changes it (the
        // characters from the one after next on are checked against it).
        {"DelayShortenedWhileTyping", true, 660, "abcd", 420, 1, 200},
    };
    std::string typed;
    // How long each press that must go up with its press was held.
    std::vector<Time> togetherHeld;
    for (const RepeatCase& c : cases) {
        SCOPED_TRACE(c.name);
        repeat.set(c.repeatOn, c.delayMs);
        KeymapTimingWatch watch;
        ASSERT_TRUE(watch.ok()) << "no raw key events";
        const std::string config = folder.write(
            std::string(c.name) + ".zvk",
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<game_list><game><full_name>Repeat</full_name>"
            "<exe_name>force</exe_name><binding><conditions><button>1</button></conditions><actions><type_string>"
            "<auto_enter>false</auto_enter>" + (c.chatKey.empty() ? "" : "<chat_key>" + c.chatKey + "</chat_key>") +
            "<interval>" + std::to_string(c.interval) + "</interval><string>" + c.text +
            "</string></type_string></actions></binding></game></game_list>\n");
        ASSERT_EQ(host.loadAndSelect(config, reader.window()), "Repeat");

        // The change comes from another client while the text is typed.
        const std::string before = typed;
        std::atomic<bool> typing{true};
        std::thread change;
        if (c.changeAfter > 0) {
            change = std::thread([&] {
                Display* other = XOpenDisplay(nullptr);
                if (other == nullptr)
                    return;
                if (velkarotest::eventually(
                        [&] { return !typing || characters(reader.text()) >= characters(before) + c.changeAfter; },
                        std::chrono::seconds(10)))
                    setKeyRepeat(other, true, static_cast<unsigned>(c.delayAfterMs));
                XCloseDisplay(other);
            });
        }
        const std::size_t count = characters(c.text);
        std::string problem;
        const bool played =
            host.play(tapFrames(static_cast<int>(count + 1) * std::max(c.interval, 20) + 200), problem);
        typing = false;
        if (change.joinable())
            change.join();
        ASSERT_TRUE(played) << problem;
        typed += c.chatKey + c.text;
        ASSERT_TRUE(reader.waitForText(typed)) << "typed " << typed << ", the xterm read " << reader.text();

        // The chat key's press first, then the characters'.
        const std::vector<Press> presses = pressesOf(watch.keyEvents());
        const std::size_t total = count + (c.chatKey.empty() ? 0 : 1);
        ASSERT_EQ(presses.size(), total);
        std::map<int, Time> longest;  // by the repeat delay in force
        for (std::size_t i = 0; i < total; ++i) {
            SCOPED_TRACE("press " + std::to_string(i));
            const Time held = presses[i].up - presses[i].down;
            const int delay = c.changeAfter > 0 && i > c.changeAfter ? c.delayAfterMs : c.delayMs;
            longest[delay] = std::max(longest[delay], held);
            if (c.repeatOn) {
                EXPECT_LT(held, static_cast<Time>(delay));
                if (c.interval == 0 || delay < kShortestDelayToHoldFor)
                    togetherHeld.push_back(held);
            } else {
                EXPECT_GE(held, static_cast<Time>(c.interval / 2 - 5));
            }
            // The text's pace: a character an interval after the one before
            // (and the character before the last held a whole one), each
            // step at the first frame after its time; a loaded machine may
            // send a press late.
            if (i + 1 < total) {
                const long gap = static_cast<long>(presses[i + 1].down - presses[i].down);
                const long usual = (i + 2 == total ? c.interval * 3 / 2 : c.interval) + 10;
                EXPECT_GE(gap, usual - 80);
                EXPECT_LE(gap, usual + 250);
            }
        }
        for (const auto& [delay, held] : longest)
            std::cout << c.name << ": longest press " << held << " ms, repeat delay " << delay << " ms\n";
        host.exitEngine();
    }
    ASSERT_FALSE(togetherHeld.empty());
    std::sort(togetherHeld.begin(), togetherHeld.end());
    EXPECT_LE(togetherHeld[togetherHeld.size() / 2], kTogetherMs)
        << "presses that go up with their press were held " << ::testing::PrintToString(togetherHeld) << " ms";
}

}  // namespace
