#include "runtime/app/DisplayLossExit.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QSocketNotifier>
#include <QThread>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>

#include "platform/os/X11Connection.h"

namespace {

int g_pipe[2] = {-1, -1};
std::atomic<DisplayLossExit*> g_armed{nullptr};

}  // namespace

DisplayLossExit::DisplayLossExit(std::function<void()> closeInOrder, QObject* parent)
    : QObject(parent), closeInOrder_(std::move(closeInOrder))
{
    // A write to a server that went away must fail with EPIPE, not end the
    // process with SIGPIPE before the close could run.
    signal(SIGPIPE, SIG_IGN);
    if (pipe2(g_pipe, O_CLOEXEC | O_NONBLOCK) == 0) {
        notifier_ = new QSocketNotifier(g_pipe[0], QSocketNotifier::Read, this);
        connect(notifier_, &QSocketNotifier::activated, this, [this]() { end(); });
        velkaro::os::X11Connection::setLostListener(&DisplayLossExit::onConnectionLost);
    }
    static bool exitHookInstalled = false;
    if (!exitHookInstalled) {
        exitHookInstalled = true;
        std::atexit(&DisplayLossExit::onProcessExit);
    }
    g_armed.store(this);
}

DisplayLossExit::~DisplayLossExit()
{
    g_armed.store(nullptr);
    velkaro::os::X11Connection::setLostListener(nullptr);
    delete notifier_;
    if (g_pipe[0] >= 0) {
        close(g_pipe[0]);
        close(g_pipe[1]);
        g_pipe[0] = g_pipe[1] = -1;
    }
}

void DisplayLossExit::onConnectionLost()
{
    // Any thread, possibly deep inside Xlib: only a byte into the pipe.
    const int saved = errno;
    const unsigned char byte = 1;
    [[maybe_unused]] const ssize_t written = write(g_pipe[1], &byte, 1);
    errno = saved;
}

void DisplayLossExit::onProcessExit()
{
    // Qt ends the process with exit(1) when its own connection breaks. While
    // armed, no other exit is expected: the close runs before the process
    // goes, on the thread that must run it.
    DisplayLossExit* armed = g_armed.load();
    if (armed == nullptr)
        return;
    QCoreApplication* app = QCoreApplication::instance();
    if (app != nullptr && QThread::currentThread() == app->thread())
        armed->end();
    std::fprintf(stderr, "%s\n", kMessage);
    std::fflush(nullptr);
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
    std::fprintf(stderr, "%s\n", kMessage);
    std::fflush(nullptr);
    // The rest of the process (Qt's windows on a server that is gone, the
    // threads of other services) is left to the kernel: nothing more of it
    // needs to run.
    _exit(1);
}
