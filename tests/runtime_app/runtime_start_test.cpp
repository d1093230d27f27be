// The real Velkaro program as a user starts it on a desktop with a window
// manager and no system tray (openbox on a private X server): -silent starts
// it minimised, never invisible, and the console says once that there is no
// tray; a second start shows that window; a device script named by a relative path is found from the folder the
// program was started in; a build that names no update site checks for none
// and says so once, with no error; a settings file that cannot be written is
// reported once. Where there is no X11 display, or the Qt platform named is
// none they can use, both programs say so in one line and end with status 1;
// a platform list that holds xcb after another platform starts them on X11.
#include <gtest/gtest.h>
#include <signal.h>

// Qt before the X11 headers, whose macros it trips over.
#include <QProcess>
#include <QString>
#include <chrono>
#include <filesystem>

#include "tests/runtime_app/RuntimeProcess.h"
#include "tests/support/DesktopWatch.h"

#include <X11/keysym.h>

namespace {

const QString kNoTrayLine = QStringLiteral(
    "This desktop has no system tray: Velkaro is minimised instead of hidden (-silent, minimise to tray).");
const QString kNoUpdateSiteLine = QStringLiteral("This build checks for no updates (it names no update site).");

class RuntimeDesktopTest : public RuntimeProgramTest {
protected:
    // Ends the program as a logout does; it saves and ends with status 0.
    static void endProgram(RuntimeProcess& runtime)
    {
        runtime.sendSignal(SIGTERM);
        EXPECT_EQ(runtime.waitForExit(), 0) << runtime.transcript().toStdString();
    }
};

TEST_F(RuntimeDesktopTest, SilentOnADesktopWithoutATrayStartsMinimised)
{
    home.writeSettings(kQuietSettings);
    // The watch begins before the program, so it sees the program's windows
    // made and the window manager iconify one.
    DesktopWatch watch;
    ASSERT_TRUE(watch.ok());
    RuntimeProcess::Launch launch;
    launch.windowsOnDisplay = true;
    launch.arguments = {QStringLiteral("-silent")};
    RuntimeProcess runtime(home, home.write("rest.script", "controllers 2\nframe 0\n"), launch);
    ASSERT_TRUE(runtime.started());

    const Window window = watch.waitForIconicTitled("Velkaro™ 2", std::chrono::seconds(30));
    ASSERT_NE(window, static_cast<Window>(None)) << runtime.transcript().toStdString();
    EXPECT_TRUE(watch.waitForClient(window, std::chrono::seconds(10)));
    ASSERT_TRUE(runtime.waitForLine(kNoTrayLine)) << runtime.transcript().toStdString();
    endProgram(runtime);
    EXPECT_EQ(runtime.lineCount(kNoTrayLine), 1) << runtime.transcript().toStdString();
}

// Without a tray a -silent start is iconified; a second start shows it, in
// every case: while the start-up reminder is open, after it was answered,
// and after the user iconified the window again.
TEST_F(RuntimeDesktopTest, ASecondStartShowsTheWindowOfASilentStart)
{
    // The reminder comes up at start-up.
    home.writeSettings("[Preferences]\ndynamic_filter=true\ndebug_mode=2\n");
    DesktopWatch watch;
    ASSERT_TRUE(watch.ok());
    const std::string script = home.write("rest.script", "controllers 2\nframe 0\n");
    RuntimeProcess::Launch launch;
    launch.windowsOnDisplay = true;
    launch.arguments = {QStringLiteral("-silent")};
    RuntimeProcess runtime(home, script, launch);
    ASSERT_TRUE(runtime.started());
    const Window window = watch.waitForIconicTitled("Velkaro™ 2", std::chrono::seconds(30));
    ASSERT_NE(window, static_cast<Window>(None)) << runtime.transcript().toStdString();
    const std::string reminder = "Zizad Ombrel System Tray Warning";
    ASSERT_TRUE(watch.waitForWindowTitled(reminder, std::chrono::seconds(10))) << runtime.transcript().toStdString();

    auto startAgain = [&]() {
        RuntimeProcess::Launch second = launch;
        second.arguments.clear();
        RuntimeProcess again(home, script, second);
        ASSERT_TRUE(again.started());
        EXPECT_EQ(again.waitForExit(), 0) << again.transcript().toStdString();
        EXPECT_TRUE(watch.waitForNormal(window, std::chrono::seconds(10))) << runtime.transcript().toStdString();
    };
    {
        SCOPED_TRACE("while the reminder is open");
        startAgain();
    }

    // The reminder is answered from the keyboard once the focus has settled
    // on it: the second start's raise of the main window may move it once
    // more. A Return that still landed before Qt saw the focus is typed again.
    bool answered = false;
    for (int attempt = 1; attempt <= 3 && !answered; ++attempt) {
        if (!watch.waitForActiveTitled(reminder, std::chrono::seconds(10))) {
            answered = watch.waitForNoWindowTitled(reminder, std::chrono::seconds(10));
            break;
        }
        watch.typeKey(XK_Return);
        answered = watch.waitForNoWindowTitled(reminder, std::chrono::seconds(3));
    }
    ASSERT_TRUE(answered) << runtime.transcript().toStdString();
    // The window is iconified again, as its minimise button does.
    for (int round = 1; round <= 2; ++round) {
        SCOPED_TRACE("after the reminder, round " + std::to_string(round));
        watch.requestIconify(window);
        ASSERT_TRUE(watch.waitForIconicTitled("Velkaro™ 2", std::chrono::seconds(10)) == window);
        startAgain();
    }
    endProgram(runtime);
}

TEST_F(RuntimeDesktopTest, ARelativeDeviceScriptIsTakenFromTheStartFolder)
{
    home.writeSettings(kQuietSettings);
    home.writeUserConfig("held.zvk", gameConfig("Held Key Game", "force", "v"));
    // Button 1 goes down every half second: the script runs from the
    // program's start-up, so even a slow start sees a press.
    std::string script = "controllers 2\nframe 0\n";
    for (int ms = 500; ms < 60000; ms += 500)
        script += "frame " + std::to_string(ms) + " P1R buttons=" + ((ms / 500) % 2 ? "0x20" : "0") + "\n";
    home.write("hold.script", script);
    RuntimeProcess::Launch launch;
    launch.workingFolder = QString::fromStdString(home.path());
    RuntimeProcess runtime(home, "hold.script", launch);
    ASSERT_TRUE(runtime.started());
    EXPECT_TRUE(runtime.waitForLine("key v 1 0")) << runtime.transcript().toStdString();
    endProgram(runtime);
    EXPECT_FALSE(runtime.transcript().contains("cannot read")) << runtime.transcript().toStdString();
}

TEST_F(RuntimeDesktopTest, ABuildWithoutAnUpdateSiteChecksForNoneAndSaysSoOnce)
{
    if (!std::string(VELKARO_TEST_UPDATE_SITE).empty())
        GTEST_SKIP() << "this build names an update site";
    home.writeSettings(std::string(kQuietSettings) + "[Version]\ncheck_for_updates=true\n");
    RuntimeProcess::Launch launch;
    launch.environment = {QStringLiteral("VELKARO_UPDATE_URL=")};
    RuntimeProcess runtime(home, home.write("rest.script", "controllers 2\nframe 0\n"), launch);
    ASSERT_TRUE(runtime.started());
    EXPECT_TRUE(runtime.waitForLine(kNoUpdateSiteLine)) << runtime.transcript().toStdString();
    endProgram(runtime);
    EXPECT_EQ(runtime.lineCount(kNoUpdateSiteLine), 1);
    EXPECT_FALSE(runtime.transcript().contains("ERROR")) << runtime.transcript().toStdString();
}

TEST_F(RuntimeDesktopTest, SettingsThatCannotBeSavedAreReportedOnce)
{
    // The settings folder cannot be made: a file stands where it would be
    // (this stops every user, root included, as a full disk would).
    const std::string blocker = home.write("not-a-folder", "a file");
    RuntimeProcess::Launch launch;
    launch.environment = {QStringLiteral("XDG_CONFIG_HOME=") + QString::fromStdString(blocker)};
    RuntimeProcess runtime(home, home.write("rest.script", "controllers 2\nframe 0\n"), launch);
    ASSERT_TRUE(runtime.started());
    const QString report = QStringLiteral("ERROR! The settings could not be saved: ") + QString::fromStdString(blocker) +
                           QStringLiteral("/Tavrin Entertainment/Velkaro.conf cannot be written (read-only, or the "
                                          "disk is full). Changed preferences are lost when Velkaro ends.");
    EXPECT_TRUE(runtime.waitForLine(report)) << runtime.transcript().toStdString();
    // The close saves once more: no second report.
    endProgram(runtime);
    EXPECT_EQ(runtime.lineCount(report), 1) << runtime.transcript().toStdString();
}

// A platform list that names xcb after a platform these X11 programs do not
// use (which Qt would take first) starts them on X11, whether the list comes
// from QT_QPA_PLATFORM or from "-platform": their windows are on the display.
TEST_F(RuntimeDesktopTest, APlatformListHoldingXcbStartsBothProgramsOnX11)
{
    home.writeSettings(kQuietSettings);
    DesktopWatch watch;
    ASSERT_TRUE(watch.ok());
    const std::string script = home.write("rest.script", "controllers 2\nframe 0\n");
    RuntimeProcess::Launch launch;
    launch.windowsOnDisplay = true;
    launch.arguments = {QStringLiteral("-platform"), QStringLiteral("minimal;xcb")};
    RuntimeProcess runtime(home, script, launch);
    ASSERT_TRUE(runtime.started());
    EXPECT_TRUE(watch.waitForWindowTitled("Velkaro™ 2", std::chrono::seconds(30))) << runtime.transcript().toStdString();
    endProgram(runtime);

    RuntimeProcess::Launch editorLaunch;
    editorLaunch.windowsOnDisplay = true;
    editorLaunch.environment = {QStringLiteral("QT_QPA_PLATFORM=minimal;xcb")};
    editorLaunch.arguments.clear();
    editorLaunch.program = QStringLiteral(VELKARO_BINARY_DIR "/bin/VelkaroEditor");
    RuntimeProcess editor(home, script, editorLaunch);
    ASSERT_TRUE(editor.started());
    EXPECT_TRUE(watch.waitForWindowTitled("Velkaro™ Editor ALPHA", std::chrono::seconds(30)))
        << editor.transcript().toStdString();
}

}  // namespace

namespace runtime_start_test {

// A display name that no X server answers to.
QString absentDisplayName()
{
    for (int number = 99; number < 999; ++number) {
        const std::string name = ":" + std::to_string(number);
        if (Display* display = XOpenDisplay(name.c_str())) {
            XCloseDisplay(display);
            continue;
        }
        return QString::fromStdString(name);
    }
    return {};
}

struct NoDisplayCase {
    const char* name;
    const char* program;
    // The display the program is given.
    enum class Display { Absent, NotSet, Usable };
    Display display;
    // QT_QPA_PLATFORM; null: not set.
    const char* platformVariable;
    QStringList arguments;
    // What the line says after "PROGRAM: needs an X11 display"; "%1" is
    // the absent display's name.
    const char* says;
};

class WithoutADisplay : public RuntimeProgramTest, public ::testing::WithParamInterface<NoDisplayCase> {};

// Started as a user starts it where there is no X11 display for it (none
// set, none there, or a Qt platform list that names no X11 platform): one
// line that says what it needs, status 1, no crash, nothing left behind.
TEST_P(WithoutADisplay, TheProgramSaysWhatItNeedsAndEnds)
{
    const NoDisplayCase& c = GetParam();
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    const QString root = QString::fromStdString(home.path());
    environment.insert("HOME", root + "/home");
    environment.insert("XDG_CONFIG_HOME", root + "/config");
    environment.insert("XDG_RUNTIME_DIR", QString::fromStdString(home.runtimeFolder()));
    if (c.platformVariable != nullptr)
        environment.insert("QT_QPA_PLATFORM", QString::fromLatin1(c.platformVariable));
    else
        environment.remove("QT_QPA_PLATFORM");
    QString display;
    if (c.display == NoDisplayCase::Display::Absent) {
        display = absentDisplayName();
        ASSERT_FALSE(display.isEmpty());
        environment.insert("DISPLAY", display);
    } else if (c.display == NoDisplayCase::Display::NotSet) {
        environment.remove("DISPLAY");
    }
    QString expected = QString::fromLatin1(c.program) + QStringLiteral(": needs an X11 display") +
                       QString::fromLatin1(c.says) + "\n";
    if (expected.contains(QStringLiteral("%1")))
        expected = expected.arg(display);
    QProcess program;
    program.setProcessEnvironment(environment);
    program.start(QStringLiteral(VELKARO_BINARY_DIR "/bin/") + QString::fromLatin1(c.program), c.arguments);
    ASSERT_TRUE(program.waitForStarted(10000));
    ASSERT_TRUE(program.waitForFinished(30000));
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 1);
    EXPECT_EQ(program.readAllStandardError().toStdString(), expected.toStdString());
    EXPECT_EQ(program.readAllStandardOutput().toStdString(), "");
    EXPECT_FALSE(std::filesystem::exists(home.settingsFile()));
    EXPECT_FALSE(std::filesystem::exists(home.socketPath()));
}

using Display = NoDisplayCase::Display;
constexpr const char* kCouldNotOpen = "; could not open display \"%1\".";
constexpr const char* kNotSet = "; DISPLAY is not set.";

INSTANTIATE_TEST_SUITE_P(
    NoDisplay, WithoutADisplay,
    ::testing::Values(
        NoDisplayCase{"RuntimeAbsentDisplay", "Velkaro", Display::Absent, nullptr, {}, kCouldNotOpen},
        NoDisplayCase{"RuntimeNoDisplaySet", "Velkaro", Display::NotSet, nullptr, {}, kNotSet},
        NoDisplayCase{"EditorAbsentDisplay", "VelkaroEditor", Display::Absent, nullptr, {}, kCouldNotOpen},
        NoDisplayCase{"EditorNoDisplaySet", "VelkaroEditor", Display::NotSet, nullptr, {}, kNotSet},
        // A Wayland session's list: xcb is used, as when it comes first.
        NoDisplayCase{"RuntimeWaylandListNoDisplaySet", "Velkaro", Display::NotSet, "wayland;xcb", {}, kNotSet},
        NoDisplayCase{"EditorWaylandListNoDisplaySet", "VelkaroEditor", Display::NotSet, "wayland;xcb", {}, kNotSet},
        NoDisplayCase{"RuntimeWaylandListAbsentDisplay", "Velkaro", Display::Absent, "wayland;xcb", {},
                      kCouldNotOpen},
        NoDisplayCase{"EditorArgumentListNoDisplaySet", "VelkaroEditor", Display::NotSet, nullptr,
                      {"-platform", "bogus;xcb"}, kNotSet},
        // No X11 platform named, with a display there.
        NoDisplayCase{"RuntimeWayland", "Velkaro", Display::Usable, "wayland", {},
                      " (Qt platform xcb); QT_QPA_PLATFORM is \"wayland\"."},
        NoDisplayCase{"EditorWayland", "VelkaroEditor", Display::NotSet, "wayland", {},
                      " (Qt platform xcb); QT_QPA_PLATFORM is \"wayland\"."},
        NoDisplayCase{"RuntimeWaylandArgument", "Velkaro", Display::NotSet, nullptr, {"-platform", "wayland"},
                      " (Qt platform xcb); -platform is \"wayland\"."},
        NoDisplayCase{"EditorWaylandArgument", "VelkaroEditor", Display::Usable, "xcb", {"-platform", "wayland"},
                      " (Qt platform xcb); -platform is \"wayland\"."},
        NoDisplayCase{"RuntimeEglfs", "Velkaro", Display::Usable, "eglfs", {},
                      " (Qt platform xcb); QT_QPA_PLATFORM is \"eglfs\"."},
        NoDisplayCase{"EditorEglfs", "VelkaroEditor", Display::NotSet, "eglfs", {},
                      " (Qt platform xcb); QT_QPA_PLATFORM is \"eglfs\"."},
        NoDisplayCase{"RuntimeUnknownPlatform", "Velkaro", Display::NotSet, "bogus", {},
                      " (Qt platform xcb); QT_QPA_PLATFORM is \"bogus\"."},
        NoDisplayCase{"EditorUnknownPlatform", "VelkaroEditor", Display::Usable, "bogus", {},
                      " (Qt platform xcb); QT_QPA_PLATFORM is \"bogus\"."}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace runtime_start_test
