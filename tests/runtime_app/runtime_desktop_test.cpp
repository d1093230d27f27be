// The real Velkaro program on a desktop: real windows on an X server with a
// window manager. A game plays from the first second at every start; a
// window that does not name its process (xmessage's) gets the game of the
// program that made it, and the game before sends nothing more; where the
// server cannot tell that program, a window that names its process only
// after it was focused gets its game;
// SIGTERM ends the program at once while a start-up question or a dialog is
// open, and a start-up question cut short by a signal or a lost display
// stores no answer (the next start asks again); and when the X server goes
// away (killed, or ending by its own shutdown) the program ends in order with
// status 1 and one line, whichever connection notices first, however soon
// after the start; the editor too; and when only the windows' connection is
// killed, Velkaro ends the same way and lets go of the keys it holds. The
// other signals that end a process from outside (SIGQUIT, SIGUSR1, ...) close
// it as SIGTERM does, and a second signal while it ends changes nothing.
// Ended together with its X server (a logout), or with a server that no
// longer answers, Velkaro still ends within seconds; and "-display" takes all
// of its connections to the display named.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

// Qt before the X11 headers, whose macros it trips over.
#include <QElapsedTimer>
#include <QProcess>
#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <thread>
#include <vector>

#include "tests/runtime_app/PrivateDisplay.h"
#include "tests/runtime_app/RuntimeProcess.h"
#include "tests/support/DesktopWatch.h"
#include "tests/support/Eventually.h"

#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

namespace {

using namespace std::chrono_literals;

constexpr const char* kDefaultGameLine = "NO GAME FOUND, USING DEFAULT GAME";
// No process is found for the window in front.
constexpr const char* kLookupFailedLine = "GetWindowThreadProcessId error: 0";
constexpr const char* kMainWindowTitle = "Velkaro™ 2";
// Quiet, verbose settings; no notice about missing controllers, since the
// tests run without any.
const std::string kDesktopSettings = std::string(kQuietSettings) + "suppress_no_ombrel_warning=true\n";
constexpr const char* kNoControllers = "controllers 0\nframe 0\n";

// The line a program ends with when the display is lost once it has started.
QString displayLossLine(const char* program)
{
    return QString::fromLatin1(program) + QStringLiteral(": the connection to the display was lost; closing.");
}

// Whether `key` is (`down`) or is not down on the display before `timeout`,
// whoever pressed it.
bool keyComesTo(DesktopWatch& desktop, KeySym key, bool down, std::chrono::milliseconds timeout)
{
    return velkarotest::eventually([&] { return desktop.isKeyDown(key) == down; }, timeout);
}

class RuntimeDesktopTest : public RuntimeProgramTest {
protected:
    // Ends the program with SIGTERM (or `signalNumber`): status 0 within
    // `limit`, its settings saved, its socket gone.
    void expectClosesOnSignal(RuntimeProcess& runtime, std::chrono::milliseconds limit, int signalNumber = SIGTERM)
    {
        expectEndsOnSignal(runtime, limit, signalNumber);
        EXPECT_NE(home.readSettings().find("window_pos="), std::string::npos) << home.readSettings();
    }
    // The same without the settings, by `signalNumber`: the close is done
    // within `limit` (the program removes its socket when it is) and the
    // program ends with status 0. Its end may trail the close by some
    // seconds: on the way out a sanitizer build checks the whole heap for
    // leaks, which takes seconds on two loaded cores.
    void expectEndsOnSignal(RuntimeProcess& runtime, std::chrono::milliseconds limit, int signalNumber = SIGTERM)
    {
        QElapsedTimer timer;
        timer.start();
        runtime.sendSignal(signalNumber);
        while (std::filesystem::exists(home.socketPath()) && timer.elapsed() <= limit.count())
            std::this_thread::sleep_for(10ms);
        const qint64 elapsed = timer.elapsed();
        EXPECT_FALSE(std::filesystem::exists(home.socketPath())) << runtime.transcript().toStdString();
        EXPECT_EQ(runtime.waitForExit(), 0) << runtime.transcript().toStdString();
        RecordProperty("close_ms", static_cast<int>(elapsed));
        std::printf("closed %lld ms after signal %d\n", static_cast<long long>(elapsed), signalNumber);
    }
};

TEST_F(RuntimeDesktopTest, EveryStartInARowPlaysTheDefaultGame)
{
    home.writeSettings(kDesktopSettings);
    home.writeUserConfig("default.zvk", gameConfig("Everyday Game", "default"));
    const std::string script = home.write("none.script", kNoControllers);
    // Each new main window may get the id of the one before: the window in
    // front must still be looked up anew. The window manager still names the
    // last start's window, which is gone: that is no window in front, and no
    // failed look-up.
    for (int start = 1; start <= 3; ++start) {
        SCOPED_TRACE(start);
        RuntimeProcess runtime(home, script, RuntimeProcess::Desktop{});
        ASSERT_TRUE(runtime.started());
        EXPECT_TRUE(runtime.waitForLine(kDefaultGameLine)) << runtime.transcript().toStdString();
        expectClosesOnSignal(runtime, 10s);
        EXPECT_EQ(runtime.lineCount(kLookupFailedLine), 0) << runtime.transcript().toStdString();
    }
}

// xmessage sets no _NET_WM_PID, nor does this test on its windows: the
// server says which process made them. The game of the window before (this
// test's, pressing Enter again and again) stops when xmessage comes to the
// front, and sends nothing more.
TEST_F(RuntimeDesktopTest, AWindowWithoutItsProcessIdGetsTheGameOfItsProgram)
{
    DesktopWatch desktop;
    ASSERT_TRUE(desktop.ok());
    home.writeSettings(kDesktopSettings);
    home.writeUserConfig("default.zvk", gameConfig("Everyday Game", "default"));
    home.writeUserConfig("own.zvk", gameConfig("Own Game", ownExecutableName(), "enter"));
    home.writeUserConfig("message.zvk", gameConfig("Message Game", "xmessage"));
    RuntimeProcess runtime(home, home.write("toggle.script", togglingScript(50)), RuntimeProcess::Desktop{});
    ASSERT_TRUE(runtime.started());
    ASSERT_TRUE(desktop.waitForActiveTitled(kMainWindowTitle, 20s)) << runtime.transcript().toStdString();

    const Window own = desktop.createWindow("Own Window");
    ASSERT_TRUE(desktop.bringToFront(own, 10s));
    ASSERT_TRUE(runtime.waitForLine("CVelkaroEngineTestAppDlg::ActiveGameChanged: Own Game"))
        << runtime.transcript().toStdString();
    ASSERT_TRUE(keyComesTo(desktop, XK_Return, true, 10s)) << runtime.transcript().toStdString();

    QProcess xmessage;
    xmessage.start(QStringLiteral("xmessage"), {QStringLiteral("-title"), QStringLiteral("Message Window"),
                                                QStringLiteral("Press no key")});
    ASSERT_TRUE(xmessage.waitForStarted(10000));
    const Window message = desktop.waitForWindowTitled("Message Window", 20s);
    ASSERT_NE(message, static_cast<Window>(None));
    ASSERT_TRUE(desktop.bringToFront(message, 10s));
    EXPECT_TRUE(runtime.waitForLine("CVelkaroEngineTestAppDlg::ActiveGameChanged: Message Game"))
        << runtime.transcript().toStdString();
    // Own Game let go of Enter when it stopped; for twenty of its presses
    // after that, none comes.
    EXPECT_TRUE(keyComesTo(desktop, XK_Return, false, 10s)) << runtime.transcript().toStdString();
    EXPECT_FALSE(keyComesTo(desktop, XK_Return, true, 1s)) << runtime.transcript().toStdString();
    EXPECT_EQ(runtime.lineCount(kLookupFailedLine), 0) << runtime.transcript().toStdString();
    expectClosesOnSignal(runtime, 10s);
}

// A server that cannot say which process a client is (as for a program
// connected over the network): a window without _NET_WM_PID names no
// process, and the game in play stays until the window names one.
TEST_F(RuntimeDesktopTest, AWindowThatNamesItsProcessLateGetsItsGame)
{
    PrivateDisplay display({QStringLiteral("-extension"), QStringLiteral("X-Resource")});
    ASSERT_TRUE(display.ready());
    DesktopWatch desktop(display.name().toLocal8Bit().constData());
    ASSERT_TRUE(desktop.ok());
    home.writeSettings(kDesktopSettings);
    home.writeUserConfig("default.zvk", gameConfig("Everyday Game", "default"));
    home.writeUserConfig("late.zvk", gameConfig("Late Game", ownExecutableName()));
    RuntimeProcess runtime(home, home.write("none.script", kNoControllers), RuntimeProcess::Desktop{display.name()});
    ASSERT_TRUE(runtime.started());
    ASSERT_TRUE(runtime.waitForLine(kDefaultGameLine)) << runtime.transcript().toStdString();
    // The program's own windows name their process from the start: no
    // failed look-up comes after the default game.
    const QString lookupFailed = QString::fromLatin1(kLookupFailedLine);
    // The window manager activates the program's main window when it maps
    // it; the test's window comes to the front after that, not before.
    ASSERT_TRUE(desktop.waitForActiveTitled(kMainWindowTitle, 20s)) << runtime.transcript().toStdString();
    const int failuresBefore = runtime.lineCount(lookupFailed);

    const Window window = desktop.createWindow("Late Window");
    ASSERT_TRUE(desktop.bringToFront(window, 10s));
    // The program looked the window up and found no process (the default
    // game stays); only then does the window name it.
    ASSERT_TRUE(runtime.waitForLines(lookupFailed, failuresBefore + 1)) << runtime.transcript().toStdString();
    desktop.setProcessId(window, static_cast<unsigned long>(getpid()));
    EXPECT_TRUE(runtime.waitForLine("CVelkaroEngineTestAppDlg::ActiveGameChanged: Late Game"))
        << runtime.transcript().toStdString();
    expectClosesOnSignal(runtime, 10s);
}

// A process whose first argument names the maker's tray program. It notes
// who sends it SIGTERM and runs on: other copies of the program (other tests
// on this machine) may end any such process of the user, and only this
// test's copy is in question.
class TrayProgramStandIn {
public:
    TrayProgramStandIn()
    {
        if (pipe2(senders_, O_CLOEXEC | O_NONBLOCK) != 0)
            return;
        sigset_t terminate;
        sigemptyset(&terminate);
        sigaddset(&terminate, SIGTERM);
        pid_ = fork();
        if (pid_ != 0)
            return;
        // The child: only calls that are safe after a fork. Its first
        // argument, as the process list shows it, becomes the program's name.
        const char name[] = "OmbrelSysTray.exe";
        const size_t length = std::strlen(program_invocation_name);
        if (length < sizeof name - 1)
            _exit(2);
        std::memset(program_invocation_name, 0, length);
        std::memcpy(program_invocation_name, name, sizeof name - 1);
        sigprocmask(SIG_BLOCK, &terminate, nullptr);
        for (;;) {
            siginfo_t info;
            if (sigwaitinfo(&terminate, &info) == SIGTERM) {
                const pid_t sender = info.si_pid;
                [[maybe_unused]] const ssize_t written = write(senders_[1], &sender, sizeof sender);
            }
        }
    }
    ~TrayProgramStandIn()
    {
        if (pid_ > 0) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
        close(senders_[0]);
        close(senders_[1]);
    }

    // `process` sent it SIGTERM, by the time `timeout` is over.
    bool endedBy(qint64 process, std::chrono::milliseconds timeout)
    {
        QElapsedTimer timer;
        timer.start();
        do {
            pid_t sender = 0;
            while (read(senders_[0], &sender, sizeof sender) == sizeof sender)
                sendersSeen_.push_back(sender);
            if (std::find(sendersSeen_.begin(), sendersSeen_.end(), process) != sendersSeen_.end())
                return true;
            usleep(20000);
        } while (timer.elapsed() < timeout.count());
        return false;
    }

private:
    pid_t pid_ = 0;
    int senders_[2] = {-1, -1};
    std::vector<pid_t> sendersSeen_;
};

struct QuestionCase {
    const char* name;
    const char* settings;
    bool trayProgramRuns;
    const char* title;
    // The start-up reminder (with "Don't show this again" and OK); else the
    // Dynamic Filter question (OK, Cancel), which comes before the main
    // window: a close while it is open leaves the stored settings as they
    // were.
    bool reminder;
    // What the user's answer stores: Escape (Cancel) to the question, or
    // "Don't show this again" ticked and OK to the reminder.
    const char* answerLine;
    // The signal that ends the program while the question is open.
    int signalNumber;
};

class StartupQuestion : public RuntimeDesktopTest, public ::testing::WithParamInterface<QuestionCase> {
protected:
    // The reminder's box ticked (Space on it: it has the focus), as a user
    // may do before the program is ended; the question is left as it is.
    static void tickDontShowAgain(DesktopWatch& desktop)
    {
        if (!GetParam().reminder)
            return;
        ASSERT_TRUE(desktop.waitForActiveTitled(GetParam().title, 60s));
        desktop.typeKey(XK_space);
    }

    // The program ended while its question was open: no answer stored.
    void expectNoAnswerStored(const std::string& settingsBefore)
    {
        const std::string settings = home.readSettings();
        if (GetParam().reminder)
            EXPECT_NE(settings.find("window_pos="), std::string::npos) << settings;
        else
            EXPECT_EQ(settings, settingsBefore);
        EXPECT_EQ(settings.find(GetParam().answerLine), std::string::npos) << settings;
    }

    // The next start (on `displayName`, watched by `desktop`) asks again,
    // and the user's answer is stored.
    void expectAskedAndAnsweredAgain(const QString& displayName, DesktopWatch& desktop)
    {
        RuntimeProcess again(home, home.write("none.script", kNoControllers), RuntimeProcess::Desktop{displayName});
        ASSERT_TRUE(again.started());
        ASSERT_TRUE(desktop.waitForActiveTitled(GetParam().title, 20s)) << again.transcript().toStdString();
        if (GetParam().reminder) {
            desktop.typeKey(XK_space);
            desktop.typeKey(XK_Return);
        } else {
            desktop.typeKey(XK_Escape);
        }
        ASSERT_TRUE(desktop.waitForActiveTitled(kMainWindowTitle, 20s))
            << "main window: " << desktop.describe(desktop.waitForWindowTitled(kMainWindowTitle, 1s))
            << "\nquestion: " << desktop.describe(desktop.waitForWindowTitled(GetParam().title, 1s)) << "\n"
            << desktop.describeFocus() << "\n"
            << again.transcript().toStdString();
        expectEndsOnSignal(again, 3s);
        EXPECT_NE(home.readSettings().find(GetParam().answerLine), std::string::npos) << home.readSettings();
    }
};

TEST_P(StartupQuestion, ASignalClosesTheProgramAtOnce)
{
    DesktopWatch desktop;
    ASSERT_TRUE(desktop.ok());
    std::unique_ptr<TrayProgramStandIn> trayProgram;
    if (GetParam().trayProgramRuns)
        trayProgram = std::make_unique<TrayProgramStandIn>();
    home.writeSettings(GetParam().settings);
    home.writeUserConfig("default.zvk", gameConfig("Everyday Game", "default"));
    RuntimeProcess runtime(home, home.write("none.script", kNoControllers), RuntimeProcess::Desktop{});
    ASSERT_TRUE(runtime.started());
    ASSERT_TRUE(desktop.waitForWindowTitled(GetParam().title, 20s)) << runtime.transcript().toStdString();
    tickDontShowAgain(desktop);
    expectEndsOnSignal(runtime, 3s, GetParam().signalNumber);
    expectNoAnswerStored(GetParam().settings);
    // A question cut short is no answer: the tray program is not ended.
    if (trayProgram) {
        EXPECT_FALSE(trayProgram->endedBy(runtime.processId(), 500ms));
    }
    expectAskedAndAnsweredAgain(QString(), desktop);
}

TEST_P(StartupQuestion, ALostDisplayClosesTheProgramInOrder)
{
    std::unique_ptr<TrayProgramStandIn> trayProgram;
    if (GetParam().trayProgramRuns)
        trayProgram = std::make_unique<TrayProgramStandIn>();
    home.writeSettings(GetParam().settings);
    home.writeUserConfig("default.zvk", gameConfig("Everyday Game", "default"));
    qint64 runtimeProcessId = 0;
    {
        PrivateDisplay display;
        ASSERT_TRUE(display.ready());
        DesktopWatch desktop(display.name().toLocal8Bit().constData());
        ASSERT_TRUE(desktop.ok());
        RuntimeProcess runtime(home, home.write("none.script", kNoControllers),
                               RuntimeProcess::Desktop{display.name()});
        ASSERT_TRUE(runtime.started());
        runtimeProcessId = runtime.processId();
        ASSERT_TRUE(desktop.waitForWindowTitled(GetParam().title, 20s)) << runtime.transcript().toStdString();
        tickDontShowAgain(desktop);
        display.end();
        EXPECT_EQ(runtime.waitForExit(), 1) << runtime.transcript().toStdString();
        EXPECT_EQ(runtime.standardError().toStdString(), (displayLossLine("Velkaro") + "\n").toStdString())
            << runtime.transcript().toStdString();
        EXPECT_FALSE(std::filesystem::exists(home.socketPath()));
    }
    expectNoAnswerStored(GetParam().settings);
    if (trayProgram) {
        EXPECT_FALSE(trayProgram->endedBy(runtimeProcessId, 500ms));
    }
    PrivateDisplay next;
    ASSERT_TRUE(next.ready());
    DesktopWatch desktop(next.name().toLocal8Bit().constData());
    ASSERT_TRUE(desktop.ok());
    expectAskedAndAnsweredAgain(next.name(), desktop);
}

// Each of the three signals that end the program (a logout, Ctrl+C, kill)
// ends one of them.
INSTANTIATE_TEST_SUITE_P(
    Questions, StartupQuestion,
    ::testing::Values(
        // Settings without the dynamic filter's answer: the question comes
        // before the main window.
        QuestionCase{"DynamicFilter", "[Preferences]\nskip_warning_dialog=true\nsuppress_no_ombrel_warning=true\n",
                     false, "Dynamic Filter", false, "dynamic_filter=false", SIGHUP},
        QuestionCase{"TrayProgram", "[Preferences]\ndynamic_filter=true\nsuppress_no_ombrel_warning=true\n", true,
                     "Zizad Ombrel System Tray Warning", true, "skip_warning_dialog=true", SIGINT},
        QuestionCase{"Reminder", "[Preferences]\ndynamic_filter=true\nsuppress_no_ombrel_warning=true\n", false,
                     "Zizad Ombrel System Tray Warning", true, "skip_warning_dialog=true", SIGTERM}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RuntimeDesktopTest, ASignalClosesTheProgramWhileADialogIsOpen)
{
    DesktopWatch desktop;
    ASSERT_TRUE(desktop.ok());
    home.writeSettings(kDesktopSettings);
    home.writeUserConfig("default.zvk", gameConfig("Everyday Game", "default"));
    RuntimeProcess runtime(home, home.write("none.script", kNoControllers), RuntimeProcess::Desktop{});
    ASSERT_TRUE(runtime.started());
    ASSERT_TRUE(runtime.waitForLine(kDefaultGameLine)) << runtime.transcript().toStdString();
    // The keys go to the window with the keyboard focus: the window manager
    // lists the main window before it activates it, so the keys wait until
    // the main window is the active one.
    ASSERT_TRUE(desktop.waitForActiveTitled("Velkaro™ 2", 20s)) << runtime.transcript().toStdString();
    // Help > About, from the keyboard.
    desktop.typeKey(XK_h, XK_Alt_L);
    desktop.typeKey(XK_Return);
    ASSERT_TRUE(desktop.waitForDialog(10s)) << runtime.transcript().toStdString();
    expectClosesOnSignal(runtime, 3s);
}

// The program's words when it ends for want of the display, one line on
// standard error and nothing else; `displayName` is the display it was given.
bool saysOnlyTheDisplayIsGone(const char* program, const QString& standardError, const QString& displayName)
{
    const QString couldNotOpen = QString::fromLatin1(program) +
                                 QStringLiteral(": needs an X11 display; could not open display \"%1\".").arg(displayName);
    return standardError == displayLossLine(program) + "\n" || standardError == couldNotOpen + "\n";
}

// `program` ("Velkaro" or "VelkaroEditor") with its windows on the display
// named.
RuntimeProcess::Launch launchOnDisplay(const char* program, const QString& displayName)
{
    RuntimeProcess::Launch launch;
    launch.windowsOnDisplay = true;
    launch.environment = {QStringLiteral("DISPLAY=") + displayName};
    launch.arguments.clear();
    if (QLatin1String(program) != QLatin1String("Velkaro"))
        launch.program = QStringLiteral(VELKARO_BINARY_DIR "/bin/") + QString::fromLatin1(program);
    return launch;
}

TEST_F(RuntimeDesktopTest, WhenTheDisplayGoesTheProgramEndsInOrder)
{
    home.writeUserConfig("default.zvk", gameConfig("Everyday Game", "default"));
    const std::string script = home.write("none.script", kNoControllers);
    // Real windows (Qt's connection breaks too) and offscreen ones (only the
    // output's and the foreground watcher's connections break), in turn.
    // The server ends at once in rounds 1 and 2, by its own shutdown in 3
    // and 4.
    for (int round = 1; round <= 4; ++round) {
        const bool offscreenWindows = round % 2 == 0;
        const int serverSignal = round <= 2 ? SIGKILL : SIGTERM;
        SCOPED_TRACE(std::to_string(round) + (offscreenWindows ? " offscreen windows" : " real windows"));
        PrivateDisplay display;
        ASSERT_TRUE(display.ready());
        // Each round starts from settings without a window placement: the
        // close after the loss writes one.
        home.writeSettings(kDesktopSettings);
        // Offscreen, the program has no window of its own in front: a window
        // of the test's is (whose program has no game, so the default game
        // plays).
        DesktopWatch desktop(display.name().toLocal8Bit().constData());
        ASSERT_TRUE(desktop.ok());
        if (offscreenWindows) {
            const Window window = desktop.createWindow("Some Window");
            ASSERT_TRUE(desktop.bringToFront(window, 10s));
        }
        RuntimeProcess runtime(home, script, RuntimeProcess::Desktop{display.name(), offscreenWindows});
        ASSERT_TRUE(runtime.started());
        ASSERT_TRUE(runtime.waitForLine(kDefaultGameLine)) << runtime.transcript().toStdString();

        QElapsedTimer timer;
        timer.start();
        display.end(serverSignal);
        EXPECT_EQ(runtime.waitForExit(), 1) << runtime.transcript().toStdString();
        std::printf("ended %lld ms after the display\n", static_cast<long long>(timer.elapsed()));
        const QString transcript = runtime.transcript();
        EXPECT_EQ(transcript.count(displayLossLine("Velkaro")), 1) << transcript.toStdString();
        EXPECT_FALSE(transcript.contains("Timers cannot be stopped")) << transcript.toStdString();
        // Neither Qt nor Xlib says it in words of its own (offscreen, Qt's
        // platform has its own lines about the missing tray).
        if (offscreenWindows) {
            EXPECT_FALSE(transcript.contains("X11 connection")) << transcript.toStdString();
            EXPECT_FALSE(transcript.contains("X connection")) << transcript.toStdString();
            EXPECT_FALSE(transcript.contains("XIO")) << transcript.toStdString();
        } else {
            EXPECT_EQ(runtime.standardError().toStdString(), (displayLossLine("Velkaro") + "\n").toStdString())
                << transcript.toStdString();
        }
        EXPECT_NE(home.readSettings().find("window_pos="), std::string::npos) << home.readSettings();
        EXPECT_FALSE(std::filesystem::exists(home.socketPath()));
    }
}

struct DisplayLossCase {
    const char* name;
    const char* program;
    // What the X server is sent: SIGKILL ends it at once, SIGTERM by its own
    // shutdown.
    int serverSignal;
    // Which half of the delays the case takes (0 or 1): each program meets
    // every delay, half of them with each signal.
    int half;
};

class DisplayLoss : public RuntimeDesktopTest, public ::testing::WithParamInterface<DisplayLossCase> {};

TEST_P(DisplayLoss, WhenTheDisplayGoesJustAfterTheStartTheProgramEndsInOrder)
{
    const char* program = GetParam().program;
    const bool runtime = QLatin1String(program) == QLatin1String("Velkaro");
    home.writeUserConfig("default.zvk", gameConfig("Everyday Game", "default"));
    const std::string script = home.write("none.script", kNoControllers);
    // A logout while the program starts: before Qt opens the display, while
    // it does (it asks the server about its screens), and while the program
    // sets itself up.
    const int delays[] = {0, 10, 25, 50, 75, 100, 150, 200, 300, 500};
    for (size_t i = static_cast<size_t>(GetParam().half); i < std::size(delays); i += 2) {
        const int delayMs = delays[i];
        SCOPED_TRACE(std::to_string(delayMs) + " ms after the start");
        PrivateDisplay display;
        ASSERT_TRUE(display.ready());
        home.writeSettings(kDesktopSettings);
        RuntimeProcess started(home, script, launchOnDisplay(program, display.name()));
        ASSERT_TRUE(started.started());
        std::this_thread::sleep_for(std::chrono::milliseconds(delayMs));
        display.end(GetParam().serverSignal);
        EXPECT_EQ(started.waitForExit(), 1) << started.transcript().toStdString();
        EXPECT_TRUE(saysOnlyTheDisplayIsGone(program, started.standardError(), display.name()))
            << started.transcript().toStdString();
        if (!runtime)
            continue;
        // Whatever the start had read is kept: the stored settings are as
        // they were, or saved anew with the same values.
        const std::string settings = home.readSettings();
        for (const char* line : {"skip_warning_dialog=true", "dynamic_filter=true", "debug_mode=2",
                                 "suppress_no_ombrel_warning=true"})
            EXPECT_NE(settings.find(line), std::string::npos) << line << "\n" << settings;
        EXPECT_FALSE(std::filesystem::exists(home.socketPath()));
    }
}

// A game that holds Enter while button 1 of the right controller is down.
// Button 1 goes down half a second into the script for four seconds, and
// again after every short release: the script runs from the program's
// start-up, and a game that starts with the button down waits for the next
// press, which comes soon.
class HeldReturnTest : public RuntimeDesktopTest {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(desktop.ok());
        home.writeUserConfig("held.zvk", gameConfig("Held Return Game", "force", "enter"));
    }
    // The later tests on this display start with the key up, whatever this
    // one left.
    void TearDown() override
    {
        if (Display* display = XOpenDisplay(nullptr)) {
            XTestFakeKeyEvent(display, XKeysymToKeycode(display, XK_Return), False, CurrentTime);
            XCloseDisplay(display);
        }
    }

    // A start of the program with its window up and Enter held, for two
    // seconds ahead at least: a press seen to begin, with less than half of
    // its four seconds gone once the window has the keyboard.
    std::unique_ptr<RuntimeProcess> startHoldingReturn()
    {
        home.writeSettings(kDesktopSettings);
        std::string script = "controllers 2\nframe 0\n";
        for (int ms = 500; ms < 60000; ms += 4300)
            script += "frame " + std::to_string(ms) + " P1R buttons=0x20\nframe " + std::to_string(ms + 4000) +
                      " P1R buttons=0\n";
        auto runtime =
            std::make_unique<RuntimeProcess>(home, home.write("hold.script", script), RuntimeProcess::Desktop{});
        EXPECT_TRUE(runtime->started());
        QElapsedTimer held;
        do {
            EXPECT_TRUE(desktop.waitForFreshPress(XK_Return, 40s)) << runtime->transcript().toStdString();
            held.start();
            EXPECT_TRUE(desktop.waitForActiveTitled("Velkaro™ 2", 20s)) << runtime->transcript().toStdString();
        } while (held.elapsed() > 2000 && !::testing::Test::HasFailure());
        EXPECT_TRUE(returnDown()) << runtime->transcript().toStdString();
        return runtime;
    }
    bool returnDown() { return desktop.isKeyDown(XK_Return); }

    DesktopWatch desktop;
};

// Only the windows' connection goes (xkill on the main window, as a window
// manager's "kill" does): the program ends as after a display loss, and the
// output, whose own connection still reaches the display, lets go of the
// key it holds first.
TEST_F(HeldReturnTest, WhenTheWindowsConnectionIsKilledTheHeldKeysAreReleased)
{
    Display* display = XOpenDisplay(nullptr);
    ASSERT_NE(display, nullptr);
    const std::unique_ptr<RuntimeProcess> runtime = startHoldingReturn();
    ASSERT_TRUE(returnDown());

    Window window = None;
    int revertTo = 0;
    XGetInputFocus(display, &window, &revertTo);
    XKillClient(display, window);
    XSync(display, False);
    XCloseDisplay(display);
    EXPECT_EQ(runtime->waitForExit(), 1) << runtime->transcript().toStdString();
    EXPECT_EQ(runtime->standardError().toStdString(), (displayLossLine("Velkaro") + "\n").toStdString())
        << runtime->transcript().toStdString();
    EXPECT_FALSE(returnDown());
    EXPECT_NE(home.readSettings().find("window_pos="), std::string::npos) << home.readSettings();
}

// The other signals that a user or another program sends to end a process
// (Ctrl+\ in the terminal, kill -USR1, a timer's SIGALRM) close the program
// as SIGTERM does: the key it holds goes up, the settings are saved, status
// 0. (runtime_process_test goes through the rest of them.)
TEST_F(HeldReturnTest, EverySignalThatEndsAProcessClosesTheProgramInOrder)
{
    for (const int signalNumber : {SIGQUIT, SIGUSR1, SIGUSR2, SIGALRM}) {
        SCOPED_TRACE(strsignal(signalNumber));
        const std::unique_ptr<RuntimeProcess> runtime = startHoldingReturn();
        ASSERT_TRUE(returnDown());
        expectClosesOnSignal(*runtime, 10s, signalNumber);
        EXPECT_FALSE(returnDown());
    }
}

// Once the close has begun, a second signal changes nothing, whenever it
// comes: during the close, or after it while the program unwinds and ends.
TEST_F(RuntimeDesktopTest, ASecondSignalWhileTheProgramEndsChangesNothing)
{
    home.writeUserConfig("default.zvk", gameConfig("Everyday Game", "default"));
    const std::string script = home.write("none.script", kNoControllers);
    const struct {
        int second;
        // Counted from the end of the close (the socket gone), else from the
        // first signal.
        bool afterTheClose;
        int gapMs;
    } rounds[] = {{SIGTERM, false, 0},  {SIGTERM, false, 30}, {SIGINT, false, 45},  {SIGTERM, false, 60},
                  {SIGTERM, true, 0},   {SIGQUIT, true, 5},   {SIGTERM, true, 15},  {SIGTERM, true, 30},
                  {SIGHUP, true, 50},   {SIGTERM, true, 100}};
    for (const auto& round : rounds) {
        SCOPED_TRACE(std::string(strsignal(round.second)) + " " + std::to_string(round.gapMs) + " ms after " +
                     (round.afterTheClose ? "the close" : "the first signal"));
        home.writeSettings(kDesktopSettings);
        RuntimeProcess runtime(home, script, RuntimeProcess::Desktop{});
        ASSERT_TRUE(runtime.started());
        ASSERT_TRUE(runtime.waitForLine(kDefaultGameLine)) << runtime.transcript().toStdString();
        runtime.sendSignal(SIGTERM);
        QElapsedTimer timer;
        timer.start();
        while (round.afterTheClose && std::filesystem::exists(home.socketPath()) && timer.elapsed() < 10000)
            std::this_thread::sleep_for(1ms);
        std::this_thread::sleep_for(std::chrono::milliseconds(round.gapMs));
        runtime.sendSignal(round.second);
        EXPECT_EQ(runtime.waitForExit(), 0) << runtime.transcript().toStdString();
        EXPECT_NE(home.readSettings().find("window_pos="), std::string::npos) << home.readSettings();
    }
}

INSTANTIATE_TEST_SUITE_P(
    BothPrograms, DisplayLoss,
    ::testing::Values(DisplayLossCase{"RuntimeServerKilled", "Velkaro", SIGKILL, 0},
                      DisplayLossCase{"RuntimeServerEnded", "Velkaro", SIGTERM, 1},
                      DisplayLossCase{"EditorServerKilled", "VelkaroEditor", SIGKILL, 1},
                      DisplayLossCase{"EditorServerEnded", "VelkaroEditor", SIGTERM, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// A logout ends the program and its X server at the same moment: whichever
// of the two the program notices first (the signal, or the display gone
// from under its output or windows), it ends, its settings saved.
TEST_F(RuntimeDesktopTest, WhenTheProgramAndItsDisplayAreEndedTogetherItEnds)
{
    home.writeUserConfig("default.zvk", gameConfig("Everyday Game", "default", "enter"));
    const std::string script = home.write("toggle.script", togglingScript(50));
    const struct {
        int programSignal;
        int serverSignal;
        int delayMs;
    } rounds[] = {{SIGTERM, SIGTERM, 0},   {SIGTERM, SIGKILL, 40}, {SIGINT, SIGTERM, 120},
                  {SIGHUP, SIGTERM, 300}, {SIGHUP, SIGKILL, 700}, {SIGTERM, SIGTERM, 1500}};
    for (const auto& round : rounds) {
        SCOPED_TRACE(std::string(strsignal(round.programSignal)) + " and " + strsignal(round.serverSignal) + " " +
                     std::to_string(round.delayMs) + " ms after the game began");
        PrivateDisplay display;
        ASSERT_TRUE(display.ready());
        home.writeSettings(kDesktopSettings);
        RuntimeProcess runtime(home, script, RuntimeProcess::Desktop{display.name()});
        ASSERT_TRUE(runtime.started());
        ASSERT_TRUE(runtime.waitForLine(kDefaultGameLine)) << runtime.transcript().toStdString();
        std::this_thread::sleep_for(std::chrono::milliseconds(round.delayMs));
        QElapsedTimer timer;
        timer.start();
        runtime.sendSignal(round.programSignal);
        display.signalServer(round.serverSignal);
        const int status = runtime.waitForExit();
        std::printf("ended with %d, %lld ms after the signals\n", status, static_cast<long long>(timer.elapsed()));
        EXPECT_TRUE(status == 0 || status == 1) << status << "\n" << runtime.transcript().toStdString();
        // A display that has gone holds no call: the close never waits for
        // its deadline.
        EXPECT_FALSE(runtime.transcript().contains("did not answer")) << runtime.transcript().toStdString();
        EXPECT_NE(home.readSettings().find("window_pos="), std::string::npos) << home.readSettings();
        EXPECT_FALSE(std::filesystem::exists(home.socketPath()));
    }
}

// A display that no longer answers (its server stopped) holds the program's
// calls to it: the program still ends within seconds of the signal and says
// why. Stopped while the program still set itself up, the server may hold
// the user-interface thread before the close could run; stopped once the
// program had settled, it holds the close only after the settings are saved.
TEST_F(RuntimeDesktopTest, WhenTheDisplayNoLongerAnswersTheProgramStillEnds)
{
    // The pointer changes the system's mouse settings, which the close puts
    // back without waiting; the rest of the close still waits on the server.
    home.writeUserConfig("default.zvk",
                         "<?xml version=\"1.0\"?><game_list><game><full_name>Pointer Game</full_name>"
                         "<exe_name>default</exe_name><mouse_pointer><controller>P1R</controller><mode>wand</mode>"
                         "<absolute>false</absolute><sensitivity>1.0</sensitivity></mouse_pointer></game></game_list>");
    for (const bool settled : {false, true}) {
        SCOPED_TRACE(settled ? "stopped once settled" : "stopped while setting up");
        PrivateDisplay display;
        ASSERT_TRUE(display.ready());
        DesktopWatch desktop(display.name().toLocal8Bit().constData());
        ASSERT_TRUE(desktop.ok());
        home.writeSettings(kDesktopSettings);
        RuntimeProcess runtime(home, home.write("toggle.script", togglingScript(50)),
                               RuntimeProcess::Desktop{display.name()});
        ASSERT_TRUE(runtime.started());
        ASSERT_TRUE(runtime.waitForLine(kDefaultGameLine)) << runtime.transcript().toStdString();
        if (settled) {
            // The main window is up and has the keyboard; the program has
            // shown what it shows at the start and waits for events.
            ASSERT_TRUE(desktop.waitForActiveTitled(kMainWindowTitle, 20s)) << runtime.transcript().toStdString();
            std::this_thread::sleep_for(1s);
        }
        display.signalServer(SIGSTOP);
        QElapsedTimer timer;
        timer.start();
        runtime.sendSignal(SIGTERM);
        EXPECT_EQ(runtime.waitForExit(), 1) << runtime.transcript().toStdString();
        std::printf("ended %lld ms after the signal\n", static_cast<long long>(timer.elapsed()));
        // Settled, the close first writes the settings, its own work, which
        // the limit does not count: on a loaded machine that write may take
        // part of a second.
        EXPECT_LT(timer.elapsed(), settled ? 6000 : 5000);
        // The test's own connection closes on a server that answers again.
        display.signalServer(SIGCONT);
        EXPECT_EQ(runtime.standardError().toStdString(),
                  "Velkaro: the display did not answer while closing; ended without it.\n")
            << runtime.transcript().toStdString();
        if (settled) {
            EXPECT_NE(home.readSettings().find("window_pos="), std::string::npos) << home.readSettings();
        }
    }
}

// "-display NAME" puts everything of the program on NAME: its windows, the
// window in front that picks the game, the keys it sends and the mouse
// settings it reads; whether $DISPLAY names another display or none.
TEST_F(RuntimeDesktopTest, TheDisplayOptionTakesTheWholeProgramThere)
{
    const char* testDisplay = std::getenv("DISPLAY");
    ASSERT_NE(testDisplay, nullptr);
    DesktopWatch elsewhere;
    ASSERT_TRUE(elsewhere.ok());
    home.writeUserConfig("own.zvk", gameConfig("Own Game", ownExecutableName(), "enter"));
    const std::string script = home.write("toggle.script", togglingScript(300));
    for (const QString& environment : {QStringLiteral("DISPLAY=") + QString::fromLocal8Bit(testDisplay),
                                       QStringLiteral("DISPLAY=")}) {
        SCOPED_TRACE(environment.toStdString());
        PrivateDisplay display;
        ASSERT_TRUE(display.ready());
        DesktopWatch there(display.name().toLocal8Bit().constData());
        ASSERT_TRUE(there.ok());
        home.writeSettings(kDesktopSettings);
        RuntimeProcess::Launch launch;
        launch.display = true;
        launch.windowsOnDisplay = true;
        launch.environment = {environment};
        launch.arguments = {QStringLiteral("-display"), display.name()};
        RuntimeProcess runtime(home, script, launch);
        ASSERT_TRUE(runtime.started());
        ASSERT_TRUE(there.waitForActiveTitled(kMainWindowTitle, 20s)) << runtime.transcript().toStdString();
        const Window window = there.createWindow("Own Window");
        there.setProcessId(window, static_cast<unsigned long>(getpid()));
        ASSERT_TRUE(there.bringToFront(window, 10s));
        EXPECT_TRUE(runtime.waitForLine("CVelkaroEngineTestAppDlg::ActiveGameChanged: Own Game"))
            << runtime.transcript().toStdString();
        bool downThere = false;
        bool downElsewhere = false;
        QElapsedTimer timer;
        timer.start();
        while (!downThere && timer.elapsed() < 10000) {
            downThere = there.isKeyDown(XK_Return);
            downElsewhere = downElsewhere || elsewhere.isKeyDown(XK_Return);
            std::this_thread::sleep_for(10ms);
        }
        EXPECT_TRUE(downThere) << runtime.transcript().toStdString();
        EXPECT_FALSE(downElsewhere);
        expectClosesOnSignal(runtime, 10s);
        EXPECT_FALSE(runtime.transcript().contains("SPI_GETMOUSESPEED")) << runtime.transcript().toStdString();
    }
}

// The editor, once its window is up, ends as Velkaro does when the display
// goes: status 1 and its one line, nothing of Qt's or Xlib's.
TEST_F(RuntimeDesktopTest, TheEditorEndsWithOneLineWhenTheDisplayGoes)
{
    for (const int serverSignal : {SIGKILL, SIGTERM}) {
        for (const int delayMs : {0, 100, 400}) {
            SCOPED_TRACE(std::string(strsignal(serverSignal)) + " to the server " + std::to_string(delayMs) +
                         " ms after the window came");
            PrivateDisplay display;
            ASSERT_TRUE(display.ready());
            DesktopWatch desktop(display.name().toLocal8Bit().constData());
            ASSERT_TRUE(desktop.ok());
            RuntimeProcess editor(home, home.write("none.script", kNoControllers),
                                  launchOnDisplay("VelkaroEditor", display.name()));
            ASSERT_TRUE(editor.started());
            ASSERT_TRUE(desktop.waitForActiveTitled("Velkaro™ Editor ALPHA", 20s))
                << editor.transcript().toStdString();
            std::this_thread::sleep_for(std::chrono::milliseconds(delayMs));
            display.end(serverSignal);
            EXPECT_EQ(editor.waitForExit(), 1) << editor.transcript().toStdString();
            EXPECT_EQ(editor.standardError(), displayLossLine("VelkaroEditor") + "\n")
                << editor.transcript().toStdString();
        }
    }
}

}  // namespace
