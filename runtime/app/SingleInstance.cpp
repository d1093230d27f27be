#include "runtime/app/SingleInstance.h"

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <QElapsedTimer>
#include <QLocalSocket>
#include <QLockFile>
#include <QStandardPaths>
#include <QThread>
#include <QTimer>

#include "runtime/app/ProgramVersion.h"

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

}  // namespace

bool peerIsSameUser(qintptr socketDescriptor)
{
    ucred credentials{};
    socklen_t size = sizeof credentials;
    if (getsockopt(static_cast<int>(socketDescriptor), SOL_SOCKET, SO_PEERCRED, &credentials, &size) != 0)
        return false;
    return credentials.uid == getuid();
}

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

SingleInstance::Answer SingleInstance::askRunningCopy()
{
    QLocalSocket socket;
    socket.connectToServer(path_);
    if (!socket.waitForConnected(kAnswerWaitMs))
        return Answer::NoCopy;
    if (!peerIsSameUser(socket.socketDescriptor()))
        return Answer::Silent;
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
    return true;
}

SingleInstance::Claim SingleInstance::stayAway(const QString& reason)
{
    stayAwayReason_ = reason + QStringLiteral("; this copy ends.");
    return Claim::OtherCopy;
}

SingleInstance::Claim SingleInstance::claim()
{
    stayAwayReason_.clear();
    // Two copies started at once take turns: the second asks the first.
    QLockFile turn(path_ + QStringLiteral(".lock"));
    if (!turn.tryLock(kOlderCopyWaitMs)) {
        if (turn.error() == QLockFile::LockFailedError)
            return stayAway(QStringLiteral("another copy of Velkaro is starting (%1.lock)").arg(path_));
        return stayAway(QStringLiteral("its lock file %1.lock cannot be made").arg(path_));
    }
    QElapsedTimer waiting;
    waiting.start();
    bool olderCopyEnding = false;
    for (;;) {
        const Answer answer = askRunningCopy();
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
    server_->close();
    server_.reset();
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
