/*
 * Starts Xvfb on a display number from a block of sixteen kept for this process, then openbox on
 * that display, and counts it ready only once openbox started and a DesktopWatch sees a window
 * manager. Numbers in the block are tried in turn until a server reports it accepts clients. end()
 * signals the server, then always kills openbox, and the destructor also deletes the lock file and
 * socket a killed server leaves.
 */
#include "tests/runtime_app/PrivateDisplay.h"

#include <signal.h>
#include <unistd.h>

#include <QProcessEnvironment>
#include <filesystem>

#include "tests/support/DesktopWatch.h"

using namespace std::chrono_literals;

PrivateDisplay::PrivateDisplay(const QStringList& serverArguments)
{
    constexpr int kNumbersPerProcess = 16;
    // Example: pid 4321 gives 4321 % 3000 = 1321, so the block is 1000 + 1321 * 16 = 22136 to
    // 22151; being static, every display of the process shares it.
    static const int firstNumber = 1000 + static_cast<int>(getpid() % 3000) * kNumbersPerProcess;
    // Counts across all displays of the process, so a new display starts after the last number
    // handed out and wraps within the block.
    static int used = 0;
    // Stops at the first server that answers, or after sixteen tries with name_ still empty.
    for (int attempt = 0; attempt < kNumbersPerProcess && name_.isEmpty(); ++attempt)
        name_ = startServer(firstNumber + used++ % kNumbersPerProcess, serverArguments);
    if (name_.isEmpty())
        return;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("DISPLAY", name_);
    windowManager_.setProcessEnvironment(environment);
    windowManager_.start(QStringLiteral("openbox"), {QStringLiteral("--sm-disable")});
    DesktopWatch watch(name_.toLocal8Bit().constData());
    // The watch is only asked when openbox started within 10 s.
    ready_ = windowManager_.waitForStarted(10000) && watch.ok() && watch.waitForWindowManager(20s);
}

PrivateDisplay::~PrivateDisplay()
{
    end();
    // A killed server leaves its lock and socket behind; the number is
    // this process's own, so nothing else would clear them.
    if (!name_.isEmpty()) {
        // name_ is ":N", so mid(1) leaves just the number, e.g. "22136".
        const std::string number = name_.mid(1).toStdString();
        std::error_code ignored;
        std::filesystem::remove("/tmp/.X" + number + "-lock", ignored);
        std::filesystem::remove("/tmp/.X11-unix/X" + number, ignored);
    }
}

void PrivateDisplay::signalServer(int serverSignal)
{
    if (server_.state() != QProcess::NotRunning)
        ::kill(static_cast<pid_t>(server_.processId()), serverSignal);
}

void PrivateDisplay::end(int serverSignal)
{
    if (server_.state() != QProcess::NotRunning) {
        ::kill(static_cast<pid_t>(server_.processId()), serverSignal);
        server_.waitForFinished(10000);
    }
    if (windowManager_.state() != QProcess::NotRunning) {
        // openbox is killed outright whatever signal the server got.
        windowManager_.kill();
        windowManager_.waitForFinished(10000);
    }
}

QString PrivateDisplay::startServer(int number, const QStringList& serverArguments)
{
    // -displayfd 1 makes the server print its display number on standard output; TCP and
    // abstract-socket listening are turned off.
    server_.start(QStringLiteral("Xvfb"),
                  QStringList{QStringLiteral(":") + QString::number(number), QStringLiteral("-displayfd"),
                              QStringLiteral("1"), QStringLiteral("-screen"), QStringLiteral("0"),
                              QStringLiteral("1280x800x24"), QStringLiteral("-nolisten"), QStringLiteral("tcp"),
                              QStringLiteral("-nolisten"), QStringLiteral("unix-abstract")} +
                      serverArguments);
    if (!server_.waitForStarted(10000))
        return QString();
    // The server writes its display number once it accepts clients.
    while (!server_.canReadLine() && server_.waitForReadyRead(10000)) {
    }
    // Empty when the server ended or wrote no line within 10 s, e.g. because that number was
    // taken.
    const QByteArray written = server_.readLine().trimmed();
    if (written.isEmpty()) {
        server_.kill();
        server_.waitForFinished(10000);
        return QString();
    }
    return QStringLiteral(":") + QString::fromLatin1(written);
}
