#include "gui/DisplayLossExit.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <X11/Xlib.h>
#include <xcb/xcb.h>

#include <QGuiApplication>
#include <QSocketNotifier>
#include <QThread>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "gui/SignalCatching.h"
#include "platform/os/X11Connection.h"

namespace {

int g_displayLossPipe[2] = {-1, -1};
std::string g_lostLine;
std::atomic<DisplayLossExit*> g_armed{nullptr};
QtMessageHandler g_previousHandler = nullptr;

bool onApplicationThread()
{
    QCoreApplication* app = QCoreApplication::instance();
    return app != nullptr && QThread::currentThread() == app->thread();
}

// Qt's own connection to the display (its windows on X11) has broken.
bool qtConnectionBroken()
{
    auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    auto* x11 = app != nullptr ? app->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 != nullptr && x11->connection() != nullptr && xcb_connection_has_error(x11->connection()) != 0;
}

void sayLost()
{
    // The process's last line: a terminal that stops background writers
    // (stty tostop) must not hold its end.
    writeThroughTerminalStops();
    std::fputs(g_lostLine.c_str(), stderr);
    std::fflush(nullptr);
}

}  // namespace

DisplayLossExit::DisplayLossExit(const char* programName, QObject* parent) : QObject(parent)
{
    g_lostLine = std::string(programName) + ": the connection to the display was lost; closing.\n";
    // A write to a server that went away must fail with EPIPE, not end the
    // process with SIGPIPE before the close could run.
    signal(SIGPIPE, SIG_IGN);
    if (pipe2(g_displayLossPipe, O_CLOEXEC | O_NONBLOCK) == 0) {
        notifier_ = new QSocketNotifier(g_displayLossPipe[0], QSocketNotifier::Read, this);
        connect(notifier_, &QSocketNotifier::activated, this, [this]() { end(); });
        velkaro::os::X11Connection::setLostListener(&DisplayLossExit::onConnectionLost);
    }
    // Qt's display came with a handler that prints Qt's line and Xlib's.
    velkaro::os::X11Connection::quietBrokenConnections();
    auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    auto* x11 = app != nullptr ? app->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (x11 != nullptr && x11->display() != nullptr)
        XSetIOErrorExitHandler(x11->display(), &DisplayLossExit::onQtDisplayBroken, nullptr);
    g_previousHandler = qInstallMessageHandler(&DisplayLossExit::filterMessage);
    std::atexit(&DisplayLossExit::onProcessExit);
    g_armed.store(this);
}

DisplayLossExit::~DisplayLossExit()
{
    g_armed.store(nullptr);
    qInstallMessageHandler(g_previousHandler);
    velkaro::os::X11Connection::setLostListener(nullptr);
    delete notifier_;
    if (g_displayLossPipe[0] >= 0) {
        close(g_displayLossPipe[0]);
        close(g_displayLossPipe[1]);
        g_displayLossPipe[0] = g_displayLossPipe[1] = -1;
    }
}

void DisplayLossExit::setCloseInOrder(std::function<void()> closeInOrder)
{
    closeInOrder_ = std::move(closeInOrder);
    if (!closeInOrder_)
        return;
    // Exit handlers run in the reverse order of their registration, and the
    // objects made so far (Qt's settings cache among them) are destroyed by
    // handlers registered when they were made: registered anew here, the
    // close after an exit runs while everything it uses still exists.
    std::atexit(&DisplayLossExit::onProcessExit);
}

void DisplayLossExit::onConnectionLost()
{
    // Any thread, possibly deep inside Xlib: only a byte into the pipe.
    const int saved = errno;
    const unsigned char byte = 1;
    [[maybe_unused]] const ssize_t written = write(g_displayLossPipe[1], &byte, 1);
    errno = saved;
}

void DisplayLossExit::onQtDisplayBroken(_XDisplay* display, void*)
{
    // Instead of Xlib's exit(1): that would run the process's exit handlers
    // (OpenSSL's clean-up, Qt's own) while its other threads go on using
    // what they tear down. On the user-interface thread the close runs at
    // once; elsewhere the call returns failed, as on the program's own
    // connections, and the user-interface thread is told.
    DisplayLossExit* armed = g_armed.load();
    if (armed != nullptr && onApplicationThread())
        armed->end();
    velkaro::os::X11Connection::releaseBrokenDisplay(display);
    onConnectionLost();
}

void DisplayLossExit::filterMessage(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    // Qt's xcb platform says this when it finds its connection broken, just
    // before it calls exit(1); what it says once the connection is broken
    // (a keymap it cannot fetch) follows from the loss too. The close runs
    // from here, the line is ours.
    if (text.startsWith(QLatin1String("The X11 connection broke")) || qtConnectionBroken()) {
        DisplayLossExit* armed = g_armed.load();
        if (armed != nullptr && onApplicationThread())
            armed->end();
        return;
    }
    g_previousHandler(type, context, text);
}

void DisplayLossExit::onProcessExit()
{
    // Qt ends the process with exit(1) when its own connection breaks, and
    // Xlib does when Qt's display does. While armed, no other exit is
    // expected: the close runs before the process goes, on the thread that
    // must run it.
    DisplayLossExit* armed = g_armed.load();
    if (armed == nullptr)
        return;
    if (onApplicationThread())
        armed->end();
    sayLost();
    _exit(1);
}


void DisplayLossExit::end()
{
    if (!ending_) {
        ending_ = true;
        g_armed.store(nullptr);
        if (closeInOrder_)
            closeInOrder_();
    }
    sayLost();
    // The rest of the process (Qt's windows on a server that is gone, the
    // threads of other services) is left to the kernel: nothing more of it
    // needs to run.
    _exit(1);
}
