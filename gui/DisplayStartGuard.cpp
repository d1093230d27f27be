#include "gui/DisplayStartGuard.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/mman.h>
#include <unistd.h>

#include <QMessageLogContext>
#include <QString>
#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <string>
#include <vector>

#include "gui/X11DisplayChoice.h"
#include "platform/os/X11Connection.h"
#include "platform/os/X11ServerProbe.h"

namespace {

X11DisplayChoice g_display;
// The line, made ahead: a signal handler may have to write it.
std::string g_noDisplayLine;
velkaro::os::X11ServerProbe g_serverProbe;
std::atomic<bool> g_watching{false};
QtMessageHandler g_previousHandler = nullptr;
// While Qt starts, standard error goes to a file in memory (`g_held`); the
// real one is kept as `g_standardError`.
int g_standardError = -1;
int g_held = -1;

// Async-signal-safe, as are the other functions a signal handler calls.
void writeAll(int fd, const char* text, size_t size)
{
    while (size > 0) {
        const ssize_t written = write(fd, text, size);
        if (written <= 0)
            return;
        text += written;
        size -= static_cast<size_t>(written);
    }
}

void sayNoDisplay()
{
    writeAll(g_standardError >= 0 ? g_standardError : STDERR_FILENO, g_noDisplayLine.data(), g_noDisplayLine.size());
}

// Standard error back where it was, with what was written to it meanwhile.
void releaseStandardError()
{
    if (g_standardError < 0)
        return;
    dup2(g_standardError, STDERR_FILENO);
    close(g_standardError);
    g_standardError = -1;
    char buffer[4096];
    ssize_t count;
    lseek(g_held, 0, SEEK_SET);
    while ((count = read(g_held, buffer, sizeof buffer)) > 0)
        writeAll(STDERR_FILENO, buffer, static_cast<size_t>(count));
    close(g_held);
    g_held = -1;
}

void holdStandardError()
{
    g_held = memfd_create("start-messages", MFD_CLOEXEC);
    if (g_held < 0)
        return;
    g_standardError = fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 3);
    if (g_standardError < 0 || dup2(g_held, STDERR_FILENO) < 0) {
        if (g_standardError >= 0)
            close(g_standardError);
        g_standardError = -1;
        close(g_held);
        g_held = -1;
    }
}

bool displayOpensNow()
{
    return !g_display.name.empty() && velkaro::os::X11Connection::canOpen(g_display.name.c_str());
}

// A server that is ending hangs up on its clients before it stops listening:
// a display that still takes connections may be going.
bool displayGone()
{
    return g_serverProbe.hungUpOnThisProcess() || !displayOpensNow();
}

// As displayGone(), inside a signal handler: only for a local display.
bool displayGoneAsAsked()
{
    return g_serverProbe.canAsk() && (g_serverProbe.hungUpOnThisProcess() || !g_serverProbe.answers());
}

std::atomic<bool> g_ending{false};

// Says the line and ends the process. Another thread may get here at the
// same time (a fault on Qt's event reader while the main thread exits): one
// says it, the other waits for the end.
[[noreturn]] void endForWantOfDisplay()
{
    if (g_ending.exchange(true)) {
        for (;;)
            pause();
    }
    sayNoDisplay();
    _exit(1);
}

// Qt gave up starting: for want of the display, which went away since it was
// looked for, the one line; otherwise Qt's own words, before it aborts.
void onQtMessage(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    if (type == QtFatalMsg && g_watching.load()) {
        if (displayGone())
            endForWantOfDisplay();
        releaseStandardError();
    }
    g_previousHandler(type, context, text);
}

// Xlib ends the process with exit(1) when the display breaks while Qt opens
// it.
void onExitWhileStarting()
{
    if (!g_watching.load())
        return;
    if (displayGone())
        endForWantOfDisplay();
    releaseStandardError();
}

// Qt's xcb platform may crash or abort when the display breaks while it asks
// the server about its screens (replies it counts on do not come). With the
// server gone, the one line; any other fault takes its course: the handler
// is used once, and the signal comes again with its default action.
void onFaultWhileStarting(int signalNumber)
{
    if (g_watching.load() && displayGoneAsAsked())
        endForWantOfDisplay();
    releaseStandardError();
    raise(signalNumber);
}

const int kFaultSignals[] = {SIGSEGV, SIGBUS, SIGABRT, SIGFPE, SIGILL};
constexpr int kFaultSignalCount = sizeof kFaultSignals / sizeof kFaultSignals[0];
struct sigaction g_previousFaultActions[kFaultSignalCount];
struct sigaction g_previousPipeAction;

void watchFaults()
{
    struct sigaction action = {};
    action.sa_handler = onFaultWhileStarting;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESETHAND;
    for (int i = 0; i < kFaultSignalCount; ++i)
        sigaction(kFaultSignals[i], &action, &g_previousFaultActions[i]);
    // A write to a server that has gone fails instead of ending the process.
    struct sigaction ignore = {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    sigaction(SIGPIPE, &ignore, &g_previousPipeAction);
}

void unwatchFaults()
{
    for (int i = 0; i < kFaultSignalCount; ++i)
        sigaction(kFaultSignals[i], &g_previousFaultActions[i], nullptr);
    sigaction(SIGPIPE, &g_previousPipeAction, nullptr);
}

}  // namespace

DisplayStartGuard::DisplayStartGuard(const char* programName, int argc, char** argv)
{
    g_display = chooseX11Display(std::vector<std::string>(argv + std::min(argc, 1), argv + argc),
                                 std::getenv("QT_QPA_PLATFORM"), std::getenv("DISPLAY"));
    const std::string needs = std::string(programName) + ": needs an X11 display";
    if (g_display.platform.empty()) {
        const std::string line =
            needs + " (Qt platform xcb); " + g_display.platformSource + " is \"" + g_display.platformList + "\".\n";
        writeAll(STDERR_FILENO, line.data(), line.size());
        opens_ = false;
        return;
    }
    passPlatform(argc, argv);
    if (!g_display.needed)
        return;
    // "-display NAME" names the display for the whole program: its own
    // connections (output, window in front, key state, mouse settings) and
    // the programs it starts go where its windows go.
    if (!g_display.name.empty())
        setenv("DISPLAY", g_display.name.c_str(), 1);
    g_noDisplayLine = needs + "; " +
                      (g_display.name.empty() ? std::string("DISPLAY is not set.")
                                              : "could not open display \"" + g_display.name + "\".") +
                      "\n";
    g_serverProbe = velkaro::os::X11ServerProbe(g_display.name);
    // Xlib's own line for a display that breaks while it is opened stays out.
    velkaro::os::X11Connection::quietBrokenConnections();
    static bool exitHookInstalled = false;
    if (!exitHookInstalled) {
        exitHookInstalled = true;
        std::atexit(&onExitWhileStarting);
    }
    g_watching.store(true);
    // From the first connection on: a server that hangs up on the look just
    // below (a logout just after the start) must not end the process with
    // SIGPIPE when the connection is closed.
    watchFaults();
    if (!displayOpensNow()) {
        unwatchFaults();
        g_watching.store(false);
        sayNoDisplay();
        opens_ = false;
        return;
    }
    holdStandardError();
    g_previousHandler = qInstallMessageHandler(&onQtMessage);
}

void DisplayStartGuard::passPlatform(int argc, char** argv)
{
    // Qt obeys the last "-platform"; without one, QT_QPA_PLATFORM or its
    // default (which in a Wayland session puts wayland first).
    static char platformOption[] = "-platform";
    platform_ = g_display.platform;
    arguments_.assign(argv, argv + argc);
    if (g_display.platformOption >= 0)
        arguments_[static_cast<size_t>(g_display.platformOption) + 2] = platform_.data();
    else
        arguments_.insert(arguments_.begin() + std::min(argc, 1), {platformOption, platform_.data()});
    argumentCount_ = static_cast<int>(arguments_.size());
    arguments_.push_back(nullptr);
}

std::string DisplayStartGuard::displayName() const
{
    return g_display.needed ? g_display.name : std::string();
}

DisplayStartGuard::~DisplayStartGuard()
{
    applicationStarted();
}

void DisplayStartGuard::applicationStarted()
{
    if (!g_watching.exchange(false))
        return;
    unwatchFaults();
    qInstallMessageHandler(g_previousHandler);
    releaseStandardError();
}
