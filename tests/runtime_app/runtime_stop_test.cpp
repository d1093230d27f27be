// The real Velkaro program, stopped and continued as a shell's job is: at
// Ctrl+Z (SIGTSTP to its process group), SIGTTIN or SIGTTOU it lets go of
// the keys it holds, gives back its spare keycodes and puts the user's mouse
// settings back before it stops, also when the stop comes right after a
// continue; at SIGCONT it holds again what its bindings still hold, and a
// button let go of while it was stopped stays up. Where the kernel does not
// stop it (an orphaned process group) it lets go and holds again at once; a
// stop signal ignored at its start changes nothing. A text it types goes on
// where it stopped, and a character typed just before a stop reaches a
// client that reads it late. A SIGCONT that comes before a stop has taken
// effect cancels it.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <sstream>
#include <thread>

// Qt before the X11 headers, whose macros it trips over.
#include "tests/runtime_app/RuntimeProcess.h"
#include "gui/CloseDeadline.h"
#include "tests/e2e/TestWindow.h"
#include "tests/support/Eventually.h"
#include "tests/support/KeymapTimingWatch.h"
#include "tests/support/LateKeyReader.h"
#include "tests/support/ProcessSignals.h"
#include "tests/support/ServerKeyboard.h"
#include "tests/support/TextReader.h"

#include <X11/Xatom.h>

namespace {

using namespace std::chrono_literals;
using StopClock = std::chrono::steady_clock;

// The script: button 1 of the right controller goes down at kFirstPress of
// the script's clock (which starts with the program) and then every
// kHold + kGap, for kHold each time.
constexpr auto kFirstPress = 500ms;
constexpr auto kHold = 1000ms;
constexpr auto kGap = 400ms;
// How late after the script's time a tick sends what it changed.
constexpr auto kTickSlack = 15ms;
// The longest a start of the program may take until its game is in play:
// seconds under the sanitizers on a busy machine. Only a bound: the tests
// wait for what they see.
constexpr auto kProgramStart = 60s;

std::string stopTestScript()
{
    std::ostringstream script;
    script << "controllers 2\nframe 0\n";
    for (auto press = kFirstPress; press < 120s; press += kHold + kGap)
        script << "frame " << press.count() << " P1R buttons=0x20\nframe " << (press + kHold).count()
               << " P1R buttons=0\n";
    return script.str();
}

// A game in play whatever the window in front (a forced game): while the
// button is down it holds left Shift, at each press it types an e with an
// acute accent (a character the US layout lacks: a spare keycode is mapped
// to it for two seconds; a named keysym, which Xlib names without
// allocating), and its pointer sets the system's mouse settings.
constexpr const char* kStopTestGame =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?><game_list><game><full_name>Stop Test Game</full_name>"
    "<exe_name>force</exe_name><mouse_pointer><controller>P1R</controller><mode>wand</mode>"
    "<absolute>false</absolute><sensitivity>1.0</sensitivity></mouse_pointer><binding><conditions><button>"
    "<controller>P1R</controller><which>1</which></button></conditions><actions><key>left_shift</key>"
    "<type_string>\u00e9</type_string></actions></binding></game></game_list>";

using velkarotest::processState;

std::array<int, 3> pointerControl(Display* display)
{
    std::array<int, 3> control{};
    XGetPointerControl(display, &control[0], &control[1], &control[2]);
    return control;
}

std::vector<std::string> shiftEvents(const std::vector<std::string>& events)
{
    std::vector<std::string> shift;
    std::copy_if(events.begin(), events.end(), std::back_inserter(shift),
                 [](const std::string& event) { return event.find("Shift_L") != std::string::npos; });
    return shift;
}

// Left Shift on the server as the script holds it: the test learns the
// script's timing from what it sees (the script's clock starts after the
// test starts the program, at a moment the test does not know).
class ScriptedShift {
public:
    ScriptedShift(Display* display, StopClock::time_point started)
        : display_(display), releaseNotBefore_(started + kFirstPress + kHold)
    {
    }

    bool isDown()
    {
        const std::vector<std::string> down = keysDown(display_);
        return std::find(down.begin(), down.end(), "Shift_L") != down.end();
    }

    // Waits until Shift is down with at least `left` of its hold to come
    // (a later hold when the first seen ends sooner).
    bool waitForHoldWithAtLeast(std::chrono::milliseconds left)
    {
        return velkarotest::eventually([&] { return watch() && releaseNotBefore_ - StopClock::now() >= left; },
                                       kProgramStart);
    }
    // Waits until the script has let go `count` times from now.
    bool waitForReleases(int count)
    {
        const int until = releases_ + count;
        return velkarotest::eventually(
            [&] {
                watch();
                return releases_ >= until;
            },
            count * (kHold + kGap) + 3s);
    }

private:
    // Looks once; whether Shift is down.
    bool watch()
    {
        const bool down = isDown();
        const StopClock::time_point now = StopClock::now();
        if (down) {
            lastSeenDown_ = now;
        } else if (down_) {
            // Released after the last look: the next hold's times follow.
            ++releases_;
            releaseNotBefore_ = lastSeenDown_ - kTickSlack + kGap + kHold;
        }
        down_ = down;
        return down;
    }

    Display* display_;
    bool down_ = false;
    int releases_ = 0;
    StopClock::time_point lastSeenDown_;
    // The release of the hold in progress (or the next) comes no earlier.
    StopClock::time_point releaseNotBefore_;
};

// The X server's clock, in which its events are timed (milliseconds; it
// wraps at 32 bits): the time of a change to a property of a window of its
// own.
class ServerClock {
public:
    explicit ServerClock(Display* display)
        : display_(display),
          window_(XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 1, 1, 0, 0, 0)),
          property_(XInternAtom(display, "VELKARO_TEST_CLOCK", False))
    {
        XSelectInput(display_, window_, PropertyChangeMask);
    }
    ~ServerClock()
    {
        XDestroyWindow(display_, window_);
        XSync(display_, False);
    }
    ServerClock(const ServerClock&) = delete;
    ServerClock& operator=(const ServerClock&) = delete;

    Time now()
    {
        XChangeProperty(display_, window_, property_, XA_STRING, 8, PropModeAppend, nullptr, 0);
        XEvent event;
        XWindowEvent(display_, window_, PropertyChangeMask, &event);
        return event.xproperty.time;
    }
    // From `from` to `to`.
    static std::chrono::milliseconds between(Time from, Time to)
    {
        return std::chrono::milliseconds(static_cast<std::int32_t>(static_cast<std::uint32_t>(to - from)));
    }
    static Time plus(Time time, std::chrono::milliseconds more)
    {
        return static_cast<std::uint32_t>(time + static_cast<std::uint32_t>(more.count()));
    }

private:
    Display* display_;
    Window window_;
    Atom property_;
};

// When the script's last press of the button among `events` (the test
// window's, on the server's clock) was due, at the latest. A step goes out
// at the first tick after its time, later while the machine holds the
// program: so the press and each release and press before it, in the
// script's pace, say it was due no later than they were sent less the time
// between, and the one sent soonest after its time says the most.
struct ScriptPace {
    bool found = false;
    Time pressDue = 0;
    // How far apart from the script's pace the program sent those steps: a
    // tick or two unless the machine held it.
    std::chrono::milliseconds offPace{0};
    // The first release after that press (0: none), a stop's let-go when it
    // came before the script's release was due.
    Time releasedAfter = 0;
};

ScriptPace lastPressOf(const std::vector<TestWindow::TimedEvent>& events)
{
    ScriptPace pace;
    Time lastPress = 0;
    std::chrono::milliseconds soonest = std::chrono::milliseconds::max();
    std::chrono::milliseconds latest = std::chrono::milliseconds::min();
    // From the last press back, releases and presses in turn.
    bool press = true;
    std::chrono::milliseconds before{0};
    for (auto event = events.rbegin(); event != events.rend(); ++event) {
        const bool isPress = event->name == "press Shift_L";
        if (!isPress && event->name != "release Shift_L")
            continue;
        if (!pace.found && !isPress) {
            pace.releasedAfter = event->time;
            continue;
        }
        if (isPress != press)
            break;
        if (!pace.found)
            lastPress = event->time;
        pace.found = true;
        // When the last press was due, were this step sent at its time.
        const auto due = ServerClock::between(lastPress, event->time) + before;
        soonest = std::min(soonest, due);
        latest = std::max(latest, due);
        before += press ? std::chrono::milliseconds(kGap) : std::chrono::milliseconds(kHold);
        press = !press;
    }
    if (pace.found) {
        pace.pressDue = ServerClock::plus(lastPress, soonest);
        pace.offPace = latest - soonest;
    }
    return pace;
}

// Button 1 of the right controller down from kFirstPress on, let go of for
// a moment every kRepressEvery and pressed again, for two minutes. A
// binding whose game comes into play while its button is already down holds
// nothing; so however late the program starts on a busy machine, the next
// press after its game is in play holds the keys, and a test sees them down
// again within kRepressEvery of any such moment.
constexpr auto kRepressEvery = 2000ms;
std::string heldAllAlongScript()
{
    std::ostringstream script;
    script << "controllers 2\nframe 0\n";
    for (auto press = kFirstPress; press < 120s; press += kRepressEvery)
        script << "frame " << press.count() << " P1R buttons=0x20\nframe " << (press + kRepressEvery - 100ms).count()
               << " P1R buttons=0\n";
    return script.str();
}

// Button 1 of the right controller pressed every second for two minutes,
// so that the first press after the game is in play starts a text the test
// waits for, however late the program starts (a press before goes unseen).
// Presses while it types change nothing; one after its end types it again,
// after the test has read it.
std::string pressedEverySecondScript()
{
    std::ostringstream script;
    script << "controllers 2\nframe 0\n";
    for (auto press = 500ms; press < 120s; press += 1s)
        script << "frame " << press.count() << " P1R buttons=0x20\nframe " << (press + 100ms).count()
               << " P1R buttons=0\n";
    return script.str();
}

// While the button is down: W, left Shift and the left mouse button; its
// pointer sets the system's mouse settings.
constexpr const char* kHoldingGame =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?><game_list><game><full_name>Holding Game</full_name>"
    "<exe_name>force</exe_name><mouse_pointer><controller>P1R</controller><mode>wand</mode>"
    "<absolute>false</absolute><sensitivity>1.0</sensitivity></mouse_pointer><binding><conditions><button>"
    "<controller>P1R</controller><which>1</which></button></conditions><actions><key>w</key>"
    "<key>left_shift</key><mouse_button>left</mouse_button></actions></binding></game></game_list>";

// What is down on the server, whoever holds it: keys by name, then mouse
// buttons as "button N".
std::vector<std::string> heldOnServer(Display* display)
{
    std::vector<std::string> held = keysDown(display);
    for (int button : buttonsDown(display))
        held.push_back("button " + std::to_string(button));
    return held;
}

const std::array<int, 3> kUserControl{2, 1, 4};
const std::array<int, 3> kGameControl{1, 1, 0};

// Of a shell with job control: a job's process group, whose parent (the
// test) is in another group of the same session; the stop signals take
// their default action, whatever the test was started with.
void ownGroup()
{
    setpgid(0, 0);
    for (int number : {SIGTSTP, SIGTTIN, SIGTTOU})
        signal(number, SIG_DFL);
}

class RuntimeStopTest : public RuntimeProgramTest {
protected:
    void SetUp() override
    {
        ASSERT_NE(display_, nullptr);
        saved_ = pointerControl(display_.get());
        // The user's mouse settings: doubling past 4 pixels; the game's
        // pointer turns that off (1/1).
        setPointerControl(kUserControl);
        home.writeSettings(kQuietSettings);
        home.writeUserConfig("stop.zvk", kStopTestGame);
    }

    // Starts the program in a process group of its own, as a shell with job
    // control starts a job, after `inChild` in the child.
    std::unique_ptr<RuntimeProcess> startJob(void (*inChild)(), const std::string& scriptText = stopTestScript())
    {
        RuntimeProcess::Launch launch;
        launch.display = true;
        launch.inChild = inChild;
        const std::string script = home.write("stop.script", scriptText);
        started_ = StopClock::now();
        return std::make_unique<RuntimeProcess>(home, script, launch);
    }

    // Starts the holding game as a job and waits until it holds its two
    // keys and button.
    void startHoldingJob(std::unique_ptr<RuntimeProcess>& runtime)
    {
        home.writeUserConfig("stop.zvk", kHoldingGame);
        runtime = startJob(&ownGroup, heldAllAlongScript());
        ASSERT_TRUE(runtime->started());
        ASSERT_TRUE(velkarotest::eventually([&] { return heldOnServer(display_.get()).size() == 3; }, kProgramStart))
            << ::testing::PrintToString(heldOnServer(display_.get())) << runtime->transcript().toStdString();
    }

    void TearDown() override
    {
        if (display_ != nullptr)
            setPointerControl(saved_);
    }
    void setPointerControl(const std::array<int, 3>& control)
    {
        XChangePointerControl(display_.get(), True, True, control[0], control[1], control[2]);
        XSync(display_.get(), False);
    }

    std::unique_ptr<Display, int (*)(Display*)> display_{XOpenDisplay(nullptr), XCloseDisplay};
    std::array<int, 3> saved_{};
    StopClock::time_point started_;
};

// A text of characters on spare keycodes (each press makes a stop's let-go
// wait until a client that reads it late has read it), in UTF-8.
std::string spareText(std::size_t length)
{
    const char* const characters[] = {"\u00e9", "\u20ac", "\u00f1", "\u00df", "\u2026", "\u00e4",
                                      "\u00f6", "\u00fc", "\u00e7", "\u00e0", "\u00e8", "\u00f8"};
    std::string text;
    for (std::size_t i = 0; i < length; ++i)
        text += characters[i % std::size(characters)];
    return text;
}

// A game that types `text` at each press of button 1 of the right
// controller.
std::string typingGame(const std::string& text)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><game_list><game><full_name>Stop Test Game</full_name>"
           "<exe_name>force</exe_name><binding><conditions><button><controller>P1R</controller><which>1</which>"
           "</button></conditions><actions><type_string><auto_enter>false</auto_enter><string>" +
           text + "</string></type_string></actions></binding></game></game_list>";
}

TEST_F(RuntimeStopTest, LetsGoBeforeItStopsAndHoldsAgainWhatIsStillHeldWhenItRunsAgain)
{
    TestWindow window;
    ASSERT_TRUE(window.ok());
    const std::vector<KeySym> mapping = keyboardMapping(display_.get());
    const std::unique_ptr<RuntimeProcess> runtime = startJob(&ownGroup);
    ASSERT_TRUE(runtime->started());
    const pid_t job = static_cast<pid_t>(runtime->processId());
    ScriptedShift shift(display_.get(), started_);
    ASSERT_TRUE(shift.waitForHoldWithAtLeast(400ms)) << runtime->transcript().toStdString();
    // The accented e's spare keycode is mapped, the game's pointer has set its
    // mouse settings.
    ASSERT_TRUE(velkarotest::eventually([&] { return keyboardMapping(display_.get()) != mapping; }));
    ASSERT_TRUE(velkarotest::eventually([&] { return pointerControl(display_.get()) == kGameControl; }));

    for (const int number : {SIGTSTP, SIGTTIN, SIGTTOU}) {
        SCOPED_TRACE(strsignal(number));
        ::kill(-job, number);
        ASSERT_TRUE(velkarotest::eventually([&] { return processState(job) == 'T'; }))
            << runtime->transcript().toStdString();
        EXPECT_TRUE(velkarotest::eventually([&] { return keysDown(display_.get()).empty(); }))
            << ::testing::PrintToString(keysDown(display_.get()));
        EXPECT_TRUE(velkarotest::eventually([&] { return keyboardMapping(display_.get()) == mapping; }));
        EXPECT_TRUE(velkarotest::eventually([&] { return pointerControl(display_.get()) == kUserControl; }));

        ::kill(-job, SIGCONT);
        EXPECT_TRUE(velkarotest::eventually([&] { return processState(job) != 'T' && shift.isDown(); }))
            << ::testing::PrintToString(keysDown(display_.get()));
        EXPECT_TRUE(velkarotest::eventually([&] { return pointerControl(display_.get()) == kGameControl; }));
    }

    // Stopped at the next press, it stays stopped while the script lets go
    // (a wait the script sets): at SIGCONT nothing goes down, not even for a
    // moment, until the press after that. The script's times are taken from
    // when the program sent its steps, on the server's clock: two releases
    // and the presses after them.
    window.discardEvents();
    ASSERT_TRUE(shift.waitForReleases(2)) << ::testing::PrintToString(keysDown(display_.get()));
    ASSERT_TRUE(shift.waitForHoldWithAtLeast(500ms));
    ServerClock server(display_.get());
    ::kill(-job, SIGTSTP);
    ASSERT_TRUE(velkarotest::eventually([&] { return processState(job) == 'T'; }));
    const ScriptPace pace = lastPressOf(window.takeTimedEvents());
    ASSERT_TRUE(pace.found) << "no press of the script came";
    if (pace.offPace > kTickSlack)
        std::printf("the machine held the program: it sent the script's steps up to %lld ms apart from its pace\n",
                    static_cast<long long>(pace.offPace.count()));
    const Time releaseDue = ServerClock::plus(pace.pressDue, kHold);
    const Time nextPressDue = ServerClock::plus(releaseDue, kGap);
    // A press sent as late as the steps that timed the script was due this
    // much before nextPressDue, at most.
    constexpr auto kPressSlack = 100ms;
    // The stop came during the hold: its let-go came before the script's
    // release was due.
    bool judged = pace.releasedAfter != 0 && ServerClock::between(pace.releasedAfter, releaseDue) > 0ms;
    if (pace.releasedAfter == 0)
        ADD_FAILURE() << "the stop did not let go of Shift";
    else if (!judged)
        std::printf("the machine held the test: the program stopped only after the script let go; the quiet after "
                    "the continue is not judged\n");
    else
        std::this_thread::sleep_for(ServerClock::between(server.now(), releaseDue) + 50ms);
    const Time continuing = server.now();
    ::kill(-job, SIGCONT);
    const auto quiet = ServerClock::between(server.now(), nextPressDue) - kPressSlack;
    if (judged && quiet < 100ms) {
        judged = false;
        const auto before = quiet + kPressSlack;
        std::printf("the machine held the test: it continued the program %lld ms %s the script's next press was "
                    "due; the quiet after the continue is not judged\n",
                    static_cast<long long>(before >= 0ms ? before.count() : -before.count()),
                    before >= 0ms ? "before" : "after");
    }
    if (judged) {
        // Shift's first event after the continue is the script's next press,
        // not before its time.
        std::vector<TestWindow::TimedEvent> events = window.takeTimedEventsUntil(
            "press Shift_L", ServerClock::between(server.now(), nextPressDue) + 10s);
        const auto first = std::find_if(events.begin(), events.end(), [&](const TestWindow::TimedEvent& event) {
            return event.name.find("Shift_L") != std::string::npos &&
                   ServerClock::between(continuing, event.time) >= 0ms;
        });
        ASSERT_NE(first, events.end()) << "Shift did not go down again";
        EXPECT_EQ(first->name, "press Shift_L");
        EXPECT_GE(ServerClock::between(nextPressDue, first->time), -kPressSlack)
            << first->name << " came " << ServerClock::between(continuing, first->time).count()
            << " ms after the continue, " << ServerClock::between(first->time, nextPressDue).count()
            << " ms before the script's next press was due";
    }
    EXPECT_NE(processState(job), 'T');
    EXPECT_TRUE(velkarotest::eventually([&] { return shift.isDown(); })) << runtime->transcript().toStdString();

    runtime->sendSignal(SIGTERM);
    EXPECT_EQ(runtime->waitForExit(), 0) << runtime->transcript().toStdString();
    EXPECT_TRUE(window.nothingHeld());
    EXPECT_EQ(pointerControl(display_.get()), kUserControl);
}

// A stop that comes right after a continue lets go as every stop does, over
// a range of gaps between SIGCONT and SIGTSTP (1 to 15 ms, three times): the
// stop comes while the program settles after the continue (and takes the
// signal's default action), after it has asked to hold again but before the
// tick has held, or after that. Nothing is held and the user's mouse
// settings are in place during every stop: a hold-again asked for at a
// continue never runs once a stop has overtaken it. Each stop lasts longer
// than the settling (20 ms), so that some continues ask to hold again at
// once.
TEST_F(RuntimeStopTest, EveryStopLetsGoAlsoRightAfterAContinue)
{
    std::unique_ptr<RuntimeProcess> runtime;
    ASSERT_NO_FATAL_FAILURE(startHoldingJob(runtime));
    const pid_t job = static_cast<pid_t>(runtime->processId());
    ASSERT_TRUE(velkarotest::eventually([&] { return pointerControl(display_.get()) == kGameControl; }));

    for (int round = 0; round < 3; ++round) {
        for (auto gap = 1ms; gap <= 15ms; ++gap) {
            ::kill(-job, SIGCONT);
            std::this_thread::sleep_for(gap);
            ::kill(-job, SIGTSTP);
            ASSERT_TRUE(velkarotest::eventually([&] { return processState(job) == 'T'; }))
                << runtime->transcript().toStdString();
            // What the stop let go of reaches the server within moments;
            // what a stop left held stays so.
            EXPECT_TRUE(velkarotest::eventually(
                [&] {
                    return heldOnServer(display_.get()).empty() && pointerControl(display_.get()) == kUserControl;
                },
                2s))
                << "stopped " << gap.count() << " ms after a continue, it holds "
                << ::testing::PrintToString(heldOnServer(display_.get()));
            std::this_thread::sleep_for(25ms);
        }
    }

    ::kill(-job, SIGCONT);
    EXPECT_TRUE(velkarotest::eventually([&] { return heldOnServer(display_.get()).size() == 3; },
                                        kRepressEvery + 3s))
        << ::testing::PrintToString(heldOnServer(display_.get()));
    EXPECT_TRUE(velkarotest::eventually([&] { return pointerControl(display_.get()) == kGameControl; }));
    runtime->sendSignal(SIGTERM);
    EXPECT_EQ(runtime->waitForExit(), 0) << runtime->transcript().toStdString();
    EXPECT_TRUE(heldOnServer(display_.get()).empty());
    EXPECT_EQ(pointerControl(display_.get()), kUserControl);
}

// A stop in the first moments of a close (SIGINT, then at once Ctrl+Z or
// SIGSTOP, while the close has not yet come to its own work, whose time
// never counts) only stops the process: it stays stopped for longer than the
// close's limit, and once continued the close runs to its end, with status 0
// and without the close deadline's line (the display answered all along),
// and with nothing held. During a Ctrl+Z nothing is held; SIGSTOP cannot be
// caught, and may find the close's let-go not yet sent.
class StopDuringTheClose : public RuntimeStopTest, public ::testing::WithParamInterface<int> {};

TEST_P(StopDuringTheClose, OnlyStopsTheProcess)
{
    const int stop = GetParam();
    std::unique_ptr<RuntimeProcess> runtime;
    ASSERT_NO_FATAL_FAILURE(startHoldingJob(runtime));
    const pid_t job = static_cast<pid_t>(runtime->processId());

    runtime->sendSignal(SIGINT);
    ::kill(-job, stop);
    ASSERT_TRUE(velkarotest::eventually([&] { return processState(job) == 'T'; }))
        << runtime->transcript().toStdString();
    const auto stopped = StopClock::now();
    if (stop != SIGSTOP) {
        EXPECT_TRUE(velkarotest::eventually([&] { return heldOnServer(display_.get()).empty(); }))
            << ::testing::PrintToString(heldOnServer(display_.get()));
    }
    std::this_thread::sleep_until(stopped + CloseDeadline::kLimit + 300ms);
    EXPECT_EQ(processState(job), 'T');
    ::kill(-job, SIGCONT);
    EXPECT_EQ(runtime->waitForExit(), 0) << runtime->transcript().toStdString();
    EXPECT_FALSE(runtime->transcript().contains("did not answer")) << runtime->transcript().toStdString();
    EXPECT_TRUE(heldOnServer(display_.get()).empty());
    EXPECT_EQ(pointerControl(display_.get()), kUserControl);
}

INSTANTIATE_TEST_SUITE_P(Stops, StopDuringTheClose, ::testing::Values(SIGTSTP, SIGSTOP),
                         [](const auto& info) { return std::string(sigabbrev_np(info.param)); });

// A Ctrl+Z that comes while the close still gives back a spare keycode
// pressed moments before (SIGTERM right after a press, SIGTSTP 0 to 50 ms
// later) lets go as any stop does before the process stops: whenever it is
// stopped, no spare keycode is mapped and no key is down; at SIGCONT the
// close runs to its end.
TEST_F(RuntimeStopTest, AStopDuringTheClosesGiveBackLetsGoBeforeItStops)
{
    home.writeUserConfig("stop.zvk", typingGame(spareText(60)));
    const std::vector<KeySym> mapping = keyboardMapping(display_.get());
    for (const auto delay : {0ms, 10ms, 20ms, 30ms, 40ms, 50ms}) {
        SCOPED_TRACE("SIGTSTP " + std::to_string(delay.count()) + " ms after SIGTERM");
        LateKeyReader reader(30ms);
        ASSERT_TRUE(reader.ok());
        const std::unique_ptr<RuntimeProcess> runtime = startJob(&ownGroup, pressedEverySecondScript());
        ASSERT_TRUE(runtime->started());
        const pid_t job = static_cast<pid_t>(runtime->processId());
        ASSERT_TRUE(reader.waitForPresses(4, kProgramStart)) << runtime->transcript().toStdString();
        runtime->sendSignal(SIGTERM);
        std::this_thread::sleep_for(delay);
        ::kill(-job, SIGTSTP);
        ASSERT_TRUE(velkarotest::eventually([&] {
            const char state = processState(job);
            return state == 'T' || state == 'Z' || state == 0;
        })) << runtime->transcript().toStdString();
        // What it sent before it stopped reaches the server within moments.
        if (processState(job) == 'T') {
            EXPECT_TRUE(velkarotest::eventually(
                [&] { return keyboardMapping(display_.get()) == mapping && keysDown(display_.get()).empty(); }))
                << "stopped with a spare keycode mapped or a key down";
            EXPECT_EQ(processState(job), 'T');
        }
        ::kill(-job, SIGCONT);
        EXPECT_EQ(runtime->waitForExit(), 0) << runtime->transcript().toStdString();
        EXPECT_TRUE(velkarotest::eventually([&] { return keyboardMapping(display_.get()) == mapping; }));
        const std::size_t presses = reader.presses();
        EXPECT_TRUE(reader.waitForReads(presses));
        EXPECT_EQ(reader.misread(spareText(presses), LateKeyReader::LaterPresses::LeftOut),
                  std::vector<std::string>{});
    }
}

// Stopped (Ctrl+Z) and continued again and again while a binding types a
// text at its default pace, the program goes on with the text where it
// stopped: the text arrives whole in an xterm, nothing lost or doubled (the
// output, let go for the stop until a while after SIGCONT, has the
// characters due meanwhile wait).
TEST_F(RuntimeStopTest, ATextGoesOnWhereItStopped)
{
    const std::string text = "the quick brown fox jumps over the lazy dog 0123456789";
    home.writeUserConfig("stop.zvk", typingGame(text));
    TextReader reader(TextReader::Reads::EachCharacter);
    ASSERT_TRUE(reader.focus(display_.get()));
    const std::unique_ptr<RuntimeProcess> runtime = startJob(&ownGroup, pressedEverySecondScript());
    ASSERT_TRUE(runtime->started());
    const pid_t job = static_cast<pid_t>(runtime->processId());

    // A stop after every few characters, at whatever step of a character the
    // text is then.
    for (std::size_t arrived = 3; arrived < text.size() - 5; arrived += 5) {
        ASSERT_TRUE(velkarotest::eventually([&] { return reader.text().size() >= arrived; }, kProgramStart))
            << "the xterm read " << reader.text() << "\n" << runtime->transcript().toStdString();
        ::kill(-job, SIGTSTP);
        ASSERT_TRUE(velkarotest::eventually([&] { return processState(job) == 'T'; }));
        std::this_thread::sleep_for(100ms);
        ::kill(-job, SIGCONT);
    }
    EXPECT_TRUE(velkarotest::eventually([&] { return reader.text().size() >= text.size(); }, 10s))
        << "the xterm read " << reader.text();
    EXPECT_EQ(reader.text().substr(0, text.size()), text);

    runtime->sendSignal(SIGTERM);
    EXPECT_EQ(runtime->waitForExit(), 0) << runtime->transcript().toStdString();
}

// A text of characters on spare keycodes (56 of them, at the default pace)
// stopped (Ctrl+Z) four times, each right after a press: a client that looks
// each press up 30 ms after it (a busy xterm, Qt or Chromium program) reads
// every character right, since a stop gives a spare keycode back only once
// its last press is that far behind; and they are back before the process
// stops.
TEST_F(RuntimeStopTest, ACharacterPressedJustBeforeAStopReachesAClientThatReadsItLate)
{
    constexpr std::size_t kLength = 56;
    const std::string text = spareText(kLength);
    home.writeUserConfig("stop.zvk", typingGame(text));
    const std::vector<KeySym> mapping = keyboardMapping(display_.get());
    LateKeyReader reader(30ms);
    ASSERT_TRUE(reader.ok());
    const std::unique_ptr<RuntimeProcess> runtime = startJob(&ownGroup, pressedEverySecondScript());
    ASSERT_TRUE(runtime->started());
    const pid_t job = static_cast<pid_t>(runtime->processId());

    for (const std::size_t presses : {6, 19, 33, 47}) {
        ASSERT_TRUE(reader.waitForPresses(presses, kProgramStart)) << runtime->transcript().toStdString();
        ::kill(-job, SIGTSTP);
        ASSERT_TRUE(velkarotest::eventually([&] { return processState(job) == 'T'; }));
        EXPECT_TRUE(velkarotest::eventually(
            [&] { return keyboardMapping(display_.get()) == mapping && keysDown(display_.get()).empty(); }))
            << ::testing::PrintToString(keysDown(display_.get()));
        ::kill(-job, SIGCONT);
    }
    EXPECT_TRUE(reader.waitForReads(kLength, 20s));
    EXPECT_EQ(reader.misread(text, LateKeyReader::LaterPresses::LeftOut), std::vector<std::string>{});

    runtime->sendSignal(SIGTERM);
    EXPECT_EQ(runtime->waitForExit(), 0) << runtime->transcript().toStdString();
}

// Another client holds the server (XGrabServer) longer than a stop waits
// for the server to take the last press, while the program types a text on
// spare keycodes at 20 ms a character: a Ctrl+Z 100 ms into a 1.5 s hold,
// and later a SIGTERM 300 ms into a 2 s hold. A client that looks each press
// up 30 ms late reads every character right: no keycode goes back before the
// server has taken its press and that reader has read it (at the stop one
// stays mapped while the program is stopped, and goes back once it runs
// again; the close waits for the take). After the close nothing is mapped.
// How many characters the reader has read so far, a key's repeats not
// counted (more may come meanwhile: judge them with later presses left out).
std::size_t charactersRead(const LateKeyReader& reader)
{
    const std::vector<LateKeyReader::Read> reads = reader.reads();
    return static_cast<std::size_t>(
        std::count_if(reads.begin(), reads.end(), [](const LateKeyReader::Read& read) { return !read.repeat; }));
}

TEST_F(RuntimeStopTest, AStopOrTheCloseDuringALongGrabLosesNoCharacter)
{
    home.writeUserConfig("stop.zvk", typingGame(spareText(150)));
    KeymapTimingWatch timing;
    const std::vector<KeySym> mapping = keyboardMapping(display_.get());
    LateKeyReader reader(30ms);
    ASSERT_TRUE(reader.ok());
    const std::unique_ptr<Display, int (*)(Display*)> grabber{XOpenDisplay(nullptr), XCloseDisplay};
    ASSERT_NE(grabber, nullptr);
    const auto grab = [&] {
        XGrabServer(grabber.get());
        XSync(grabber.get(), False);
        return StopClock::now();
    };
    const auto ungrabAt = [&](StopClock::time_point when) {
        std::this_thread::sleep_until(when);
        XUngrabServer(grabber.get());
        XSync(grabber.get(), False);
    };
    const std::unique_ptr<RuntimeProcess> runtime = startJob(&ownGroup, pressedEverySecondScript());
    ASSERT_TRUE(runtime->started());
    const pid_t job = static_cast<pid_t>(runtime->processId());
    ASSERT_TRUE(reader.waitForPresses(5, kProgramStart)) << runtime->transcript().toStdString();

    StopClock::time_point grabbed = grab();
    std::this_thread::sleep_for(100ms);
    ::kill(-job, SIGTSTP);
    ungrabAt(grabbed + 1500ms);
    ASSERT_TRUE(velkarotest::eventually([&] { return processState(job) == 'T'; }))
        << runtime->transcript().toStdString();
    std::size_t presses = reader.presses();
    EXPECT_TRUE(reader.waitForReads(presses));
    EXPECT_EQ(reader.misread(spareText(charactersRead(reader)), LateKeyReader::LaterPresses::LeftOut),
              std::vector<std::string>{});
    ::kill(-job, SIGCONT);
    ASSERT_TRUE(reader.waitForPresses(presses + 5, 10s)) << runtime->transcript().toStdString();

    grabbed = grab();
    std::this_thread::sleep_for(300ms);
    runtime->sendSignal(SIGTERM);
    ungrabAt(grabbed + 2000ms);
    EXPECT_EQ(runtime->waitForExit(), 0) << runtime->transcript().toStdString();
    EXPECT_TRUE(velkarotest::eventually([&] { return keyboardMapping(display_.get()) == mapping; }));
    presses = reader.presses();
    EXPECT_TRUE(reader.waitForReads(presses));
    EXPECT_EQ(reader.misread(spareText(charactersRead(reader)), LateKeyReader::LaterPresses::LeftOut),
              std::vector<std::string>{});
    // At the server too, each use of a keycode and its next change are apart
    // by as much as the reader is late.
    EXPECT_EQ(timing.tooClose(30ms), std::vector<std::string>{});
}

// A SIGCONT that comes while the program lets go for a stop (SIGTSTP,
// SIGTTIN or SIGTTOU right after a press on a spare keycode, whose keycode
// the let-go keeps 40 ms for a late reader; the SIGCONT 1 to 30 ms later)
// cancels the stop: the program never stays stopped, and the text goes on
// where it was, every character read right. A stop signal after that
// SIGCONT stops it as usual, and so does a SIGTERM during the let-go, which
// then ends it with status 0 at the SIGCONT.
class ContinueDuringAStop : public RuntimeStopTest {};

TEST_F(ContinueDuringAStop, AContinueDuringTheLetGoOfAStopLeavesItRunning)
{
    home.writeUserConfig("stop.zvk", typingGame(spareText(150)));
    KeymapTimingWatch timing;
    const std::vector<KeySym> mapping = keyboardMapping(display_.get());
    LateKeyReader reader(30ms);
    ASSERT_TRUE(reader.ok());
    const std::unique_ptr<RuntimeProcess> runtime = startJob(&ownGroup, pressedEverySecondScript());
    ASSERT_TRUE(runtime->started());
    const pid_t job = static_cast<pid_t>(runtime->processId());
    std::size_t presses = 3;
    ASSERT_TRUE(reader.waitForPresses(presses, kProgramStart)) << runtime->transcript().toStdString();

    for (const int number : {SIGTSTP, SIGTTIN, SIGTTOU}) {
        for (const auto delay : {1ms, 5ms, 10ms, 20ms, 30ms}) {
            SCOPED_TRACE(std::string(strsignal(number)) + ", SIGCONT " + std::to_string(delay.count()) +
                         " ms later");
            ASSERT_TRUE(reader.waitForPresses(++presses, 10s));
            ::kill(-job, number);
            std::this_thread::sleep_for(delay);
            ::kill(-job, SIGCONT);
            // The text goes on.
            presses += 2;
            ASSERT_TRUE(reader.waitForPresses(presses, 10s))
                << "state " << processState(job) << "\n" << runtime->transcript().toStdString();
        }
    }

    // A stop after the SIGCONT stops it, with nothing held or mapped.
    ASSERT_TRUE(reader.waitForPresses(++presses, 10s));
    ::kill(-job, SIGTSTP);
    std::this_thread::sleep_for(5ms);
    ::kill(-job, SIGCONT);
    std::this_thread::sleep_for(5ms);
    ::kill(-job, SIGTSTP);
    ASSERT_TRUE(velkarotest::eventually([&] { return processState(job) == 'T'; }));
    EXPECT_TRUE(velkarotest::eventually(
        [&] { return keyboardMapping(display_.get()) == mapping && keysDown(display_.get()).empty(); }))
        << ::testing::PrintToString(keysDown(display_.get()));
    ::kill(-job, SIGCONT);
    presses += 2;
    ASSERT_TRUE(reader.waitForPresses(presses, 10s));

    // A SIGTERM during the let-go: the stop takes effect (unless the close
    // has ended the program first), and the close ends it at SIGCONT.
    ASSERT_TRUE(reader.waitForPresses(++presses, 10s));
    ::kill(-job, SIGTSTP);
    std::this_thread::sleep_for(10ms);
    runtime->sendSignal(SIGTERM);
    ASSERT_TRUE(velkarotest::eventually([&] {
        const char state = processState(job);
        return state == 'T' || state == 'Z' || state == 0;
    })) << runtime->transcript().toStdString();
    ::kill(-job, SIGCONT);
    EXPECT_EQ(runtime->waitForExit(), 0) << runtime->transcript().toStdString();
    EXPECT_TRUE(keysDown(display_.get()).empty());
    EXPECT_TRUE(velkarotest::eventually([&] { return keyboardMapping(display_.get()) == mapping; }));
    // The characters typed up to here, each read right.
    EXPECT_TRUE(reader.waitForReads(presses));
    EXPECT_EQ(reader.misread(spareText(presses), LateKeyReader::LaterPresses::LeftOut), std::vector<std::string>{});
    // At the server too, each press and change of its keycode are apart by
    // as much as the reader is late.
    EXPECT_EQ(timing.tooClose(30ms), std::vector<std::string>{});
}

// Without a text under way, likewise: a SIGCONT 1 to 30 ms after each stop
// signal leaves the program running with its keys held.
TEST_F(ContinueDuringAStop, AContinueRightAfterAStopSignalLeavesItHolding)
{
    std::unique_ptr<RuntimeProcess> runtime;
    ASSERT_NO_FATAL_FAILURE(startHoldingJob(runtime));
    const pid_t job = static_cast<pid_t>(runtime->processId());
    for (const int number : {SIGTSTP, SIGTTIN, SIGTTOU}) {
        for (const auto delay : {1ms, 5ms, 10ms, 20ms, 30ms}) {
            ::kill(-job, number);
            std::this_thread::sleep_for(delay);
            ::kill(-job, SIGCONT);
            EXPECT_TRUE(velkarotest::eventually(
                [&] { return processState(job) != 'T' && heldOnServer(display_.get()).size() == 3; },
                kRepressEvery + 3s))
                << strsignal(number) << ", SIGCONT " << delay.count() << " ms later: state "
                << processState(job) << ", held " << ::testing::PrintToString(heldOnServer(display_.get()));
        }
    }
    // Still running a while on: the script lets go and presses again.
    EXPECT_TRUE(velkarotest::eventually([&] { return heldOnServer(display_.get()).empty(); }, kRepressEvery + 3s));
    EXPECT_TRUE(velkarotest::eventually([&] { return heldOnServer(display_.get()).size() == 3; }, 3s));
    runtime->sendSignal(SIGTERM);
    EXPECT_EQ(runtime->waitForExit(), 0) << runtime->transcript().toStdString();
}

// A SIGCONT 0 to 150 microseconds after each stop signal (SIGTSTP, SIGTTIN,
// SIGTTOU), again and again while a game holds keys: the program never stays
// stopped, and holds its keys again (a stop signal is never taken before the
// stop, so the SIGCONT drops it however soon it comes). After each pair the
// test waits until no stop signal is pending in any of the program's
// threads: one still pending would stop it. Every thread of the program
// blocks the stop signals, or one could take a stop without letting go.
TEST_F(ContinueDuringAStop, ASIGCONTMicrosecondsAfterAStopSignalNeverLeavesItStopped)
{
    std::unique_ptr<RuntimeProcess> runtime;
    ASSERT_NO_FATAL_FAILURE(startHoldingJob(runtime));
    const pid_t job = static_cast<pid_t>(runtime->processId());
    const std::vector<std::uint64_t> blocked = velkarotest::threadSignalMasks(job, "SigBlk");
    ASSERT_GT(blocked.size(), 3u);
    for (std::uint64_t mask : blocked)
        EXPECT_EQ(mask & velkarotest::stopSignalBits(), velkarotest::stopSignalBits()) << std::hex << mask;

    for (int round = 0; round < 2; ++round) {
        for (const int number : {SIGTSTP, SIGTTIN, SIGTTOU}) {
            for (auto gap = 0us; gap <= 150us; gap += 10us) {
                ::kill(-job, number);
                for (const auto until = StopClock::now() + gap; StopClock::now() < until;) {
                }
                ::kill(-job, SIGCONT);
                ASSERT_TRUE(velkarotest::eventually(
                    [&] {
                        return !velkarotest::stopSignalPending(job) && processState(job) != 'T' &&
                               heldOnServer(display_.get()).size() == 3;
                    },
                    kRepressEvery + 3s))
                    << strsignal(number) << ", SIGCONT " << gap.count() << " us later: state "
                    << processState(job) << ", held " << ::testing::PrintToString(heldOnServer(display_.get()));
            }
        }
    }
    runtime->sendSignal(SIGTERM);
    EXPECT_EQ(runtime->waitForExit(), 0) << runtime->transcript().toStdString();
    EXPECT_TRUE(heldOnServer(display_.get()).empty());
}

// Where the stop signal does not stop the program, it runs on holding the
// key: in an orphaned process group (a session of its own: no parent in
// the session that could continue it) the kernel drops the stop, so the
// program lets go and holds again at once; a stop signal ignored at its start
// stays ignored, and nothing happens.
struct NoStopCase {
    const char* name;
    void (*inChild)();
    std::vector<std::string> shiftEvents;
};

class NoStop : public RuntimeStopTest, public ::testing::WithParamInterface<NoStopCase> {};

TEST_P(NoStop, TheProgramRunsOnHoldingTheKey)
{
    TestWindow window;
    ASSERT_TRUE(window.ok());
    const std::unique_ptr<RuntimeProcess> runtime = startJob(GetParam().inChild);
    ASSERT_TRUE(runtime->started());
    const pid_t job = static_cast<pid_t>(runtime->processId());
    ScriptedShift shift(display_.get(), started_);
    ASSERT_TRUE(shift.waitForHoldWithAtLeast(500ms)) << runtime->transcript().toStdString();
    window.discardEvents();

    ::kill(-job, SIGTSTP);
    EXPECT_EQ(shiftEvents(window.takeEvents(GetParam().shiftEvents.size() + 1, 300ms)), GetParam().shiftEvents);
    EXPECT_NE(processState(job), 'T');
    EXPECT_TRUE(shift.isDown());

    runtime->sendSignal(SIGTERM);
    EXPECT_EQ(runtime->waitForExit(), 0) << runtime->transcript().toStdString();
    EXPECT_TRUE(window.nothingHeld());
}

INSTANTIATE_TEST_SUITE_P(
    Jobs, NoStop,
    ::testing::Values(NoStopCase{"OrphanedProcessGroup",
                                 [] {
                                     setsid();
                                     signal(SIGTSTP, SIG_DFL);
                                 },
                                 {"release Shift_L", "press Shift_L"}},
                      NoStopCase{"IgnoredAtStart",
                                 [] {
                                     setpgid(0, 0);
                                     signal(SIGTSTP, SIG_IGN);
                                 },
                                 {}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
