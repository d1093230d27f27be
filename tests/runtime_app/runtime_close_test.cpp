// How Velkaro lets go of the desktop when it closes. Every close first lets
// go of the keys it holds and puts the mouse settings back, as requests that
// need no answer: a display that does not answer while the program closes
// (its server stopped, or held by another client's grab) gets them when it
// answers again, after the program has ended by its close deadline. A close
// that is only slow at writing its settings is no display that does not
// answer: it runs to its end, and leaves nothing beside the settings file;
// a copy started meanwhile waits for that close and then runs. A kill lets
// go of nothing: the next start puts the user's mouse settings back, unless
// the user has changed them since.
#include <gtest/gtest.h>
#include <signal.h>

// Qt before the X11 headers, whose macros it trips over.
#include <QElapsedTimer>
#include <QLocalSocket>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <thread>

#include "gui/CloseDeadline.h"
#include "tests/runtime_app/PrivateDisplay.h"
#include "tests/runtime_app/RuntimeProcess.h"
#include "tests/runtime_app/SlowRename.h"
#include "tests/support/DesktopWatch.h"
#include "tests/support/Eventually.h"

#include <X11/Xlib.h>
#include <X11/keysym.h>

namespace {

using namespace std::chrono_literals;

constexpr const char* kMainWindowTitle = "Velkaro™ 2";
constexpr const char* kDeadlineLine = "Velkaro: the display did not answer while closing; ended without it.\n";

const std::string kSettings = std::string(kQuietSettings) + "suppress_no_ombrel_warning=true\n";

// The longest a held settings write waits (slow_rename.c): the tests let it
// go as soon as they have seen what they wait for.
constexpr int kSlowDiskLimitMs = 120000;

// The game for every window: a pointer, which switches the system's mouse
// acceleration off while the game plays, and Enter on button 1 of the right
// controller.
const std::string kPointerAndEnterGame =
    "<?xml version=\"1.0\"?><game_list><game><full_name>Pointer Game</full_name><exe_name>default</exe_name>"
    "<mouse_pointer><controller>P1R</controller><mode>wand</mode><absolute>false</absolute>"
    "<sensitivity>1.0</sensitivity></mouse_pointer>"
    "<binding><conditions><button><controller>P1R</controller><which>1</which></button></conditions>"
    "<actions><key>enter</key></actions></binding></game></game_list>";

// The same with a pointer that the right stick moves (mouselook).
const std::string kStickPointerAndEnterGame =
    "<?xml version=\"1.0\"?><game_list><game><full_name>Stick Game</full_name><exe_name>default</exe_name>"
    "<mouse_pointer><mode>mouselook</mode><fps_stick_enabled>true</fps_stick_enabled></mouse_pointer>"
    "<binding><conditions><button><controller>P1R</controller><which>1</which></button></conditions>"
    "<actions><key>enter</key></actions></binding></game></game_list>";

// Button 1 goes down at 0.5 s, and again after short releases at 4.3 s and
// then every 10.3 s for two minutes: a game that starts with the button down
// (a program that starts late) waits for the next press, and a test that saw
// a press has seconds of the key held ahead of it.
const std::string kHoldFrames = [] {
    std::string frames = "frame 500 P1R buttons=0x20\nframe 4000 P1R buttons=0\n";
    for (int ms = 4300; ms < 120000; ms += 10300)
        frames += "frame " + std::to_string(ms) + " P1R buttons=0x20\nframe " + std::to_string(ms + 10000) +
                  " P1R buttons=0\n";
    return frames;
}();
const std::string kHoldScript = std::string("controllers 2\nframe 0\n") + kHoldFrames;

// The same with the right stick pushed all along: a stick pointer moves
// every tick.
const std::string kHoldAndMoveScript = std::string("controllers 2\nframe 0 P1R joy=1,0\n") + kHoldFrames;

// Waits until the display named has Enter up and the pointer acceleration
// `acceleration`, asked through a connection of its own; says what is still
// held when that does not come in time, else nothing.
std::string heldAfter(const std::string& displayName, const DesktopWatch::Acceleration& acceleration,
                      std::chrono::milliseconds timeout)
{
    DesktopWatch desktop(displayName.c_str());
    if (!desktop.ok())
        return "no connection to " + displayName;
    QElapsedTimer timer;
    timer.start();
    for (;;) {
        const bool down = desktop.isKeyDown(XK_Return);
        const DesktopWatch::Acceleration now = desktop.pointerAcceleration();
        if (!down && now == acceleration)
            return {};
        if (timer.elapsed() >= timeout.count())
            return std::string(down ? "Enter down; " : "") + "acceleration " + std::to_string(now.numerator) + "/" +
                   std::to_string(now.denominator) + " from " + std::to_string(now.threshold) + ", was " +
                   std::to_string(acceleration.numerator) + "/" + std::to_string(acceleration.denominator) +
                   " from " + std::to_string(acceleration.threshold);
        std::this_thread::sleep_for(20ms);
    }
}

// The program on the display named, its windows there.
RuntimeProcess::Launch launchOn(const QString& displayName)
{
    RuntimeProcess::Launch launch;
    launch.display = true;
    launch.windowsOnDisplay = true;
    launch.environment = {QStringLiteral("DISPLAY=") + displayName};
    launch.arguments.clear();
    return launch;
}

// A display that answers no client but the one holding it: its server
// stopped, or grabbed by a connection of the test's. Let go on request and
// at the latest when destroyed, before the test's other connections close
// (closing one waits for the server).
class DisplayHold {
public:
    DisplayHold(PrivateDisplay& display, bool grab) : display_(display)
    {
        if (grab) {
            grabber_ = XOpenDisplay(display.name().toLocal8Bit().constData());
            if (grabber_ == nullptr)
                return;
            XGrabServer(grabber_);
            XSync(grabber_, False);
        } else {
            display_.signalServer(SIGSTOP);
        }
        held_ = true;
    }
    ~DisplayHold()
    {
        letGo();
        if (grabber_ != nullptr)
            XCloseDisplay(grabber_);
    }
    bool held() const { return held_; }
    void letGo()
    {
        if (!held_)
            return;
        held_ = false;
        if (grabber_ != nullptr) {
            XUngrabServer(grabber_);
            XSync(grabber_, False);
        } else {
            display_.signalServer(SIGCONT);
        }
    }

private:
    PrivateDisplay& display_;
    Display* grabber_ = nullptr;
    bool held_ = false;
};

// The program's display, of the test's own, with the pointer acceleration
// it had before the program came; the game above for every window.
class CloseTest : public RuntimeProgramTest {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(display.ready());
        displayName = display.name().toStdString();
        desktop = std::make_unique<DesktopWatch>(displayName.c_str());
        ASSERT_TRUE(desktop->ok());
        before = desktop->pointerAcceleration();
        home.writeSettings(kSettings);
        home.writeUserConfig("pointer.zvk", kPointerAndEnterGame);
    }

    // Waits until the program holds Enter down, with the game's acceleration.
    void waitUntilTheGameHolds(RuntimeProcess& runtime)
    {
        ASSERT_TRUE(desktop->waitForFreshPress(XK_Return, 60s)) << runtime.transcript().toStdString();
        ASSERT_FALSE(desktop->pointerAcceleration() == before) << "the game did not change the acceleration";
    }

    PrivateDisplay display;
    std::string displayName;
    std::unique_ptr<DesktopWatch> desktop;
    DesktopWatch::Acceleration before;
};

struct HeldDisplayCase {
    const char* name;
    // Another client's grab, else the server stopped.
    bool grab;
    // The game's pointer moves every tick, and with it the output writes.
    bool pointerMoves;
};

class HeldDisplay : public CloseTest, public ::testing::WithParamInterface<HeldDisplayCase> {};

// The display stops answering while Enter is held and the game has the
// mouse acceleration off; SIGTERM comes; the program ends by its deadline,
// and the display answers again only after that (a grab of about 7 s, a
// stopped server resumed once the program has ended): Enter goes up and the
// acceleration comes back, also when the moving pointer has filled the
// output's socket meanwhile.
TEST_P(HeldDisplay, TheKeysAndTheMouseSettingsComeBackWhenItAnswersAgain)
{
    if (GetParam().pointerMoves)
        home.writeUserConfig("pointer.zvk", kStickPointerAndEnterGame);
    RuntimeProcess runtime(home, home.write("hold.script", GetParam().pointerMoves ? kHoldAndMoveScript : kHoldScript),
                           launchOn(display.name()));
    ASSERT_TRUE(runtime.started());
    ASSERT_NO_FATAL_FAILURE(waitUntilTheGameHolds(runtime));

    QElapsedTimer held;
    held.start();
    DisplayHold hold(display, GetParam().grab);
    ASSERT_TRUE(hold.held());
    QElapsedTimer sinceTheSignal;
    sinceTheSignal.start();
    runtime.sendSignal(SIGTERM);
    const int status = runtime.waitForExit();
    std::printf("ended %lld ms after the signal\n", static_cast<long long>(sinceTheSignal.elapsed()));
    // As the README says: gone within 5 s of the signal.
    EXPECT_LT(sinceTheSignal.elapsed(), 5000);
    EXPECT_EQ(status, 1) << runtime.transcript().toStdString();
    EXPECT_EQ(runtime.standardError().toStdString(), kDeadlineLine) << runtime.transcript().toStdString();
    if (GetParam().grab) {
        while (held.elapsed() < 7000)
            std::this_thread::sleep_for(10ms);
    }
    hold.letGo();
    EXPECT_EQ(heldAfter(displayName, before, 10s), "") << runtime.transcript().toStdString();
}

INSTANTIATE_TEST_SUITE_P(Holds, HeldDisplay,
                         ::testing::Values(HeldDisplayCase{"ServerStopped", false, false},
                                           HeldDisplayCase{"GrabbedByAnotherClient", true, false},
                                           HeldDisplayCase{"ServerStoppedWhileThePointerMoves", false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

struct AnsweringCloseCase {
    const char* name;
    // Closed by its window's close box, else by SIGTERM.
    bool closeBox;
    // The settings write is held (a busy disk, a network home folder) from
    // the close on until a second past the close deadline's limit.
    bool slowWrite;
};

class AnsweringDisplayClose : public CloseTest, public ::testing::WithParamInterface<AnsweringCloseCase> {};

// On a display that answers, the close runs to its end however long writing
// the settings takes: status 0, no line, the settings and window placement
// saved, no lock or temporary file beside them, the key up and the
// acceleration back.
TEST_P(AnsweringDisplayClose, TheCloseRunsToItsEndAndLetsGoOfEverything)
{
    const std::string slowDisk = home.path() + "/slow-disk";
    RuntimeProcess::Launch launch = launchOn(display.name());
    if (GetParam().slowWrite)
        launch.environment << slowRenameEnvironment(slowDisk, kSlowDiskLimitMs);
    RuntimeProcess runtime(home, home.write("hold.script", kHoldScript), launch);
    ASSERT_TRUE(runtime.started());
    ASSERT_TRUE(desktop->waitForActiveTitled(kMainWindowTitle, 30s)) << runtime.transcript().toStdString();
    const Window window = desktop->waitForWindowTitled(kMainWindowTitle, 1s);
    ASSERT_NO_FATAL_FAILURE(waitUntilTheGameHolds(runtime));

    if (GetParam().slowWrite)
        std::ofstream(slowDisk) << "slow\n";
    QElapsedTimer timer;
    timer.start();
    if (GetParam().closeBox)
        desktop->requestClose(window);
    else
        runtime.sendSignal(SIGTERM);
    if (GetParam().slowWrite) {
        // A deadline that counted the write would have ended the program by
        // now, with status 1.
        EXPECT_EQ(runtime.waitForExit(static_cast<int>((CloseDeadline::kLimit + 1s).count())), -1)
            << "the close did not wait for the slow settings write\n"
            << runtime.transcript().toStdString();
        std::filesystem::remove(slowDisk);
    }
    const int status = runtime.waitForExit(60000);
    std::printf("ended %lld ms after the request\n", static_cast<long long>(timer.elapsed()));
    EXPECT_EQ(status, 0) << runtime.transcript().toStdString();
    EXPECT_FALSE(runtime.transcript().contains("did not answer")) << runtime.transcript().toStdString();
    EXPECT_NE(home.readSettings().find("window_pos="), std::string::npos) << home.readSettings();
    const std::filesystem::path folder = std::filesystem::path(home.settingsFile()).parent_path();
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        EXPECT_EQ(entry.path().filename(), "Velkaro.conf");
    EXPECT_EQ(heldAfter(displayName, before, 5s), "");
}

INSTANTIATE_TEST_SUITE_P(Closes, AnsweringDisplayClose,
                         ::testing::Values(AnsweringCloseCase{"SignalWithASlowSettingsWrite", false, true},
                                           AnsweringCloseCase{"CloseBox", true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// Enter on button 1 of the right controller, V on button 2 (a letter: space
// would toggle the check box of the configuration list's row when the
// program's own window is in front).
const std::string kEnterAndVGame =
    "<?xml version=\"1.0\"?><game_list><game><full_name>Two Key Game</full_name><exe_name>default</exe_name>"
    "<binding><conditions><button><controller>P1R</controller><which>1</which></button></conditions>"
    "<actions><key>enter</key></actions></binding>"
    "<binding><conditions><button><controller>P1R</controller><which>2</which></button></conditions>"
    "<actions><key>v</key></actions></binding></game></game_list>";

struct KilledCase {
    const char* name;
    // Set by the user after the kill; none: left as the game set it.
    std::optional<DesktopWatch::Acceleration> usersOwn;
    // What the next start reads as the user's, and its close puts back.
    DesktopWatch::Acceleration expected;
};

class KilledWhileTheGameHasTheMouseSettings : public CloseTest, public ::testing::WithParamInterface<KilledCase> {};

// The user has `xset m 7/2 3`; the game sets 1/1 0; SIGKILL ends the program
// without a chance to put them back. The next start puts the user's back
// only while the server still has the game's: a setting the user made since
// the kill stays. That start's own game reads them as the user's, and its
// close puts them back.
TEST_P(KilledWhileTheGameHasTheMouseSettings, TheNextStartPutsTheUsersBackOnlyWhileTheGamesAreOn)
{
    const DesktopWatch::Acceleration users{7, 2, 3};
    const DesktopWatch::Acceleration game{1, 1, 0};
    desktop->setPointerAcceleration(users);
    const std::string script = home.write("hold.script", kHoldScript);
    {
        RuntimeProcess killed(home, script, launchOn(display.name()));
        ASSERT_TRUE(killed.started());
        ASSERT_TRUE(velkarotest::eventually([&] { return desktop->pointerAcceleration() == game; }, 60s))
            << killed.transcript().toStdString();
        killed.sendSignal(SIGKILL);
        killed.waitForExit();
    }
    ASSERT_TRUE(desktop->pointerAcceleration() == game);
    if (GetParam().usersOwn)
        desktop->setPointerAcceleration(*GetParam().usersOwn);

    RuntimeProcess next(home, script, launchOn(display.name()));
    ASSERT_TRUE(next.started());
    // Its game plays, with its mouse settings.
    ASSERT_TRUE(desktop->waitForFreshPress(XK_Return, 60s)) << next.transcript().toStdString();
    EXPECT_TRUE(desktop->pointerAcceleration() == game);
    next.sendSignal(SIGTERM);
    EXPECT_EQ(next.waitForExit(), 0) << next.transcript().toStdString();
    EXPECT_EQ(heldAfter(displayName, GetParam().expected, 5s), "");
}

INSTANTIATE_TEST_SUITE_P(
    Kills, KilledWhileTheGameHasTheMouseSettings,
    ::testing::Values(KilledCase{"TheUserChangesThem", DesktopWatch::Acceleration{5, 1, 2}, {5, 1, 2}},
                      KilledCase{"TheUserChangesNothing", std::nullopt, {7, 2, 3}}),
    [](const auto& info) { return std::string(info.param.name); });

struct ClosingCopyCase {
    const char* name;
    // The running copy closes because a newer copy asked it to, else at
    // SIGTERM.
    bool newerCopyAsks;
    // How long the closing copy's settings write stays held after the new
    // copy has said that it waits: 0, or longer than the close deadline and
    // the new copy's own waits for an answer (5 s).
    int heldAfterTheWaitMs;
};

class StartWhileClosing : public CloseTest, public ::testing::WithParamInterface<ClosingCopyCase> {};

// A copy started while the running copy closes slowly (its settings write
// held by a busy disk or a network home folder, so that its single-instance
// socket answers nothing) waits until that close has run, and then runs: its
// window shows and its tick drives the keys, never while the closing copy's
// tick still runs. The first copy's tick toggles Enter (button 1) until it
// stops, the second's presses V (button 2). The write is held until the new
// copy says that it waits, and then for as long as the case asks.
TEST_P(StartWhileClosing, TheNewCopyRunsOnceTheCloseHasRun)
{
    // In place of the pointer game.
    home.writeUserConfig("pointer.zvk", kEnterAndVGame);
    const std::string slowDisk = home.path() + "/slow-disk";
    RuntimeProcess::Launch slowLaunch = launchOn(display.name());
    slowLaunch.environment << slowRenameEnvironment(slowDisk, kSlowDiskLimitMs);
    RuntimeProcess first(home, home.write("toggle.script", togglingScript(100)), slowLaunch);
    ASSERT_TRUE(first.started());
    ASSERT_TRUE(desktop->waitForFreshPress(XK_Return, 60s)) << first.transcript().toStdString();

    const QString firstTick = QStringLiteral("KeyPressAction enter Action On.");
    const int ticksBefore = first.lineCount(firstTick);
    std::ofstream(slowDisk) << "slow\n";
    QElapsedTimer closing;
    closing.start();
    if (GetParam().newerCopyAsks) {
        QLocalSocket newer;
        newer.connectToServer(QString::fromStdString(home.socketPath()));
        ASSERT_TRUE(newer.waitForConnected(10000));
        newer.write("VELKARO 99.0.0.0\n");
        ASSERT_TRUE(newer.waitForReadyRead(10000));
        ASSERT_EQ(newer.readAll(), "CLOSE\n");
    } else {
        first.sendSignal(SIGTERM);
    }
    // The first copy writes its settings: a lock or temporary file beside
    // them, until the test lets the write go.
    const std::filesystem::path settingsFolder = std::filesystem::path(home.settingsFile()).parent_path();
    const auto writing = [&settingsFolder]() {
        return std::distance(std::filesystem::directory_iterator(settingsFolder), {}) > 1;
    };
    ASSERT_TRUE(velkarotest::eventually(writing, 10s)) << first.transcript().toStdString();

    // Button 2 goes down every second for half a second: whenever the
    // second copy's game begins, a press soon follows.
    std::string vScript = "controllers 2\nframe 0\n";
    for (int ms = 500; ms < 60000; ms += 1000)
        vScript += "frame " + std::to_string(ms) + " P1R buttons=0x40\nframe " + std::to_string(ms + 500) +
                   " P1R buttons=0\n";
    RuntimeProcess second(home, home.write("v.script", vScript), launchOn(display.name()));
    ASSERT_TRUE(second.started());
    const QString waitLine = QStringLiteral("Velkaro: the copy of Velkaro at %1 is closing; this copy starts once it "
                                            "has closed.")
                                 .arg(QString::fromStdString(home.socketPath()));
    ASSERT_TRUE(second.waitForLine(waitLine, 60000)) << second.transcript().toStdString();
    QElapsedTimer waiting;
    waiting.start();
    bool slow = true;
    // The first copy's tick runs on through its close, which let go of the
    // display at its start: only its log tells of it, a line at every other
    // toggle ("KeyPressAction enter Action On."). None comes once the second
    // copy's tick has pressed V: the ticks never overlap. (The first copy's
    // process may outlive its close by a moment, by seconds in a sanitizer
    // build, whose leak check runs as the process ends.)
    int ticksBeforeV = -1;
    int firstStatus = -1;
    while (firstStatus < 0 && closing.elapsed() < 60000) {
        if (slow && waiting.elapsed() >= GetParam().heldAfterTheWaitMs) {
            std::filesystem::remove(slowDisk);
            slow = false;
        }
        const bool vDown = desktop->isKeyDown(XK_v);
        // Takes in what the first copy has written meanwhile.
        firstStatus = first.waitForExit(5);
        const int ticks = first.lineCount(firstTick);
        if (ticksBeforeV < 0 && vDown)
            ticksBeforeV = ticks;
        ASSERT_TRUE(ticksBeforeV < 0 || ticks == ticksBeforeV) << "both ticks ran:\n"
                                                               << first.transcript().toStdString() << "\n"
                                                               << second.transcript().toStdString();
    }
    std::printf("the closing copy's tick logged %d presses during its close\n",
                first.lineCount(firstTick) - ticksBefore);
    std::printf("the closing copy ended %lld ms after the close began\n", static_cast<long long>(closing.elapsed()));
    EXPECT_EQ(firstStatus, 0) << first.transcript().toStdString();
    EXPECT_FALSE(slow) << "the close ended while its settings write was held";
    EXPECT_NE(home.readSettings().find("window_pos="), std::string::npos) << home.readSettings();

    // The first copy's windows have gone with it.
    EXPECT_NE(desktop->waitForWindowTitled(kMainWindowTitle, 30s), 0u) << second.transcript().toStdString();
    EXPECT_TRUE(desktop->waitForFreshPress(XK_v, 30s)) << second.transcript().toStdString();
    second.sendSignal(SIGTERM);
    EXPECT_EQ(second.waitForExit(), 0) << second.transcript().toStdString();
    EXPECT_EQ(second.standardError(), QString()) << second.transcript().toStdString();
}

INSTANTIATE_TEST_SUITE_P(Closes, StartWhileClosing,
                         ::testing::Values(ClosingCopyCase{"Signal", false, 0},
                                           ClosingCopyCase{"SignalAndACloseLongerThanTheDeadline", false, 6000},
                                           ClosingCopyCase{"NewerCopy", true, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
