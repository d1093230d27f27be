// The real Velkaro program as a user starts it on a desktop with a window
// manager and no system tray (openbox on a private X server): -silent starts
// it minimised, never invisible, and the console says once that there is no
// tray; a device script named by a relative path is found from the folder the
// program was started in; a build that names no update site checks for none
// and says so once, with no error; a settings file that cannot be written is
// reported once.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>

// Qt before the X11 headers, whose macros it trips over.
#include <QCoreApplication>
#include <QString>
#include <chrono>
#include <filesystem>
#include <vector>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include "tests/runtime_app/RuntimeProcess.h"

namespace {

// Settings that skip the start-up dialog and the dynamic-filter question and
// log at the verbose level.
constexpr const char* kQuietSettings =
    "[Preferences]\nskip_warning_dialog=true\ndynamic_filter=true\ndebug_mode=2\n";

const QString kNoTrayLine = QStringLiteral(
    "This desktop has no system tray: Velkaro is minimised instead of hidden (-silent, minimise to tray).");
const QString kNoUpdateSiteLine = QStringLiteral("This build checks for no updates (it names no update site).");

std::string config(const std::string& name, const std::string& exeName, const std::string& key)
{
    return "<?xml version=\"1.0\"?><game_list><game><full_name>" + name + "</full_name><exe_name>" + exeName +
           "</exe_name><binding><conditions><button><controller>P1R</controller><which>1</which></button>"
           "</conditions><actions><key>" + key + "</key></actions></binding></game></game_list>";
}

// Watches the X server's top-level windows from before the program starts:
// every new window's property changes are followed, so the moment the window
// manager marks a window iconified is seen as an event.
class TopLevelWatch {
public:
    TopLevelWatch() : display_(XOpenDisplay(nullptr))
    {
        if (display_ == nullptr)
            return;
        root_ = DefaultRootWindow(display_);
        wmState_ = XInternAtom(display_, "WM_STATE", False);
        netWmName_ = XInternAtom(display_, "_NET_WM_NAME", False);
        utf8_ = XInternAtom(display_, "UTF8_STRING", False);
        clientList_ = XInternAtom(display_, "_NET_CLIENT_LIST", False);
        XSelectInput(display_, root_, SubstructureNotifyMask | PropertyChangeMask);
        XSync(display_, False);
    }
    ~TopLevelWatch()
    {
        if (display_ != nullptr)
            XCloseDisplay(display_);
    }
    bool ok() const { return display_ != nullptr; }

    // Waits for a window titled `title` that the window manager holds
    // iconified (WM_STATE Iconic); 0 when none comes in time.
    Window waitForIconic(const std::string& title, std::chrono::milliseconds timeout)
    {
        Window found = 0;
        waitFor(timeout, [&] {
            for (const Window window : created_) {
                if (titleOf(window) == title && iconic(window)) {
                    found = window;
                    return true;
                }
            }
            return false;
        });
        return found;
    }

    // Waits until the window manager lists the window among its clients (a
    // task bar shows it).
    bool waitUntilListedAsClient(Window window, std::chrono::milliseconds timeout)
    {
        return waitFor(timeout, [&] { return listedAsClient(window); });
    }

private:
    // Reads the server's events until `check` holds after one of them (or
    // before the first), or the time is up.
    template <typename Check>
    bool waitFor(std::chrono::milliseconds timeout, Check check)
    {
        const auto end = std::chrono::steady_clock::now() + timeout;
        for (;;) {
            while (XPending(display_) > 0) {
                XEvent event;
                XNextEvent(display_, &event);
                if (event.type == CreateNotify) {
                    created_.push_back(event.xcreatewindow.window);
                    XSelectInput(display_, event.xcreatewindow.window, PropertyChangeMask);
                }
            }
            if (check())
                return true;
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
            if (left.count() <= 0)
                return false;
            pollfd connection{ConnectionNumber(display_), POLLIN, 0};
            poll(&connection, 1, static_cast<int>(left.count()));
        }
    }

    std::string titleOf(Window window)
    {
        Atom type = 0;
        int format = 0;
        unsigned long count = 0, after = 0;
        unsigned char* data = nullptr;
        std::string title;
        if (XGetWindowProperty(display_, window, netWmName_, 0, 1024, False, utf8_, &type, &format, &count, &after,
                               &data) == Success &&
            data != nullptr && format == 8)
            title.assign(reinterpret_cast<const char*>(data), count);
        if (data != nullptr)
            XFree(data);
        return title;
    }
    bool listedAsClient(Window window)
    {
        Atom type = 0;
        int format = 0;
        unsigned long count = 0, after = 0;
        unsigned char* data = nullptr;
        bool listed = false;
        if (XGetWindowProperty(display_, root_, clientList_, 0, 4096, False, XA_WINDOW, &type, &format, &count, &after,
                               &data) == Success &&
            data != nullptr && format == 32) {
            const auto* windows = reinterpret_cast<const unsigned long*>(data);
            for (unsigned long i = 0; i < count; ++i)
                listed = listed || windows[i] == window;
        }
        if (data != nullptr)
            XFree(data);
        return listed;
    }
    bool iconic(Window window)
    {
        Atom type = 0;
        int format = 0;
        unsigned long count = 0, after = 0;
        unsigned char* data = nullptr;
        bool result = false;
        if (XGetWindowProperty(display_, window, wmState_, 0, 2, False, wmState_, &type, &format, &count, &after,
                               &data) == Success &&
            data != nullptr && format == 32 && count >= 1)
            result = reinterpret_cast<const unsigned long*>(data)[0] == IconicState;
        if (data != nullptr)
            XFree(data);
        return result;
    }

    Display* display_;
    Window root_ = 0;
    Atom wmState_ = 0;
    Atom netWmName_ = 0;
    Atom utf8_ = 0;
    Atom clientList_ = 0;
    std::vector<Window> created_;
};

class RuntimeDesktopTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        static int argc = 1;
        static char name[] = "runtime_desktop_test";
        static char* argv[] = {name, nullptr};
        if (QCoreApplication::instance() == nullptr)
            new QCoreApplication(argc, argv);
    }
    // Ends the program as a logout does; it saves and ends with status 0.
    static void endProgram(RuntimeProcess& runtime)
    {
        runtime.sendSignal(SIGTERM);
        EXPECT_EQ(runtime.waitForExit(), 0) << runtime.transcript().toStdString();
    }

    RuntimeHome home;
};

TEST_F(RuntimeDesktopTest, SilentOnADesktopWithoutATrayStartsMinimised)
{
    home.writeSettings(kQuietSettings);
    TopLevelWatch watch;
    ASSERT_TRUE(watch.ok());
    RuntimeProcess::Launch launch;
    launch.windowsOnDisplay = true;
    launch.arguments = {QStringLiteral("-silent")};
    RuntimeProcess runtime(home, home.write("rest.script", "controllers 2\nframe 0\n"), launch);
    ASSERT_TRUE(runtime.started());

    const Window window = watch.waitForIconic("Velkaro™ 2", std::chrono::seconds(30));
    ASSERT_NE(window, 0u) << runtime.transcript().toStdString();
    EXPECT_TRUE(watch.waitUntilListedAsClient(window, std::chrono::seconds(10)));
    ASSERT_TRUE(runtime.waitForLine(kNoTrayLine)) << runtime.transcript().toStdString();
    endProgram(runtime);
    EXPECT_EQ(runtime.lineCount(kNoTrayLine), 1) << runtime.transcript().toStdString();
}

TEST_F(RuntimeDesktopTest, ARelativeDeviceScriptIsTakenFromTheStartFolder)
{
    home.writeSettings(kQuietSettings);
    home.writeUserConfig("held.zvk", config("Held Key Game", "force", "v"));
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

}  // namespace
