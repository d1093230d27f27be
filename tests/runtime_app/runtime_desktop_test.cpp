// The real Velkaro program on a desktop: real windows on an X server with a
// window manager. A game plays from the first second at every start; a
// window that names its process only after it was focused gets its game;
// SIGTERM ends the program at once while a start-up question or a dialog is
// open; and when the X server goes away the program ends in order with
// status 1, whichever connection notices first.
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

// Qt before the X11 headers, whose macros it trips over.
#include <QElapsedTimer>
#include <QProcess>
#include <filesystem>

#include "tests/runtime_app/RuntimeProcess.h"
#include "tests/runtime_app/DesktopWatch.h"

#include <X11/keysym.h>

extern char** environ;

namespace {

using namespace std::chrono_literals;

constexpr const char* kDefaultGameLine = "NO GAME FOUND, USING DEFAULT GAME";
// The window in front names no process.
constexpr const char* kLookupFailedLine = "GetWindowThreadProcessId error: 0";
constexpr const char* kDisplayLossLine = "Velkaro: the connection to the display was lost; closing.";
// Quiet, verbose settings; no notice about missing controllers, since the
// tests run without any.
const std::string kDesktopSettings = std::string(kQuietSettings) + "suppress_no_ombrel_warning=true\n";
constexpr const char* kNoControllers = "controllers 0\nframe 0\n";

class RuntimeDesktopTest : public RuntimeProgramTest {
protected:
    // Ends the program with SIGTERM: status 0 within `limit`, its settings
    // saved, its socket gone.
    void expectClosesOnSignal(RuntimeProcess& runtime, std::chrono::milliseconds limit)
    {
        QElapsedTimer timer;
        timer.start();
        runtime.sendSignal(SIGTERM);
        EXPECT_EQ(runtime.waitForExit(static_cast<int>(limit.count())), 0) << runtime.transcript().toStdString();
        const qint64 elapsed = timer.elapsed();
        RecordProperty("close_ms", static_cast<int>(elapsed));
        std::printf("closed %lld ms after SIGTERM\n", static_cast<long long>(elapsed));
        EXPECT_NE(home.readSettings().find("window_pos="), std::string::npos) << home.readSettings();
        EXPECT_FALSE(std::filesystem::exists(home.socketPath()));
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

TEST_F(RuntimeDesktopTest, AWindowThatNamesItsProcessLateGetsItsGame)
{
    DesktopWatch desktop;
    ASSERT_TRUE(desktop.ok());
    home.writeSettings(kDesktopSettings);
    home.writeUserConfig("default.zvk", gameConfig("Everyday Game", "default"));
    home.writeUserConfig("late.zvk", gameConfig("Late Game", ownExecutableName()));
    RuntimeProcess runtime(home, home.write("none.script", kNoControllers), RuntimeProcess::Desktop{});
    ASSERT_TRUE(runtime.started());
    ASSERT_TRUE(runtime.waitForLine(kDefaultGameLine)) << runtime.transcript().toStdString();
    // The program's own windows name their process from the start: no
    // failed look-up comes after the default game.
    const QString lookupFailed = QString::fromLatin1(kLookupFailedLine);
    // The window manager activates the program's main window when it maps
    // it; the test's window comes to the front after that, not before.
    ASSERT_TRUE(desktop.waitForActiveTitled("Velkaro™ 2", 20s)) << runtime.transcript().toStdString();
    const int failuresBefore = runtime.lineCount(lookupFailed);

    const Window window = desktop.createWindow("Late Window");
    desktop.requestActive(window);
    ASSERT_TRUE(desktop.waitForActive(window, 10s));
    // The program looked the window up and found no process (the default
    // game stays); only then does the window name it.
    ASSERT_TRUE(runtime.waitForLines(lookupFailed, failuresBefore + 1)) << runtime.transcript().toStdString();
    desktop.setProcessId(window, static_cast<unsigned long>(getpid()));
    EXPECT_TRUE(runtime.waitForLine("CVelkaroEngineTestAppDlg::ActiveGameChanged: Late Game"))
        << runtime.transcript().toStdString();
    expectClosesOnSignal(runtime, 10s);
}

// A process whose first argument names the maker's tray program.
class TrayProgramStandIn {
public:
    TrayProgramStandIn()
    {
        char name[] = "OmbrelSysTray.exe";
        char seconds[] = "60";
        char* argv[] = {name, seconds, nullptr};
        if (posix_spawn(&pid_, "/bin/sleep", nullptr, nullptr, argv, environ) != 0)
            pid_ = 0;
    }
    ~TrayProgramStandIn()
    {
        if (pid_ > 0) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
    }

private:
    pid_t pid_ = 0;
};

struct QuestionCase {
    const char* name;
    const char* settings;
    bool trayProgramRuns;
    const char* title;
};

class StartupQuestion : public RuntimeDesktopTest, public ::testing::WithParamInterface<QuestionCase> {};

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
    expectClosesOnSignal(runtime, 3s);
}

INSTANTIATE_TEST_SUITE_P(
    Questions, StartupQuestion,
    ::testing::Values(
        // Settings without the dynamic filter's answer: the question comes
        // before the main window.
        QuestionCase{"DynamicFilter", "[Preferences]\nskip_warning_dialog=true\nsuppress_no_ombrel_warning=true\n",
                     false, "Dynamic Filter"},
        QuestionCase{"TrayProgram", "[Preferences]\ndynamic_filter=true\nsuppress_no_ombrel_warning=true\n", true,
                     "Zizad Ombrel System Tray Warning"},
        QuestionCase{"Reminder", "[Preferences]\ndynamic_filter=true\nsuppress_no_ombrel_warning=true\n", false,
                     "Zizad Ombrel System Tray Warning"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RuntimeDesktopTest, ASignalClosesTheProgramWhileADialogIsOpen)
{
    DesktopWatch desktop;
    ASSERT_TRUE(desktop.ok());
    home.writeSettings(kDesktopSettings);
    home.writeUserConfig("default.zvk", gameConfig("Everyday Game", "default"));
    RuntimeProcess runtime(home, home.write("none.script", kNoControllers), RuntimeProcess::Desktop{});
    ASSERT_TRUE(runtime.started());
    // The main window is in front once the default game plays.
    ASSERT_TRUE(runtime.waitForLine(kDefaultGameLine)) << runtime.transcript().toStdString();
    ASSERT_TRUE(desktop.waitForWindowTitled("Velkaro™ 2", 10s));
    // Help > About, from the keyboard.
    desktop.typeKey(XK_h, true);
    desktop.typeKey(XK_Return);
    ASSERT_TRUE(desktop.waitForDialog(10s)) << runtime.transcript().toStdString();
    expectClosesOnSignal(runtime, 3s);
}

// An X server and a window manager of the test's own, to be ended while the
// program runs.
class PrivateDisplay {
public:
    PrivateDisplay()
    {
        server_.start(QStringLiteral("Xvfb"), {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                                               QStringLiteral("0"), QStringLiteral("1280x800x24"),
                                               QStringLiteral("-nolisten"), QStringLiteral("tcp"),
                                               QStringLiteral("-nolisten"), QStringLiteral("unix-abstract")});
        if (!server_.waitForStarted(10000))
            return;
        // The server writes its display number once it accepts clients.
        while (!server_.canReadLine() && server_.waitForReadyRead(10000)) {
        }
        const QByteArray number = server_.readLine().trimmed();
        if (number.isEmpty())
            return;
        name_ = QStringLiteral(":") + QString::fromLatin1(number);
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("DISPLAY", name_);
        windowManager_.setProcessEnvironment(environment);
        windowManager_.start(QStringLiteral("openbox"), {QStringLiteral("--sm-disable")});
        DesktopWatch watch(name_.toLocal8Bit().constData());
        ready_ = windowManager_.waitForStarted(10000) && watch.ok() && watch.waitForWindowManager(20s);
    }
    ~PrivateDisplay()
    {
        end();
    }

    bool ready() const { return ready_; }
    const QString& name() const { return name_; }
    // Ends the server at once, as a logout does.
    void end()
    {
        for (QProcess* process : {&server_, &windowManager_}) {
            if (process->state() != QProcess::NotRunning) {
                process->kill();
                process->waitForFinished(10000);
            }
        }
    }

private:
    QProcess server_;
    QProcess windowManager_;
    QString name_;
    bool ready_ = false;
};

TEST_F(RuntimeDesktopTest, WhenTheDisplayGoesTheProgramEndsInOrder)
{
    home.writeUserConfig("default.zvk", gameConfig("Everyday Game", "default"));
    const std::string script = home.write("none.script", kNoControllers);
    // Real windows (Qt's connection breaks too) and offscreen ones (only the
    // output's and the foreground watcher's connections break), in turn.
    for (int round = 1; round <= 4; ++round) {
        const bool offscreenWindows = round % 2 == 0;
        SCOPED_TRACE(std::to_string(round) + (offscreenWindows ? " offscreen windows" : " real windows"));
        PrivateDisplay display;
        ASSERT_TRUE(display.ready());
        // Each round starts from settings without a window placement: the
        // close after the loss writes one.
        home.writeSettings(kDesktopSettings);
        // Offscreen, the program has no window of its own in front: a window
        // of the test's is (without a process, so the default game plays).
        DesktopWatch desktop(display.name().toLocal8Bit().constData());
        ASSERT_TRUE(desktop.ok());
        if (offscreenWindows) {
            const Window window = desktop.createWindow("Some Window");
            desktop.requestActive(window);
            ASSERT_TRUE(desktop.waitForActive(window, 10s));
        }
        RuntimeProcess runtime(home, script, RuntimeProcess::Desktop{display.name(), offscreenWindows});
        ASSERT_TRUE(runtime.started());
        ASSERT_TRUE(runtime.waitForLine(kDefaultGameLine)) << runtime.transcript().toStdString();

        QElapsedTimer timer;
        timer.start();
        display.end();
        EXPECT_EQ(runtime.waitForExit(10000), 1) << runtime.transcript().toStdString();
        std::printf("ended %lld ms after the display\n", static_cast<long long>(timer.elapsed()));
        const QString transcript = runtime.transcript();
        EXPECT_EQ(transcript.count(QString::fromLatin1(kDisplayLossLine)), 1) << transcript.toStdString();
        EXPECT_FALSE(transcript.contains("Timers cannot be stopped")) << transcript.toStdString();
        EXPECT_NE(home.readSettings().find("window_pos="), std::string::npos) << home.readSettings();
        EXPECT_FALSE(std::filesystem::exists(home.socketPath()));
    }
}

}  // namespace
