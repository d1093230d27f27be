// The real Velkaro program on a desktop with an output that nobody reads: its
// standard output or error in a pipe or a FIFO that is full, in a terminal
// paused with Ctrl+S or whose window stopped reading, or in a pipe whose
// reader has gone. With the debug log
// on and a game that presses Enter with a button that goes down and up every
// 10 ms, Enter keeps following the button long after the output stopped
// taking anything (the tick never waits on an output), and SIGTERM closes the
// program as ever: status 0, settings saved, Enter up.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

// Qt before the X11 headers, whose macros it trips over.
#include <QElapsedTimer>
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <ostream>
#include <string>
#include <thread>

#include "tests/runtime_app/RuntimeProcess.h"
#include "tests/support/DesktopWatch.h"

#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

namespace {

using namespace std::chrono_literals;

enum class Unread { Pipe, Fifo, PausedTerminal, UnreadTerminal, ReaderGone };

// An output for the program that takes nothing. A pipe or FIFO is made as
// small as the system allows and filled before the program starts, so that
// the program's first line already finds it full.
class UnreadOutput {
public:
    UnreadOutput(Unread kind, const std::string& folder)
    {
        switch (kind) {
        case Unread::Pipe:
        case Unread::ReaderGone: {
            int ends[2];
            if (pipe2(ends, O_CLOEXEC) != 0)
                return;
            kept_ = ends[0];
            given_ = ends[1];
            break;
        }
        case Unread::Fifo: {
            const std::string path = folder + "/output.fifo";
            if (mkfifo(path.c_str(), 0600) != 0)
                return;
            kept_ = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
            given_ = open(path.c_str(), O_WRONLY | O_CLOEXEC);
            break;
        }
        case Unread::PausedTerminal:
        case Unread::UnreadTerminal: {
            // The terminal's window holds the master side.
            kept_ = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
            char name[64];
            if (kept_ < 0 || grantpt(kept_) != 0 || unlockpt(kept_) != 0 || ptsname_r(kept_, name, sizeof name) != 0)
                return;
            given_ = open(name, O_RDWR | O_NOCTTY | O_CLOEXEC);
            // Ctrl+S in the terminal.
            if (kind == Unread::PausedTerminal && given_ >= 0 && tcflow(given_, TCOOFF) != 0) {
                close(given_);
                given_ = -1;
            }
            return;
        }
        }
        if (kind == Unread::ReaderGone) {
            close(kept_);
            kept_ = -1;
            return;
        }
        const int size = fcntl(given_, F_SETPIPE_SZ, 4096) >= 0 ? fcntl(given_, F_GETPIPE_SZ) : -1;
        const std::string filler(static_cast<size_t>(std::max(size, 0)), '.');
        if (size <= 0 || write(given_, filler.data(), filler.size()) != size) {
            close(given_);
            given_ = -1;
        }
    }
    ~UnreadOutput()
    {
        for (const int descriptor : {kept_, given_})
            if (descriptor >= 0)
                close(descriptor);
    }
    UnreadOutput(const UnreadOutput&) = delete;
    UnreadOutput& operator=(const UnreadOutput&) = delete;

    // What the program gets; -1 when it could not be made.
    int descriptor() const { return given_; }

private:
    int kept_ = -1;
    int given_ = -1;
};

struct UnreadCase {
    const char* name;
    Unread kind;
    bool standardOutput;
    bool standardError;
};

void PrintTo(const UnreadCase& unreadCase, std::ostream* out)
{
    *out << unreadCase.name;
}

class UnreadOutputTest : public RuntimeProgramTest, public ::testing::WithParamInterface<UnreadCase> {};

// For `spans` spans of `span` each, one letter per span: "+" when Enter was
// seen both down and up in it, "d" or "u" when it stayed down or up.
std::string watchEnter(DesktopWatch& desktop, int spans, std::chrono::milliseconds span)
{
    std::string seen;
    for (int i = 0; i < spans; ++i) {
        bool down = false;
        bool up = false;
        QElapsedTimer timer;
        timer.start();
        while (timer.elapsed() < span.count()) {
            (desktop.isKeyDown(XK_Return) ? down : up) = true;
            std::this_thread::sleep_for(2ms);
        }
        seen += down && up ? '+' : down ? 'd' : 'u';
    }
    return seen;
}

TEST_P(UnreadOutputTest, TheTickAndTheCloseNeverWaitOnIt)
{
    const UnreadCase& param = GetParam();
    DesktopWatch desktop;
    ASSERT_TRUE(desktop.ok());
    UnreadOutput output(param.kind, home.path());
    ASSERT_GE(output.descriptor(), 0) << std::strerror(errno);
    // The debug log on; a game that presses Enter with button 1, by a
    // binding whose long name each press writes: about 150 kB a second.
    home.writeSettings(std::string(kQuietSettings) + "suppress_no_ombrel_warning=true\n");
    std::string name;
    while (name.size() < 3000)
        name += "Enter while button 1 is down. ";
    home.writeUserConfig("default.zvk",
                         "<?xml version=\"1.0\"?><game_list><game><full_name>Everyday Game</full_name>"
                         "<exe_name>default</exe_name><binding><name>" +
                             name +
                             "</name><conditions><button><controller>P1R</controller><which>1</which></button>"
                             "</conditions><actions><key>enter</key></actions></binding></game></game_list>");
    RuntimeProcess::Launch launch;
    launch.display = true;
    launch.windowsOnDisplay = true;
    // A line on standard error at the start: "-default-game" without a name.
    launch.arguments = {QStringLiteral("-default-game")};
    launch.standardOutput = param.standardOutput ? output.descriptor() : -1;
    launch.standardError = param.standardError ? output.descriptor() : -1;
    RuntimeProcess runtime(home, home.write("toggle.script", togglingScript(10)), launch);
    ASSERT_TRUE(runtime.started());
    ASSERT_TRUE(desktop.waitForActiveTitled("Velkaro™ 2", 20s)) << runtime.transcript().toStdString();

    QElapsedTimer timer;
    timer.start();
    bool pressed = false;
    while (!(pressed = desktop.isKeyDown(XK_Return)) && timer.elapsed() < 20000)
        std::this_thread::sleep_for(2ms);
    ASSERT_TRUE(pressed) << runtime.transcript().toStdString();
    // About 300 kB of lines in the two seconds watched: a pipe of the
    // system's default size (64 kB), as the console's own pipe once was,
    // fills many times over; a full one once held the tick for good after
    // a second or so.
    const std::string seen = watchEnter(desktop, 2, 1s);
    EXPECT_EQ(seen, std::string(2, '+')) << runtime.transcript().toStdString();

    timer.restart();
    runtime.sendSignal(SIGTERM);
    while (std::filesystem::exists(home.socketPath()) && timer.elapsed() < 10000)
        std::this_thread::sleep_for(10ms);
    std::printf("closed %lld ms after the signal\n", static_cast<long long>(timer.elapsed()));
    EXPECT_FALSE(std::filesystem::exists(home.socketPath())) << runtime.transcript().toStdString();
    EXPECT_EQ(runtime.waitForExit(), 0) << runtime.transcript().toStdString();
    EXPECT_NE(home.readSettings().find("window_pos="), std::string::npos) << home.readSettings();
    EXPECT_FALSE(runtime.standardError().contains("did not answer")) << runtime.transcript().toStdString();
    EXPECT_FALSE(desktop.isKeyDown(XK_Return));
    // The output's description, which a shell would share, is as it was.
    EXPECT_EQ(fcntl(output.descriptor(), F_GETFL) & O_NONBLOCK, 0);
    if (desktop.isKeyDown(XK_Return)) {
        // The later tests on this display start with the key up.
        Display* display = XOpenDisplay(nullptr);
        XTestFakeKeyEvent(display, XKeysymToKeycode(display, XK_Return), False, CurrentTime);
        XCloseDisplay(display);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Outputs, UnreadOutputTest,
    ::testing::Values(UnreadCase{"StandardOutputInAFullPipe", Unread::Pipe, true, false},
                      UnreadCase{"StandardErrorInAFullPipe", Unread::Pipe, false, true},
                      UnreadCase{"StandardOutputInAFullFifo", Unread::Fifo, true, false},
                      UnreadCase{"BothInAPausedTerminal", Unread::PausedTerminal, true, true},
                      UnreadCase{"BothInATerminalNotRead", Unread::UnreadTerminal, true, true},
                      UnreadCase{"StandardOutputWhoseReaderHasGone", Unread::ReaderGone, true, false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
