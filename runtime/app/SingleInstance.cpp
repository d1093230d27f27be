#include "runtime/app/SingleInstance.h"

#include <poll.h>
#include <sys/un.h>
#include <unistd.h>

#include <QElapsedTimer>
#include <QLocalSocket>
#include <QLockFile>
#include <QStandardPaths>
#include <QThread>
#include <QTimer>
#include <cerrno>

#include "runtime/app/ClosingAnnouncement.h"
#include "runtime/app/ProgramVersion.h"
#include "runtime/app/SocketPeer.h"

namespace {

constexpr qint64 kMaxMessage = 256;
// A local socket's path holds at most this many bytes with its final NUL.
constexpr qsizetype kMaxSocketPath = sizeof(sockaddr_un::sun_path);
constexpr int kAnswerWaitMs = 5000;
constexpr int kPeerWaitMs = 2000;
const QByteArray kHello = "VELKARO ";
const QByteArray kRaise = "RAISE\n";
const QByteArray kClose = "CLOSE\n";

// One line from the socket, at most kMaxMessage bytes; empty when none came
// in time.
QByteArray readLine(QLocalSocket& socket, int waitMs)
{
    QElapsedTimer timer;
    timer.start();
    QByteArray data;
    while (!data.contains('\n') && data.size() <= kMaxMessage) {
        const qint64 left = waitMs - timer.elapsed();
        if (left <= 0 || (socket.bytesAvailable() == 0 && !socket.waitForReadyRead(static_cast<int>(left))))
            return {};
        data += socket.read(kMaxMessage + 1 - data.size());
    }
    const qsizetype end = data.indexOf('\n');
    return end < 0 ? QByteArray() : data.left(end + 1);
}

enum class CloseWait { Ended, GaveUp, TimedOut };

// Waits until `watch` hangs up (the close has run), `giveUp` becomes
// readable, or `waitMs` have passed.
CloseWait waitForTheClose(int watch, int giveUp, qint64 waitMs)
{
    QElapsedTimer timer;
    timer.start();
    pollfd watched[] = {{watch, POLLIN, 0}, {giveUp, POLLIN, 0}};
    for (;;) {
        const qint64 left = waitMs - timer.elapsed();
        if (left <= 0)
            return CloseWait::TimedOut;
        const int ready = poll(watched, giveUp >= 0 ? 2 : 1, static_cast<int>(left));
        if (ready < 0 && errno != EINTR)
            return CloseWait::TimedOut;
        if (ready > 0)
            return watched[1].revents != 0 ? CloseWait::GaveUp : CloseWait::Ended;
    }
}

}  // namespace

SingleInstance::SingleInstance(QString versionText, QString socketPath, QObject* parent)
    : QObject(parent), version_(std::move(versionText)), path_(std::move(socketPath))
{
}

SingleInstance::~SingleInstance()
{
    release();
}

QString SingleInstance::defaultSocketPath()
{
    return QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation) + QStringLiteral("/velkaro-runtime");
}

SingleInstance::Answer SingleInstance::askRunningCopy(int& closingWatch)
{
    QLocalSocket socket;
    socket.connectToServer(path_);
    if (!socket.waitForConnected(kAnswerWaitMs))
        return Answer::NoCopy;
    const std::optional<SocketPeer> peer = socketPeer(static_cast<int>(socket.socketDescriptor()));
    if (!peer || peer->uid != getuid())
        return Answer::Silent;
    // Asked first: a closing copy may be too busy to answer for a long time.
    closingWatch = ClosingAnnouncement::watch(path_, peer->pid);
    if (closingWatch >= 0)
        return Answer::Closing;
    socket.write(kHello + version_.toUtf8() + '\n');
    socket.flush();
    socket.waitForBytesWritten(kAnswerWaitMs);
    const QByteArray answer = readLine(socket, kAnswerWaitMs);
    if (answer == kRaise)
        return Answer::Raise;
    if (answer == kClose)
        return Answer::Close;
    return Answer::Silent;
}

bool SingleInstance::listen(QString& problem)
{
    server_ = std::make_unique<QLocalServer>();
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    if (!server_->listen(path_)) {
        if (server_->serverError() != QAbstractSocket::AddressInUseError)
            problem = server_->errorString();
        server_.reset();
        return false;
    }
    connect(server_.get(), &QLocalServer::newConnection, this, &SingleInstance::serve);
    ClosingAnnouncement::arm(path_);
    return true;
}

SingleInstance::Claim SingleInstance::stayAway(const QString& reason)
{
    stayAwayReason_ = reason + QStringLiteral("; this copy ends.");
    return Claim::OtherCopy;
}

SingleInstance::Claim SingleInstance::claim(int giveUp)
{
    stayAwayReason_.clear();
    // Two copies started at once take turns: the second asks the first. A
    // copy may hold its turn for minutes while it waits for a closing copy:
    // the lock is taken for stale only once its holder has gone, never for
    // its age.
    QLockFile turn(path_ + QStringLiteral(".lock"));
    turn.setStaleLockTime(0);
    if (!turn.tryLock(kOlderCopyWaitMs)) {
        if (turn.error() == QLockFile::LockFailedError)
            return stayAway(QStringLiteral("another copy of Velkaro is starting (%1.lock)").arg(path_));
        return stayAway(QStringLiteral("its lock file %1.lock cannot be made").arg(path_));
    }
    QElapsedTimer waiting;
    waiting.start();
    bool olderCopyEnding = false;
    QElapsedTimer closingWait;
    for (;;) {
        int closingWatch = -1;
        const Answer answer = askRunningCopy(closingWatch);
        if (answer == Answer::Closing) {
            if (!closingWait.isValid()) {
                closingWait.start();
                emit waitingForClosingCopy();
            }
            const CloseWait end = waitForTheClose(closingWatch, giveUp, kClosingCopyWaitMs - closingWait.elapsed());
            close(closingWatch);
            if (end == CloseWait::GaveUp)
                return stayAway(
                    QStringLiteral("it was asked to end while the copy of Velkaro at %1 was closing").arg(path_));
            if (end == CloseWait::TimedOut)
                return stayAway(QStringLiteral("the copy of Velkaro at %1 was still closing after %2 s")
                                    .arg(path_)
                                    .arg(kClosingCopyWaitMs / 1000));
            // Asked again at once: the socket is free, or another copy's.
            waiting.restart();
            continue;
        }
        // A copy that answers otherwise, or not at all, still holds the
        // device: this copy stays away, unless it is an older copy busy
        // ending.
        if (answer == Answer::Raise)
            return stayAway(QStringLiteral("Velkaro already runs (its socket is %1): its window is shown").arg(path_));
        if (answer == Answer::Silent && !olderCopyEnding)
            return stayAway(QStringLiteral("the copy of Velkaro at %1 does not answer").arg(path_));
        if (answer == Answer::Close)
            olderCopyEnding = true;
        if (answer == Answer::NoCopy) {
            // Nobody listens: a socket left by a copy that ended is removed.
            QLocalServer::removeServer(path_);
            QString problem;
            if (listen(problem))
                return Claim::Run;
            // A socket that cannot be made at all (its folder missing, its
            // path too long) stays so: waiting changes nothing.
            if (!problem.isEmpty()) {
                const QString tooLong = path_.toLocal8Bit().size() >= kMaxSocketPath
                                            ? QStringLiteral(", the path is longer than %1 bytes").arg(kMaxSocketPath - 1)
                                            : QString();
                return stayAway(
                    QStringLiteral("its single-instance socket %1 cannot be made (%2%3)").arg(path_, problem, tooLong));
            }
        }
        if (waiting.elapsed() > kOlderCopyWaitMs)
            return stayAway(QStringLiteral("the older copy of Velkaro at %1 did not end in time").arg(path_));
        QThread::msleep(50);
    }
}

void SingleInstance::release()
{
    if (!server_)
        return;
    // The socket first: a copy woken by the withdrawn announcement must find
    // it free.
    server_->close();
    server_.reset();
    ClosingAnnouncement::withdraw();
}

void SingleInstance::serve()
{
    while (QLocalSocket* socket = server_ ? server_->nextPendingConnection() : nullptr) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        if (!peerIsSameUser(socket->socketDescriptor())) {
            socket->abort();
            socket->deleteLater();
            continue;
        }
        // A peer that says nothing in time is dropped.
        QTimer::singleShot(kPeerWaitMs, socket, [socket]() { socket->abort(); });
        connect(socket, &QLocalSocket::readyRead, this, [this, socket]() {
            if (socket->bytesAvailable() > kMaxMessage || socket->peek(kMaxMessage + 1).size() > kMaxMessage) {
                socket->abort();
                return;
            }
            if (!socket->canReadLine())
                return;
            const QByteArray line = socket->readLine(kMaxMessage + 1);
            if (!line.startsWith(kHello) || !line.endsWith('\n')) {
                socket->abort();
                return;
            }
            const std::string peerVersion = line.mid(kHello.size()).trimmed().toStdString();
            const bool newer = compareVersionTexts(peerVersion, version_.toStdString()) > 0;
            // Before the answer: the newer copy asks again while this one
            // closes.
            if (newer)
                ClosingAnnouncement::announce();
            socket->write(newer ? kClose : kRaise);
            socket->flush();
            socket->disconnectFromServer();
            // Told from the event loop: a receiver may end the server, and
            // with it this socket, whose signal is still running here.
            QMetaObject::invokeMethod(
                this,
                [this, newer]() {
                    if (newer)
                        emit closeRequested();
                    else
                        emit raiseRequested();
                },
                Qt::QueuedConnection);
        });
    }
}
