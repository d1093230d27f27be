// The real Velkaro program, run inside a private X server: a device script
// makes a test window (the active window) receive a key press and release
// through XTest, and types a text that an xterm reads as written under a
// German keyboard layout, and two texts typed at once that take turns on the
// one spare keycode left to them; a key held when SIGTERM (or another signal
// that ends a process from outside) arrives is released before the program
// ends, its settings saved, unless the signal was ignored when the program
// started (nohup, a script's background job); a second copy leaves the first
// running (and says why it ends), also one that does not answer, and a newer
// one makes it close; the update check runs at start-up; the demo run of "make
// run" plays Demo Game, also while the user's own copy runs; "-default-game"
// plays its game in that run only, or says why it cannot.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

// Qt before the X11 headers, whose macros it trips over.
#include <QLocalSocket>
#include <filesystem>
#include <sstream>

#include "tests/runtime_app/RuntimeProcess.h"
#include "tests/e2e/TestWindow.h"
#include "tests/support/BackgroundJob.h"
#include "tests/support/Eventually.h"
#include "tests/support/KeymapTimingWatch.h"
#include "tests/support/LateKeyReader.h"
#include "tests/support/ServerKeyboard.h"
#include "tests/support/TextReader.h"

namespace {

// Button 1 of the right controller goes down and up every 200 ms for two
// minutes: whenever the test's game becomes active, a press and a release
// follow.
std::string pressingScript()
{
    std::ostringstream script;
    script << "controllers 2\n";
    for (int ms = 0; ms <= 120000; ms += 200)
        script << "frame " << ms << " P1R buttons=" << ((ms / 200) % 2 ? "0x20" : "0") << "\n";
    return script.str();
}

// Button 1 of the right controller goes down at 0.5 s and stays down for four
// seconds, then again after a moment, for two minutes: the script runs from
// the program's start-up, and a binding whose game comes into play while its
// button is down holds nothing; so however late the program starts, its game
// sees a press within seconds, and a key pressed stays held for seconds.
std::string holdingScript()
{
    std::ostringstream script;
    script << "controllers 2\nframe 0\n";
    for (int ms = 500; ms < 120000; ms += 4200)
        script << "frame " << ms << " P1R buttons=0x20\nframe " << ms + 4000 << " P1R buttons=0\n";
    return script.str();
}

class RuntimeProcessTest : public RuntimeProgramTest {
protected:
    // "make run" on a display: scripts/run-main.sh with a build folder of the
    // test's own (for the demo run's folders) that holds the real programs.
    RuntimeProcess::Launch demoRun()
    {
        const std::string build = home.path() + "/build";
        if (!std::filesystem::exists(build + "/bin")) {
            std::filesystem::create_directories(build);
            std::filesystem::create_directory_symlink(VELKARO_BINARY_DIR "/bin", build + "/bin");
        }
        RuntimeProcess::Launch launch;
        launch.display = true;
        launch.program = QStringLiteral("/bin/sh");
        launch.arguments = {QStringLiteral(VELKARO_SOURCE_DIR "/scripts/run-main.sh"), QString::fromStdString(build)};
        return launch;
    }
    std::string demoRunFolder() const { return home.path() + "/build/demo-run"; }
};

TEST_F(RuntimeProcessTest, TheActiveWindowReceivesTheKeyPressAndRelease)
{
    TestWindow window;
    ASSERT_TRUE(window.ok());
    const std::string ownName = ownExecutableName();
    ASSERT_FALSE(ownName.empty());
    home.writeSettings(kQuietSettings);
    home.writeUserConfig("test.zvk", gameConfig("Process Test Game", ownName, "v"));
    window.discardEvents();

    RuntimeProcess runtime(home, home.write("press.script", pressingScript()), true);
    ASSERT_TRUE(runtime.started());
    const std::vector<std::string> events = window.takeEvents(2, std::chrono::seconds(60));
    EXPECT_EQ(events, (std::vector<std::string>{"press v", "release v"})) << runtime.transcript().toStdString();

    runtime.sendSignal(SIGTERM);
    EXPECT_EQ(runtime.waitForExit(), 0) << runtime.transcript().toStdString();
    EXPECT_TRUE(window.nothingHeld());
}

// A typed text arrives in a real client as written under the user's keyboard
// layout, German here: its own shift and AltGr levels, and a grave accent
// and a circumflex (dead keys there), Cyrillic letters and a snowman that it
// lacks. Afterwards no key is down, and once the program has ended the
// keyboard mapping is as it was.
TEST_F(RuntimeProcessTest, ATypedTextArrivesAsWrittenUnderTheUsersLayout)
{
    // Holds the server, which keeps the layout while a client is there.
    const std::unique_ptr<Display, int (*)(Display*)> display(XOpenDisplay(nullptr), XCloseDisplay);
    ASSERT_NE(display, nullptr);
    ASSERT_TRUE(setKeyboardLayout("de"));
    struct UsLayoutAgain {
        ~UsLayoutAgain() { setKeyboardLayout("us"); }
    } usLayoutAgain;
    const std::vector<KeySym> before = keyboardMapping(display.get());
    TextReader reader(TextReader::Reads::Line);
    ASSERT_TRUE(reader.focus(display.get()));

    const std::string text = utf8(U"Hello, World! yz 1+1=2 (ok?) @#/-`^~ \u00e9 \u00df \u041f\u0440\u0438\u0432"
                                  U"\u0435\u0442 \u2603");
    home.writeSettings(kQuietSettings);
    home.writeUserConfig("typing.zvk",
                         "<?xml version=\"1.0\" encoding=\"UTF-8\"?><game_list><game><full_name>Typing Game"
                         "</full_name><exe_name>force</exe_name><binding><conditions><button><controller>P1R"
                         "</controller><which>1</which></button></conditions><actions><type_string>" +
                             text + "</type_string></actions></binding></game></game_list>");
    RuntimeProcess runtime(home, home.write("hold.script", holdingScript()), true);
    ASSERT_TRUE(runtime.started());
    ASSERT_TRUE(reader.waitForEnd(std::chrono::seconds(60))) << runtime.transcript().toStdString();
    EXPECT_EQ(reader.text(), text);
    EXPECT_TRUE(velkarotest::eventually([&] { return keysDown(display.get()).empty(); }))
        << ::testing::PrintToString(keysDown(display.get()));

    runtime.sendSignal(SIGTERM);
    EXPECT_EQ(runtime.waitForExit(), 0) << runtime.transcript().toStdString();
    EXPECT_TRUE(velkarotest::eventually([&] { return keyboardMapping(display.get()) == before; }));
}

// Buttons 1 and 2 of the right controller go down together every second
// for two minutes: however late the program starts, the first press after
// its game is in play starts both bindings at once (a press while a
// binding's text is typed changes nothing).
std::string bothButtonsEverySecondScript()
{
    std::ostringstream script;
    script << "controllers 2\nframe 0\n";
    for (int ms = 500; ms < 120000; ms += 1000)
        script << "frame " << ms << " P1R buttons=0x60\nframe " << ms + 100 << " P1R buttons=0\n";
    return script.str();
}

// Two bindings (buttons 1 and 2 of the right controller), each typing a text
// of 20 characters that the layout lacks at interval 100, start together,
// with one spare keycode free (another client maps the rest): the texts take
// turns on that keycode. In the server's own record no keycode changes while
// its key is down (its release would go out under the other text's
// character: a client that follows keys by keysym would see a key released
// that it never saw pressed), and each press and release is as far from a
// change of its keycode as a client that reads the mapping 30 ms late needs;
// such a client reads every press as a character of one of the texts.
TEST_F(RuntimeProcessTest, TwoTextsTypedAtOnceTakeTurnsOnTheOneSpareKeycodeLeft)
{
    using namespace std::chrono_literals;
    // Holds the server, which keeps the layout while a client is there.
    const std::unique_ptr<Display, int (*)(Display*)> display(XOpenDisplay(nullptr), XCloseDisplay);
    ASSERT_NE(display, nullptr);
    ASSERT_TRUE(setKeyboardLayout("us"));
    struct AllSpareKeycodesFreeAgain {
        ~AllSpareKeycodesFreeAgain() { setKeyboardLayout("us"); }
    } allFreeAgain;
    leaveSpareKeycodesFree(display.get(), 1);
    KeymapTimingWatch timing;
    ASSERT_TRUE(timing.ok());
    LateKeyReader reader(30ms);
    ASSERT_TRUE(reader.ok());

    const std::string cyrillic = utf8(U"\u0430\u0431\u0432\u0433\u0434\u0435\u0436\u0437\u0438\u0439"
                                      U"\u043a\u043b\u043c\u043d\u043e\u043f\u0440\u0441\u0442\u0443");
    const std::string greek = utf8(U"\u03b1\u03b2\u03b3\u03b4\u03b5\u03b6\u03b7\u03b8\u03b9\u03ba"
                                   U"\u03bb\u03bc\u03bd\u03be\u03bf\u03c0\u03c1\u03c3\u03c4\u03c5");
    const auto binding = [](int button, const std::string& text) {
        return "<binding><conditions><button><controller>P1R</controller><which>" + std::to_string(button) +
               "</which></button></conditions><actions><type_string><auto_enter>false</auto_enter><interval>100"
               "</interval><string>" +
               text + "</string></type_string></actions></binding>";
    };
    home.writeSettings(kQuietSettings);
    home.writeUserConfig("texts.zvk", "<?xml version=\"1.0\" encoding=\"UTF-8\"?><game_list><game><full_name>"
                                      "Two Texts Game</full_name><exe_name>force</exe_name>" +
                                          binding(1, cyrillic) + binding(2, greek) + "</game></game_list>");
    RuntimeProcess runtime(home, home.write("both.script", bothButtonsEverySecondScript()), true);
    ASSERT_TRUE(runtime.started());
    ASSERT_TRUE(reader.waitForPresses(40, 60s)) << runtime.transcript().toStdString();
    runtime.sendSignal(SIGTERM);
    EXPECT_EQ(runtime.waitForExit(), 0) << runtime.transcript().toStdString();

    EXPECT_TRUE(reader.waitForReads(reader.presses()));
    std::vector<std::string> misread;
    for (const LateKeyReader::Read& read : reader.reads()) {
        // A read the machine held up past the client's lateness tells
        // nothing of the program.
        if (read.repeat || read.late > 30ms + LateKeyReader::kSlack)
            continue;
        if (read.character.empty() ||
            (cyrillic.find(read.character) == std::string::npos && greek.find(read.character) == std::string::npos))
            misread.push_back("read as '" + read.character + "'");
    }
    EXPECT_EQ(misread, std::vector<std::string>{});
    EXPECT_EQ(timing.tooClose(30ms), std::vector<std::string>{});
}

// The demo run of "make run": the demo script as the controllers, Demo Game
// named as the default game. The window in front has no game of its own, so
// Demo Game's keys reach it; the log names each binding as it fires.
TEST_F(RuntimeProcessTest, TheDemoRunPlaysDemoGameAsTheDefaultGame)
{
    TestWindow window;
    ASSERT_TRUE(window.ok());
    home.writeSettings(kQuietSettings);
    window.discardEvents();

    RuntimeProcess runtime(home, VELKARO_SOURCE_DIR "/resources/demo/demo.script", true,
                           {QStringLiteral("-silent"), QStringLiteral("-default-game"), QStringLiteral("Demo Game")});
    ASSERT_TRUE(runtime.started());
    const std::vector<std::string> events = window.takeEvents(8, std::chrono::seconds(60));
    EXPECT_EQ(events, (std::vector<std::string>{"press space", "press e", "release e", "release space",
                                                "press Shift_L", "release Shift_L", "press space", "release space"}))
        << runtime.transcript().toStdString();
    EXPECT_TRUE(runtime.waitForLine("----- fire TRIGGERED -----")) << runtime.transcript().toStdString();

    runtime.sendSignal(SIGTERM);
    EXPECT_EQ(runtime.waitForExit(), 0) << runtime.transcript().toStdString();
    EXPECT_TRUE(window.nothingHeld());
}

// "-default-game NAME" plays NAME in this run and leaves the stored states
// as they were. One that cannot be used is said on standard error (which
// the console shows), once, and the stored default game plays.
struct DefaultGameOptionCase {
    const char* name;
    QStringList arguments;
    const char* keyPressed;  // by the game that plays
    const char* line;        // on standard error; empty: none
};

class DefaultGameOption : public RuntimeProcessTest, public ::testing::WithParamInterface<DefaultGameOptionCase> {};

TEST_P(DefaultGameOption, PlaysInThisRunOnlyOrSaysWhyNot)
{
    // Of the games that come with the program, none plays.
    home.writeSettings(std::string(kQuietSettings) +
                       "[Games]\nDesktop=false\nEverywhere=false\nStored%20Default=true\nNamed%20Game=false\n");
    home.writeUserConfig("stored.zvk", gameConfig("Stored Default", "default", "s"));
    home.writeUserConfig("named.zvk", gameConfig("Named Game", "named_game", "n"));
    RuntimeProcess runtime(home, home.write("hold.script", holdingScript()), false, GetParam().arguments);
    ASSERT_TRUE(runtime.started());
    EXPECT_TRUE(runtime.waitForLine(QStringLiteral("key %1 1 0").arg(GetParam().keyPressed)))
        << runtime.transcript().toStdString();
    runtime.sendSignal(SIGTERM);
    EXPECT_EQ(runtime.waitForExit(), 0) << runtime.transcript().toStdString();
    const QString transcript = runtime.transcript();
    const QString errors = transcript.mid(transcript.indexOf("--- standard error ---"));
    if (*GetParam().line != '\0')
        EXPECT_EQ(errors.count(QString::fromUtf8(GetParam().line) + "\n"), 1) << transcript.toStdString();
    else
        EXPECT_FALSE(errors.contains("Velkaro: ")) << transcript.toStdString();
    EXPECT_NE(home.readSettings().find("Named%20Game=false"), std::string::npos) << home.readSettings();
    EXPECT_NE(home.readSettings().find("Stored%20Default=true"), std::string::npos) << home.readSettings();
}

INSTANTIATE_TEST_SUITE_P(
    Arguments, DefaultGameOption,
    ::testing::Values(
        DefaultGameOptionCase{"Named", {"-silent", "-default-game", "Named Game"}, "n", ""},
        DefaultGameOptionCase{"NoSuchGame", {"-silent", "-default-game", "No Such Game"}, "s",
                              "Velkaro: -default-game: no configuration has a game named \"No Such Game\"; the "
                              "stored default game plays."},
        DefaultGameOptionCase{"NoName", {"-silent", "-default-game"}, "s",
                              "Velkaro: -default-game is missing the game's name; the stored default game plays."},
        DefaultGameOptionCase{"OptionForName", {"-silent", "-default-game", "-console"}, "s",
                              "Velkaro: -default-game is missing the game's name (-console is an option); the stored "
                              "default game plays."},
        DefaultGameOptionCase{"Twice", {"-silent", "-default-game", "Named Game", "-default-game", "Named Game"}, "s",
                              "Velkaro: -default-game is given 2 times, so none is used; the stored default game "
                              "plays."},
        DefaultGameOptionCase{"WithEquals", {"-silent", "-default-game=Named Game"}, "s",
                              "Velkaro: -default-game=Named Game is not understood (the option is written: "
                              "-default-game NAME); the stored default game plays."},
        DefaultGameOptionCase{"TwoDashes", {"-silent", "--default-game", "Named Game"}, "s",
                              "Velkaro: --default-game is not understood (the option is written: -default-game NAME); "
                              "the stored default game plays."},
        DefaultGameOptionCase{"TwoDashesBesideTheOption",
                              {"-silent", "-default-game", "Named Game", "--default-game", "Stored Default"}, "n",
                              "Velkaro: --default-game is not understood (the option is written: -default-game NAME); "
                              "it is ignored."},
        // Without a display (these runs are offscreen) no display is used instead.
        DefaultGameOptionCase{"DisplayWithEquals", {"-silent", "-display=:99"}, "s",
                              "Velkaro: -display=:99 is not understood (the option is written: -display NAME); it is "
                              "ignored."},
        DefaultGameOptionCase{"DisplayWithoutName", {"-silent", "-default-game", "Named Game", "-display"}, "n",
                              "Velkaro: -display is missing the display's name; it is ignored."}),
    [](const auto& info) { return std::string(info.param.name); });

// A first run (no settings yet) with "-default-game NAME" stores what a
// plain first run stores: the game's row as the configuration has it
// (enabled). The next run without the option finds it enabled: a global
// game, it plays whenever it is enabled.
TEST_F(RuntimeProcessTest, TheDefaultGameOfAFirstRunStaysEnabled)
{
    home.writeUserConfig("gamma.zvk", gameConfig("Gamma", "globalZVK", "g"));
    const std::string script = home.write("hold.script", holdingScript());
    {
        RuntimeProcess first(home, script, false,
                             {QStringLiteral("-silent"), QStringLiteral("-default-game"), QStringLiteral("Gamma")});
        ASSERT_TRUE(first.started());
        ASSERT_TRUE(first.waitForLine("key g 1 0")) << first.transcript().toStdString();
        first.sendSignal(SIGTERM);
        ASSERT_EQ(first.waitForExit(), 0) << first.transcript().toStdString();
    }
    const std::string settings = home.readSettings();
    EXPECT_NE(settings.find("\nGamma=true\n"), std::string::npos) << settings;

    RuntimeProcess next(home, script, false);
    ASSERT_TRUE(next.started());
    EXPECT_TRUE(next.waitForLine("key g 1 0")) << next.transcript().toStdString();
    next.sendSignal(SIGTERM);
    EXPECT_EQ(next.waitForExit(), 0) << next.transcript().toStdString();
    EXPECT_NE(home.readSettings().find("\nGamma=true\n"), std::string::npos) << home.readSettings();
}

// "make run" while the user's own Velkaro runs: the demo run has a runtime
// folder of its own, so it plays instead of finding the user's copy.
TEST_F(RuntimeProcessTest, TheDemoRunPlaysBesideTheUsersOwnCopy)
{
    home.writeSettings(kQuietSettings);
    RuntimeProcess own(home, home.write("rest.script", "controllers 2\nframe 0\n"), false);
    ASSERT_TRUE(own.started());
    ASSERT_TRUE(waitForTheSocket(home)) << own.transcript().toStdString();

    // The window in front has no game of its own: Demo Game plays for it.
    TestWindow window;
    ASSERT_TRUE(window.ok());
    RuntimeProcess demo(home, "", demoRun());
    ASSERT_TRUE(demo.started());
    EXPECT_TRUE(demo.waitForLine("----- jump TRIGGERED -----", 60000)) << demo.transcript().toStdString();

    demo.sendSignal(SIGTERM);
    EXPECT_EQ(demo.waitForExit(), 0) << demo.transcript().toStdString();
    EXPECT_EQ(own.lineCount("Another copy of Velkaro was started: showing this one"), 0)
        << own.transcript().toStdString();
    own.sendSignal(SIGTERM);
    EXPECT_EQ(own.waitForExit(), 0) << own.transcript().toStdString();
}

// A second "make run" while the demo runs finds the running demo before it
// makes the demo's folders anew: they stay as the running demo has them,
// and the second run shows the demo's window and ends. A socket left by a
// demo run that was killed keeps nothing.
TEST_F(RuntimeProcessTest, ASecondDemoRunLeavesTheRunningDemosFoldersAlone)
{
    // The window in front has no game of its own: Demo Game plays for it.
    TestWindow window;
    ASSERT_TRUE(window.ok());
    RuntimeProcess demo(home, "", demoRun());
    ASSERT_TRUE(demo.started());
    ASSERT_TRUE(demo.waitForLine("----- jump TRIGGERED -----", 60000)) << demo.transcript().toStdString();
    const std::string run = demoRunFolder();
    const std::string settings = run + "/config/Tavrin Entertainment/Velkaro.conf";
    const std::string mark = home.write("build/demo-run/documents/mark.txt", "the running demo's");
    const std::string socket = run + "/runtime/velkaro-runtime";

    RuntimeProcess second(home, "", demoRun());
    ASSERT_TRUE(second.started());
    EXPECT_EQ(second.waitForExit(), 0) << second.transcript().toStdString();
    EXPECT_TRUE(second.transcript().endsWith("Velkaro: Velkaro already runs (its socket is " +
                                             QString::fromStdString(socket) +
                                             "): its window is shown; this copy ends.\n"))
        << second.transcript().toStdString();
    EXPECT_TRUE(demo.waitForLine("Another copy of Velkaro was started: showing this one"))
        << demo.transcript().toStdString();
    EXPECT_TRUE(std::filesystem::exists(mark));
    EXPECT_TRUE(std::filesystem::exists(settings));
    EXPECT_TRUE(std::filesystem::exists(run + "/config/user-dirs.dirs"));

    demo.sendSignal(SIGTERM);
    EXPECT_EQ(demo.waitForExit(), 0) << demo.transcript().toStdString();
    EXPECT_TRUE(std::filesystem::exists(mark));

    // A socket file nobody listens on, as a killed demo run leaves it.
    const int left = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    ASSERT_LT(socket.size(), sizeof address.sun_path);
    socket.copy(address.sun_path, socket.size());
    ASSERT_EQ(::bind(left, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ::close(left);
    RuntimeProcess next(home, "", demoRun());
    ASSERT_TRUE(next.started());
    EXPECT_TRUE(next.waitForLine("----- jump TRIGGERED -----", 60000)) << next.transcript().toStdString();
    EXPECT_FALSE(std::filesystem::exists(mark));
    next.sendSignal(SIGTERM);
    EXPECT_EQ(next.waitForExit(), 0) << next.transcript().toStdString();
}

struct HeldCase {
    const char* name;
    int signalNumber;
};

class HeldKeys : public RuntimeProcessTest, public ::testing::WithParamInterface<HeldCase> {};

TEST_P(HeldKeys, AreReleasedWhenTheProgramIsToldToEnd)
{
    // A first run: no settings yet, so the start-up dialog is up too.
    home.writeUserConfig("held.zvk", gameConfig("Held Key Game", "force", "v"));
    RuntimeProcess runtime(home, home.write("hold.script", holdingScript()), false);
    ASSERT_TRUE(runtime.started());
    ASSERT_TRUE(runtime.waitForLine("key v 1 0")) << runtime.transcript().toStdString();

    runtime.sendSignal(GetParam().signalNumber);
    EXPECT_TRUE(runtime.waitForLine("key v 0 1")) << runtime.transcript().toStdString();
    EXPECT_EQ(runtime.waitForExit(), 0) << runtime.transcript().toStdString();

    // The close sequence saved the settings of this first run.
    const std::string settings = home.readSettings();
    for (const char* value : {"wand_sensitivity=100", "filter=5", "suppress_popups=true", "Held%20Key%20Game=true",
                              "check_for_updates=true", "window_pos="}) {
        EXPECT_NE(settings.find(value), std::string::npos) << value << "\n" << settings;
    }
    EXPECT_FALSE(std::filesystem::exists(home.socketPath()));
}

// Every signal that a user, the system or another program sends to end a
// process: a logout, Ctrl+C, kill, and the rarer ones (runtime_desktop_test
// sends SIGQUIT, SIGUSR1, SIGUSR2 and SIGALRM).
INSTANTIATE_TEST_SUITE_P(Signals, HeldKeys,
                         ::testing::Values(HeldCase{"Term", SIGTERM}, HeldCase{"Interrupt", SIGINT},
                                           HeldCase{"HangUp", SIGHUP}, HeldCase{"CpuTimeLimit", SIGXCPU},
                                           HeldCase{"VirtualTimer", SIGVTALRM}, HeldCase{"ProfilingTimer", SIGPROF},
                                           HeldCase{"PowerFailure", SIGPWR}, HeldCase{"StackFault", SIGSTKFLT},
                                           HeldCase{"InputOutput", SIGIO}, HeldCase{"FirstRealTime", SIGRTMIN},
                                           HeldCase{"LastRealTime", SIGRTMAX}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RuntimeProcessTest, OneCopyPerUser)
{
    home.writeSettings(kQuietSettings);
    // A forced game without a pointer: nothing is printed at rest, so the
    // first copy's output never waits for the test to read it.
    home.writeUserConfig("quiet.zvk", gameConfig("Quiet Game", "force", "v"));
    const std::string script = home.write("rest.script", "controllers 2\nframe 0\n");
    RuntimeProcess first(home, script, false);
    ASSERT_TRUE(first.started());
    ASSERT_TRUE(waitForTheSocket(home)) << first.transcript().toStdString();

    // The same version: the second copy ends at once, the first shows itself.
    RuntimeProcess second(home, script, false, {});
    ASSERT_TRUE(second.started());
    EXPECT_EQ(second.waitForExit(), 0);
    EXPECT_TRUE(first.waitForLine("Another copy of Velkaro was started: showing this one"))
        << first.transcript().toStdString();
    // The second copy says why it ends.
    EXPECT_TRUE(second.transcript().endsWith("--- standard error ---\nVelkaro: Velkaro already runs (its socket is " +
                                             QString::fromStdString(home.socketPath()) +
                                             "): its window is shown; this copy ends.\n"))
        << second.transcript().toStdString();

    // A copy that answers nothing and is not closing (stopped, as a hung one
    // would be) keeps the new copy away, which says so.
    first.sendSignal(SIGSTOP);
    RuntimeProcess third(home, script, false, {});
    ASSERT_TRUE(third.started());
    EXPECT_EQ(third.waitForExit(), 0);
    first.sendSignal(SIGCONT);
    EXPECT_TRUE(third.transcript().endsWith("--- standard error ---\nVelkaro: the copy of Velkaro at " +
                                            QString::fromStdString(home.socketPath()) +
                                            " does not answer; this copy ends.\n"))
        << third.transcript().toStdString();

    // A newer copy asks the first to close; it saves its settings and ends.
    QLocalSocket newer;
    newer.connectToServer(QString::fromStdString(home.socketPath()));
    ASSERT_TRUE(newer.waitForConnected(10000));
    newer.write("VELKARO 99.0.0.0\n");
    ASSERT_TRUE(newer.waitForReadyRead(10000));
    EXPECT_EQ(newer.readAll(), "CLOSE\n");
    EXPECT_EQ(first.waitForExit(), 0) << first.transcript().toStdString();
    EXPECT_NE(home.readSettings().find("window_pos="), std::string::npos);
}

// A signal that was ignored when the program started stays ignored: `nohup
// Velkaro &` outlives the terminal's hang-up, and a script's background job
// (which the shell starts with SIGINT and SIGQUIT ignored) outlives Ctrl+C
// and Ctrl+\ in the terminal the script was run from. The program runs on
// and answers a second copy; a signal that was not ignored still closes it
// in order.
struct IgnoredAtStartCase {
    const char* name;
    bool underNohup;
    // What the terminal sends the job's process group.
    int signalNumber;
};

class IgnoredAtStart : public RuntimeProcessTest, public ::testing::WithParamInterface<IgnoredAtStartCase> {};

TEST_P(IgnoredAtStart, TheProgramRunsOnUntilASignalItDoesNotIgnore)
{
    home.writeSettings(kQuietSettings);
    home.writeUserConfig("quiet.zvk", gameConfig("Quiet Game", "force", "v"));
    const std::string script = home.write("rest.script", "controllers 2\nframe 0\n");
    velkarotest::BackgroundJob job(GetParam().underNohup, home.path() + "/job.id");
    RuntimeProcess::Launch launch;
    launch.program = velkarotest::BackgroundJob::shell();
    // A shell ended by SIGQUIT may leave a core file where it runs.
    launch.workingFolder = QString::fromStdString(home.path());
    launch.arguments =
        job.shellArguments(QStringLiteral(VELKARO_BINARY_DIR "/bin/Velkaro"), {QStringLiteral("-silent")});
    RuntimeProcess shell(home, script, launch);
    ASSERT_TRUE(shell.started());
    const pid_t program = job.programId(std::chrono::seconds(30));
    ASSERT_GT(program, 0) << shell.transcript().toStdString();
    ASSERT_TRUE(waitForTheSocket(home)) << shell.transcript().toStdString();

    ::kill(-static_cast<pid_t>(shell.processId()), GetParam().signalNumber);
    RuntimeProcess second(home, script, false, {});
    ASSERT_TRUE(second.started());
    EXPECT_EQ(second.waitForExit(), 0);
    EXPECT_TRUE(second.standardError().startsWith("Velkaro: Velkaro already runs"))
        << second.transcript().toStdString();
    EXPECT_TRUE(job.programRuns());

    ::kill(program, SIGTERM);
    EXPECT_EQ(job.waitForProgramExit(std::chrono::seconds(30)), 0);
    EXPECT_NE(home.readSettings().find("window_pos="), std::string::npos) << home.readSettings();
}

INSTANTIATE_TEST_SUITE_P(Jobs, IgnoredAtStart,
                         ::testing::Values(IgnoredAtStartCase{"NohupAndTheTerminalHangsUp", true, SIGHUP},
                                           IgnoredAtStartCase{"ScriptJobAndCtrlC", false, SIGINT},
                                           IgnoredAtStartCase{"ScriptJobAndCtrlBackslash", false, SIGQUIT}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RuntimeProcessTest, ChecksForUpdatesAtStartUpWhenAllowed)
{
    // The version file's address is a closed port of this machine
    // (RuntimeProcess::kClosedUpdateUrl): the check's failure is a line.
    home.writeSettings(std::string(kQuietSettings) + "[Version]\ncheck_for_updates=true\n");
    RuntimeProcess runtime(home, home.write("rest.script", "controllers 2\nframe 0\n"), false);
    ASSERT_TRUE(runtime.started());
    EXPECT_TRUE(runtime.waitForLine("ERROR! Failed to download version information. 1 (Connection refused)"))
        << runtime.transcript().toStdString();
    runtime.sendSignal(SIGTERM);
    EXPECT_EQ(runtime.waitForExit(), 0) << runtime.transcript().toStdString();
}

}  // namespace
