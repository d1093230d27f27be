#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/os/BackendFactory.h"
#include "platform/os/NullBackends.h"
#include "platform/os/X11WindowSystem.h"
#include "x11_private_server.h"
#include "x11_test_client.h"

extern char** environ;

namespace velkaro::os {
namespace {

class X11WindowSystemTest : public ::testing::Test {
protected:
    // On the display named; empty: $DISPLAY.
    explicit X11WindowSystemTest(const std::string& displayName = {})
        : displayName_(displayName), client_(displayOrDefault()) {}

    void SetUp() override {
        ASSERT_TRUE(client_.ok()) << "no X display";
        // Window ids of earlier tests' clients may come back: start from none.
        client_.setActiveWindow(None);
        client_.sync();
        windows_ = X11WindowSystem::open(displayOrDefault());
        ASSERT_TRUE(windows_);
    }

    // Makes `window` the active one and waits until the backend reports it.
    void activate(Window window) {
        client_.setActiveWindow(window);
        ASSERT_TRUE(eventually([&] { return windows_->foregroundWindow() == window; }));
        EXPECT_TRUE(eventually([&] { return windows_->takeForegroundChanged(); }));
    }

    const char* displayOrDefault() const {
        return displayName_.empty() ? nullptr : displayName_.c_str();
    }

    std::string displayName_;
    X11TestClient client_;
    std::unique_ptr<X11WindowSystem> windows_;
};

// A server that cannot say which process a client is, as for a program that
// connected over the network: a window without _NET_WM_PID names none.
class ServerWithoutClientProcesses {
protected:
    X11PrivateServer server_{{"-extension", "X-Resource"}};
};

class X11WindowSystemWithoutClientProcessesTest : protected ServerWithoutClientProcesses,
                                                  public X11WindowSystemTest {
protected:
    X11WindowSystemWithoutClientProcessesTest() : X11WindowSystemTest(server_.name()) {}

    void SetUp() override {
        ASSERT_FALSE(server_.name().empty()) << "Xvfb did not start";
        X11WindowSystemTest::SetUp();
    }
};

// `program` (looked up in PATH) started with `arguments` (the first is its
// argv[0]), its warnings (xmessage's about fonts) kept out of the test's
// output; ended (SIGKILL) with the test.
class ChildProgram {
public:
    ChildProgram(const char* program, std::vector<std::string> arguments) {
        std::vector<char*> argv;
        for (std::string& argument : arguments) {
            argv.push_back(argument.data());
        }
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
        if (posix_spawnp(&pid_, program, &actions, nullptr, argv.data(), environ) != 0) {
            pid_ = 0;
        }
        posix_spawn_file_actions_destroy(&actions);
    }
    ~ChildProgram() {
        if (pid_ > 0) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
    }
    ChildProgram(const ChildProgram&) = delete;
    ChildProgram& operator=(const ChildProgram&) = delete;

    pid_t pid() const { return pid_; }

private:
    pid_t pid_ = 0;
};

std::string ownExecutableName() {
    return std::filesystem::read_symlink("/proc/self/exe").filename().string();
}

TEST_F(X11WindowSystemTest, DescribesTheActiveWindow) {
    Window window = client_.createWindow(100, 50, 640, 480);
    client_.setProcessId(window, static_cast<std::uint32_t>(getpid()));
    client_.setUtf8Title(window, "Überwelt – Level 1");
    client_.setLegacyTitle(window, "ignored while _NET_WM_NAME is there");
    activate(window);

    std::uint32_t pid = 0;
    ASSERT_TRUE(windows_->windowProcessId(window, pid));
    EXPECT_EQ(pid, static_cast<std::uint32_t>(getpid()));
    std::string name;
    ASSERT_TRUE(windows_->processExecutableName(pid, name));
    EXPECT_EQ(name, ownExecutableName());
    EXPECT_EQ(windows_->windowTitle(window), "Überwelt – Level 1");
    WindowRect rect;
    ASSERT_TRUE(windows_->clientRect(window, rect));
    EXPECT_EQ(rect.x, 100);
    EXPECT_EQ(rect.y, 50);
    EXPECT_EQ(rect.width, 640);
    EXPECT_EQ(rect.height, 480);
}

TEST_F(X11WindowSystemTest, TitleAndGeometryChangesAreFollowedWithoutAForegroundChange) {
    Window window = client_.createWindow(0, 0, 300, 200);
    client_.setProcessId(window, static_cast<std::uint32_t>(getpid()));
    client_.setUtf8Title(window, "Main Menu");
    activate(window);

    client_.setUtf8Title(window, "Level 2");
    EXPECT_TRUE(eventually([&] { return windows_->windowTitle(window) == "Level 2"; }));
    client_.removeUtf8Title(window);
    client_.setLegacyTitle(window, "Caf\xe9");  // Latin-1
    EXPECT_TRUE(eventually([&] { return windows_->windowTitle(window) == "Café"; }));

    client_.moveWindow(window, 30, 40);
    WindowRect rect;
    EXPECT_TRUE(eventually([&] {
        return windows_->clientRect(window, rect) && rect.x == 30 && rect.y == 40;
    }));
    EXPECT_EQ(rect.width, 300);

    // Writing the same active window again is no change either.
    client_.setActiveWindow(window);
    client_.setUtf8Title(window, "after");
    EXPECT_TRUE(eventually([&] { return windows_->windowTitle(window) == "after"; }));
    EXPECT_FALSE(windows_->takeForegroundChanged());
}

TEST_F(X11WindowSystemTest, EachNewActiveWindowRaisesTheFlag) {
    Window first = client_.createWindow(0, 0, 100, 100);
    Window second = client_.createWindow(200, 0, 100, 100);
    client_.setUtf8Title(first, "first");
    activate(first);
    activate(second);  // no _NET_WM_PID, no title
    std::uint32_t pid = 0;
    EXPECT_TRUE(windows_->windowProcessId(second, pid));  // the client's process
    EXPECT_EQ(pid, static_cast<std::uint32_t>(getpid()));
    EXPECT_EQ(windows_->windowTitle(second), "");
    // A window that is not in front is asked directly.
    EXPECT_EQ(windows_->windowTitle(first), "first");
    WindowRect rect;
    ASSERT_TRUE(windows_->clientRect(first, rect));
    EXPECT_EQ(rect.width, 100);

    client_.setActiveWindow(None);
    ASSERT_TRUE(eventually([&] { return windows_->takeForegroundChanged(); }));
    EXPECT_EQ(windows_->foregroundWindow(), 0u);
    EXPECT_FALSE(windows_->clientRect(0, rect));
}

TEST_F(X11WindowSystemTest, VanishedWindowsAreFailuresNotCrashes) {
    Window window = client_.createWindow(0, 0, 100, 100);
    activate(window);
    XDestroyWindow(client_.display(), window);
    client_.sync();
    WindowRect rect;
    EXPECT_TRUE(eventually([&] { return !windows_->clientRect(window, rect); }));
    ASSERT_TRUE(eventually([&] { return windows_->takeForegroundChanged(); }));

    const WindowId bogus = 0x3FFFFFF;
    std::uint32_t pid = 0;
    // The destroyed window's id is still in the range of a client that is
    // there (this test's): the window names no process all the same.
    EXPECT_FALSE(windows_->windowProcessId(window, pid));
    EXPECT_FALSE(windows_->windowProcessId(bogus, pid));
    EXPECT_EQ(windows_->windowTitle(bogus), "");
    EXPECT_FALSE(windows_->clientRect(bogus, rect));
    // The active window property may name a window that is gone already:
    // that is no window in front.
    client_.setActiveWindow(static_cast<Window>(bogus));
    ASSERT_TRUE(eventually([&] { return windows_->takeForegroundChanged(); }));
    EXPECT_EQ(windows_->foregroundWindow(), 0u);
    EXPECT_FALSE(windows_->clientRect(bogus, rect));
}

TEST_F(X11WindowSystemTest, AnActiveWindowGoneBeforeTheStartIsNoWindowInFront) {
    // A window manager may go on naming the last window of a program that
    // ended: the next program's watcher finds it gone.
    Window window = client_.createWindow(0, 0, 100, 100);
    client_.setProcessId(window, static_cast<std::uint32_t>(getpid()));
    activate(window);
    XDestroyWindow(client_.display(), window);
    client_.sync();
    auto later = X11WindowSystem::open();
    ASSERT_TRUE(later);
    EXPECT_EQ(later->foregroundWindow(), 0u);
    std::uint32_t pid = 0;
    EXPECT_FALSE(later->windowProcessId(window, pid));

    // A window that exists is followed as ever, even with that same id.
    Window next = client_.createWindow(0, 0, 100, 100);
    client_.setActiveWindow(next);
    EXPECT_TRUE(eventually([&] { return later->foregroundWindow() == next; }));
}

TEST_F(X11WindowSystemTest, AWindowWithoutItsProcessIdIsTracedToTheProgramThatMadeIt) {
    // xmessage sets no _NET_WM_PID, nor does this test on its own windows.
    ChildProgram xmessage("xmessage", {"xmessage", "-title", "traced to its program", "Hello"});
    ASSERT_GT(xmessage.pid(), 0);
    const struct {
        const char* what;
        Window window;
        pid_t pid;
        std::string name;
    } cases[] = {
        {"own window", client_.createWindow(0, 0, 100, 100), getpid(), ownExecutableName()},
        {"xmessage", client_.waitForTopLevelTitled("traced to its program"), xmessage.pid(), "xmessage"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_NE(c.window, static_cast<Window>(None));
        activate(c.window);
        std::uint32_t pid = 0;
        ASSERT_TRUE(windows_->windowProcessId(c.window, pid));
        EXPECT_EQ(pid, static_cast<std::uint32_t>(c.pid));
        std::string name;
        EXPECT_TRUE(windows_->processExecutableName(pid, name));
        EXPECT_EQ(name, c.name);
    }
    // Asked again while the other one is in front (not from the copy of the
    // window in front).
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.what) + " asked again");
        std::uint32_t pid = 0;
        EXPECT_TRUE(windows_->windowProcessId(c.window, pid));
        EXPECT_EQ(pid, static_cast<std::uint32_t>(c.pid));
    }

    // A _NET_WM_PID that comes later names the process from then on, and
    // raises the flag.
    const Window own = cases[0].window;
    activate(own);
    client_.setProcessId(own, static_cast<std::uint32_t>(xmessage.pid()));
    ASSERT_TRUE(eventually([&] { return windows_->takeForegroundChanged(); }));
    std::uint32_t pid = 0;
    ASSERT_TRUE(windows_->windowProcessId(own, pid));
    EXPECT_EQ(pid, static_cast<std::uint32_t>(xmessage.pid()));
}

TEST_F(X11WindowSystemWithoutClientProcessesTest, ALookUpThatFailedIsMadeAgainWhenTheAnswerCanChange) {
    // Focused before it names its process: the flag comes again when it does.
    Window window = client_.createWindow(0, 0, 100, 100);
    activate(window);
    std::uint32_t pid = 0;
    EXPECT_FALSE(windows_->windowProcessId(window, pid));
    // While its process is unknown, a new title may mean the window is ready.
    client_.setUtf8Title(window, "Loading");
    EXPECT_TRUE(eventually([&] { return windows_->takeForegroundChanged(); }));
    EXPECT_EQ(windows_->windowTitle(window), "Loading");
    client_.setProcessId(window, static_cast<std::uint32_t>(getpid()));
    ASSERT_TRUE(eventually([&] { return windows_->takeForegroundChanged(); }));
    ASSERT_TRUE(windows_->windowProcessId(window, pid));
    EXPECT_EQ(pid, static_cast<std::uint32_t>(getpid()));

    // Its destruction leaves no window in front, and says so.
    XDestroyWindow(client_.display(), window);
    client_.sync();
    ASSERT_TRUE(eventually([&] { return windows_->takeForegroundChanged(); }));
    EXPECT_EQ(windows_->foregroundWindow(), 0u);
    // Named again while it is gone, it is still no window in front; a new
    // window with that id (the server reuses the ids of destroyed windows) is
    // followed anew.
    client_.setActiveWindow(window);
    ASSERT_TRUE(eventually([&] { return windows_->takeForegroundChanged(); }));
    EXPECT_EQ(windows_->foregroundWindow(), 0u);
    ASSERT_EQ(client_.createWindowWithId(window, 0, 0, 100, 100), window);
    client_.setProcessId(window, static_cast<std::uint32_t>(getpid()));
    client_.setActiveWindow(window);
    EXPECT_TRUE(eventually([&] { return windows_->foregroundWindow() == window; }));
    EXPECT_TRUE(eventually([&] { return windows_->windowProcessId(window, pid); }));
}

TEST_F(X11WindowSystemTest, WindowsStyleFirstArgumentGivesTheGameExecutable) {
    ChildProgram game("/bin/sleep", {"C:\\Games\\game.exe", "30"});
    const pid_t child = game.pid();
    ASSERT_GT(child, 0);
    // posix_spawn returns while the child is still inside exec, before the
    // kernel has put its arguments in place (its cmdline reads empty then):
    // wait for them.
    const std::string cmdline = "/proc/" + std::to_string(child) + "/cmdline";
    ASSERT_TRUE(eventually([&] {
        std::ifstream file(cmdline, std::ios::binary);
        return file.get() != std::char_traits<char>::eof();
    }));

    Window window = client_.createWindow(0, 0, 100, 100);
    client_.setProcessId(window, static_cast<std::uint32_t>(child));
    activate(window);
    std::uint32_t pid = 0;
    ASSERT_TRUE(windows_->windowProcessId(window, pid));
    std::string name;
    EXPECT_TRUE(windows_->processExecutableName(pid, name));
    EXPECT_EQ(name, "game.exe");
}

TEST_F(X11WindowSystemTest, StartsAndStopsCleanlyWhileWindowsChange) {
    Window a = client_.createWindow(0, 0, 50, 50);
    Window b = client_.createWindow(60, 0, 50, 50);
    for (int round = 0; round < 20; ++round) {
        auto other = X11WindowSystem::open();
        ASSERT_TRUE(other);
        client_.setActiveWindow(round % 2 ? a : b);
    }
    activate(a);
}

TEST(WindowSystemFactory, ChoosesX11WithADisplayAndTheNullBackendWithout) {
    auto withDisplay = createWindowSystem();
    EXPECT_NE(dynamic_cast<X11WindowSystem*>(withDisplay.get()), nullptr);

    const std::string display = std::getenv("DISPLAY") ? std::getenv("DISPLAY") : "";
    setenv("DISPLAY", ":65000", 1);
    auto without = createWindowSystem();
    auto keys = createKeyState();
    auto settings = createMouseSettings();
    setenv("DISPLAY", display.c_str(), 1);
    EXPECT_NE(dynamic_cast<NullWindowSystem*>(without.get()), nullptr);
    EXPECT_NE(dynamic_cast<NullKeyState*>(keys.get()), nullptr);
    EXPECT_NE(dynamic_cast<NullMouseSettings*>(settings.get()), nullptr);
    EXPECT_EQ(without->foregroundWindow(), 0u);
}

}  // namespace
}  // namespace velkaro::os
