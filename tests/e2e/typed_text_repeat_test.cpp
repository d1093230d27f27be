// Texts typed by a type_string binding on the real output chain, against the
// X server's key repeat, which repeats any key held past its repeat delay,
// XTest's too: each character arrives once in a real client (an xterm),
// whatever the interval and the repeat settings, also when they change while
// the output runs (xset r rate, xset r off).
//
// On the program's own clock (the frames' times, which the engine reads)
// each step comes exactly at the text's pace: a key held as long as the pace
// and the output allow (a press may be shorter, the pause after it is
// longer), the output's limit within the repeat delay it had read, the next
// press later only by the waits the output asked for. Under a delay too
// short to hold a key for a tick, and at an interval of 0, each key (the chat
// key too) goes up with its press; with repeat off a key is held as long as
// the pace holds it.
//
// In the server's raw key events every key goes up before the repeat delay
// the server timed its press by, and each step reaches the server when its
// tick ran. A busy machine may hold a tick or the server up: how long is
// measured (the tick's thread woke late, waited to run, or waited off the
// CPU while the server answered no one; the server took the events after
// they were sent while it answered no one), and a key held past the delay
// only by that is told as such in the test's output, not failed: the server
// may have repeated it, and the xterm may read that character more than
// once.
#include <gtest/gtest.h>  // before the X11 headers, whose macros it trips over

#include "RealChainHost.h"

#include <X11/XKBlib.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <iostream>
#include <sstream>
#include <thread>

#include "tests/support/Eventually.h"
#include "tests/support/KeymapTimingWatch.h"
#include "tests/support/ServerPulse.h"
#include "tests/support/ServerRepeats.h"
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

// Frame lines every 5 ms from fromMs to endMs: P1L button 1 (mask 0x20) is
// down during [10, 20).
std::string tapFrames(int fromMs, int endMs)
{
    std::ostringstream script;
    for (int ms = fromMs; ms <= endMs; ms += 5)
        script << "frame " << ms << " P1L buttons=" << (ms >= 10 && ms < 20 ? 0x20 : 0) << "\n";
    return script.str();
}

std::size_t characters(const std::string& utf8)
{
    return utf8Characters(utf8).size();
}

// A key press and its release: the server's events, or the ticks that sent
// them.
template <typename T>
struct Press {
    T down{};
    T up{};
    bool released = false;
};

// The presses among the events, each with its release, in order.
std::vector<Press<KeymapTimingWatch::KeyEvent>> pressesOf(const std::vector<KeymapTimingWatch::KeyEvent>& events)
{
    std::vector<Press<KeymapTimingWatch::KeyEvent>> presses;
    std::vector<std::pair<int, std::size_t>> open;  // keycode, press
    for (const KeymapTimingWatch::KeyEvent& event : events) {
        if (event.down) {
            open.emplace_back(event.keycode, presses.size());
            presses.push_back({event, {}, false});
            continue;
        }
        const auto found =
            std::find_if(open.begin(), open.end(), [&](const auto& o) { return o.first == event.keycode; });
        if (found != open.end()) {
            presses[found->second].up = event;
            presses[found->second].released = true;
            open.erase(found);
        }
    }
    return presses;
}

// The presses the engine sent, one key at a time, by the ticks they came in.
std::vector<Press<std::size_t>> pressesOf(const std::vector<RealChainHost::KeySend>& sends)
{
    std::vector<Press<std::size_t>> presses;
    for (const RealChainHost::KeySend& send : sends) {
        if (send.press)
            presses.push_back({send.tick, send.tick, send.release});
        else if (send.release && !presses.empty() && !presses.back().released)
            presses.back() = {presses.back().down, send.tick, true};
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
// The steps come on the ticks, every 5 ms of the program's clock: each at the
// first one after its time.
constexpr double kTickMs = 5.0;
// How long the output may work on a tick's events besides the time the
// machine held it up.
constexpr double kOwnSendMs = 50.0;
// How long the program's clock may run on past the frames of a text for the
// waits the output asks for.
constexpr int kLongestWaitsMs = 5000;
// The server's times are whole milliseconds, told on the test's clock within
// about one more.
constexpr std::chrono::milliseconds kServerMs{2};

using Clock = RealChainHost::Clock;

double msFrom(Clock::time_point from, Clock::time_point to)
{
    return std::chrono::duration<double, std::milli>(to - from).count();
}

// From a tick, the time of the first tick more than `ms` later.
double firstTickAfter(double ms)
{
    return kTickMs * (std::floor(ms / kTickMs) + 1.0);
}

// What the output may answer for how long a typed key may stay down under
// the server's key repeat: at most half the delay, and at least 50 ms less;
// with its press (0) under a delay too short to hold a key for a tick; no
// limit with repeat off.
bool keepsTheRepeatsRoom(double answer, bool repeatOn, int delayMs)
{
    if (!repeatOn)
        return std::isinf(answer);
    if (delayMs < kShortestDelayToHoldFor)
        return answer == 0.0;
    return answer >= 0.0 && answer <= std::min(delayMs / 2.0, delayMs - 50.0);
}

// How long the machine held an event of a tick up on its way to the server:
// the tick's thread woke late, or waited to run while it worked, or waited
// off the CPU while the server was silent, answering no one at once (the
// output waits for the server's answer where it needs one), or the server
// took the event after it was sent while it was silent. Written out for the
// test's output.
struct HeldUp {
    double ms = 0.0;
    std::string why;
};
HeldUp heldUp(const RealChainHost::Tick& tick, Clock::time_point taken, const ServerPulse& pulse)
{
    const auto ms = [](auto time) { return std::chrono::duration<double, std::milli>(time).count(); };
    const double woke = std::max(0.0, msFrom(tick.due, tick.woke));
    const double waited = ms(tick.waitedToRun);
    const double offTheCpu = std::max(0.0, msFrom(tick.woke, tick.flushed) - ms(tick.ran) - waited);
    const double serverSilent = ms(pulse.silentFrom(tick.woke, tick.flushed));
    const double server = std::max(0.0, msFrom(tick.flushed, taken));
    const double serverSilentAfter = ms(pulse.silentFrom(tick.flushed, std::max(tick.flushed, taken)));
    std::ostringstream why;
    why << "the tick woke " << woke << " ms late, waited " << waited << " ms to run and " << offTheCpu
        << " ms off the CPU (the server silent " << serverSilent << " ms of it), the server took it " << server
        << " ms after it was sent (silent " << serverSilentAfter << " ms of it)";
    return {woke + waited + std::min(offTheCpu, serverSilent) + std::min(server, serverSilentAfter), why.str()};
}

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
    // The cases change the delay, not the interval.
    unsigned delayNow = 0;
    unsigned repeatInterval = 0;
    XkbGetAutoRepeatRate(display.get(), XkbUseCoreKbd, &delayNow, &repeatInterval);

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
        // The delay is read anew when another client changes it, from the
        // first press after the server's change on.
        {"DelayShortenedWhileTyping", true, 660, "abcd", 420, 1, 200},
    };
    // What the xterm has read so far.
    std::string arrived;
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
        const std::string before = arrived;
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
        const ServerPulse pulse;
        ASSERT_TRUE(pulse.ok());
        std::string problem;
        const int endMs = static_cast<int>(count + 1) * std::max(c.interval, 20) + 200;
        bool played = host.play(tapFrames(0, endMs), problem);
        // The presses wait as long as the output asks, by its own clock: the
        // program's runs ahead of it while the ticks catch up after a
        // held-up one, and the text may still be on its way.
        const auto typedToTheEnd = [&] {
            const std::vector<Press<std::size_t>> sent = pressesOf(host.keySends());
            return sent.size() == characters(c.chatKey + c.text) && sent.back().released;
        };
        for (int ms = endMs; played && !typedToTheEnd() && ms < endMs + kLongestWaitsMs; ms += 200)
            played = host.play(tapFrames(ms + 5, ms + 200), problem, true);
        typing = false;
        if (change.joinable())
            change.join();
        ASSERT_TRUE(played) << problem;
        const std::vector<std::string> typed = utf8Characters(c.chatKey + c.text);
        const auto readSince = [&] { return reader.text().substr(std::min(before.size(), reader.text().size())); };
        // Every character has arrived (the server's repeats are judged below).
        ASSERT_TRUE(velkarotest::eventually(
            [&] { return reader.text().rfind(before, 0) == 0 && readsInOrder(readSince(), typed); },
            std::chrono::seconds(10)))
            << "typed " << before << c.chatKey << c.text << ", the xterm read " << reader.text();

        // The chat key's press first, then the characters', each once.
        const std::vector<RealChainHost::Tick>& ticks = host.ticks();
        const std::vector<Press<std::size_t>> sent = pressesOf(host.keySends());
        // The server takes the last release a little after its tick.
        std::vector<Press<KeymapTimingWatch::KeyEvent>> taken;
        velkarotest::eventually([&] {
            taken = pressesOf(watch.keyEvents());
            return taken.size() >= typed.size() &&
                   std::all_of(taken.begin(), taken.end(), [](const auto& press) { return press.released; });
        });
        const std::vector<Time> repeatChanges = watch.repeatChanges();
        const std::vector<RealChainHost::Answer>& longest = host.longestPressAnswers();
        ASSERT_EQ(sent.size(), typed.size());
        ASSERT_EQ(taken.size(), typed.size());
        ASSERT_EQ(longest.size(), typed.size()) << "the output is asked once a press";
        ASSERT_EQ(repeatChanges.size(), c.changeAfter > 0 ? 1u : 0u);

        std::vector<int> repeats(typed.size(), 0);
        std::size_t underTheChange = 0;
        for (std::size_t i = 0; i < typed.size(); ++i) {
            SCOPED_TRACE("press " + std::to_string(i) + " (" + typed[i] + ")");
            ASSERT_TRUE(sent[i].released);
            ASSERT_TRUE(taken[i].released);
            const RealChainHost::Tick& down = ticks[sent[i].down];
            const RealChainHost::Tick& up = ticks[sent[i].up];
            ASSERT_EQ(longest[i].tick, sent[i].down);

            // The output's limit: within the delay it had read when the
            // engine asked. The server tells of a change before it answers
            // anyone after it: the output has read a change by a tick before
            // which the server answered the pulse after the change. One the
            // server made while the tick ran may have been read.
            bool mustKnow = false;
            bool mayKnow = false;
            for (const Time changed : repeatChanges) {
                const Clock::time_point change = watch.steadyTime(changed);
                mustKnow = mustKnow || (change < down.woke && pulse.silentFrom(change, down.woke) <
                                                                  down.woke - change - kServerMs);
                mayKnow = mayKnow || change < down.flushed + kServerMs;
            }
            const bool knewOld = keepsTheRepeatsRoom(longest[i].ms, c.repeatOn, c.delayMs);
            const bool knewNew = c.changeAfter > 0 && keepsTheRepeatsRoom(longest[i].ms, true, c.delayAfterMs);
            EXPECT_TRUE(mustKnow ? knewNew : mayKnow ? knewOld || knewNew : knewOld)
                << "the output let a typed key stay down " << longest[i].ms << " ms under a repeat delay of "
                << (mustKnow ? c.delayAfterMs : c.delayMs) << " ms";
            underTheChange += mustKnow ? 1 : 0;

            // On the program's clock: held as long as the pace and the
            // output allow, or released with its press.
            const bool chatKey = !c.chatKey.empty() && i == 0;
            const double pace = c.interval * (!chatKey && i + 2 >= typed.size() ? 1.0 : 0.5);
            const double hold = std::min(pace, longest[i].ms);
            const double held = up.scriptMs - down.scriptMs;
            EXPECT_EQ(held, hold > 0.0 ? firstTickAfter(hold) : 0.0) << "held on the program's clock";
            if (hold <= 0.0)
                togetherHeld.push_back(taken[i].up.time - taken[i].down.time);

            // The next press at the pace, later only by the waits the output
            // asked for in between.
            if (i + 1 < typed.size()) {
                double expected = firstTickAfter(pace) + firstTickAfter(c.interval * 0.5);
                for (const RealChainHost::Answer& wait : host.prepareAnswers()) {
                    if (wait.tick > sent[i].down && wait.tick < sent[i + 1].down && wait.ms > 0.0)
                        expected += firstTickAfter(wait.ms);
                }
                EXPECT_EQ(ticks[sent[i + 1].down].scriptMs - down.scriptMs, expected)
                    << "from press to press on the program's clock";
            }

            // Each event reached the server when its tick ran, but for the
            // time the machine held it up.
            const Clock::time_point takenDown = watch.steadyTime(taken[i].down.time);
            const Clock::time_point takenUp = watch.steadyTime(taken[i].up.time);
            const HeldUp downHeldUp = heldUp(down, takenDown, pulse);
            const HeldUp upHeldUp = heldUp(up, takenUp, pulse);
            EXPECT_LE(msFrom(down.due, takenDown) - downHeldUp.ms, kOwnSendMs)
                << "the press reached the server " << msFrom(down.due, takenDown) << " ms after its tick was due; "
                << downHeldUp.why;
            EXPECT_LE(msFrom(up.due, takenUp) - upHeldUp.ms, kOwnSendMs)
                << "the release reached the server " << msFrom(up.due, takenUp) << " ms after its tick was due; "
                << upHeldUp.why;

            // Up before the repeat delay the server timed the press by, but
            // for a release that the machine held up; or one whose press the
            // server took under a delay that the output could not have read
            // yet.
            if (!c.repeatOn)
                continue;
            const int delay = taken[i].down.repeatChangesBefore > 0 ? c.delayAfterMs : c.delayMs;
            const long serverHeld = static_cast<long>(taken[i].up.time - taken[i].down.time);
            if (serverRepeats(serverHeld, delay, static_cast<int>(repeatInterval)) == 0)
                continue;
            const bool readTooLate = delay == c.delayAfterMs && !knewNew && !mustKnow;
            const bool heldUpLong = serverRepeats(serverHeld - static_cast<long>(upHeldUp.ms), delay,
                                                  static_cast<int>(repeatInterval)) == 0;
            EXPECT_TRUE(readTooLate || heldUpLong)
                << "held " << serverHeld << " ms by the server under a " << delay << " ms repeat delay ("
                << held << " ms on the program's clock); its release: " << upHeldUp.why;
            if (!readTooLate && !heldUpLong)
                continue;
            repeats[i] = serverRepeats(serverHeld, delay, static_cast<int>(repeatInterval));
            std::cout << c.name << ": press " << i << " (" << typed[i] << ") held " << serverHeld
                      << " ms by the server under a " << delay << " ms repeat delay, not judged: "
                      << (readTooLate ? "the server changed the delay after the output read it; "
                                      : "a busy machine held its release up; ")
                      << upHeldUp.why << "\n";
        }
        if (c.changeAfter > 0 && underTheChange == 0)
            std::cout << c.name << ": the delay changed too late for a press to be judged under it\n";

        // The xterm read each character once, but for the server's repeats.
        if (std::any_of(repeats.begin(), repeats.end(), [](int n) { return n > 0; }))
            reader.waitUntilSettled();
        EXPECT_TRUE(readWithRepeats(readSince(), typed, repeats))
            << "typed " << c.chatKey << c.text << ", the xterm read " << readSince();
        arrived = reader.text();
        host.exitEngine();
    }
    ASSERT_FALSE(togetherHeld.empty());
    std::sort(togetherHeld.begin(), togetherHeld.end());
    EXPECT_LE(togetherHeld[togetherHeld.size() / 2], kTogetherMs)
        << "presses that go up with their press were held " << ::testing::PrintToString(togetherHeld) << " ms";
}

}  // namespace
