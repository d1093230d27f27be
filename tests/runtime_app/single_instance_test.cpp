// One copy per user: a second copy of the same or an older version leaves
// the first running (which raises its window); a newer one makes the first
// close and starts once it has gone; a stray peer or a stale socket changes
// nothing.
#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QLocalServer>
#include <QLocalSocket>
#include <QSignalSpy>
#include <QThread>
#include <memory>

#include "runtime/app/SingleInstance.h"
#include "tests/support/TempFolder.h"

namespace {

class SingleInstanceTest : public ::testing::Test {
protected:
    // Claims from another thread (the running copy answers from this
    // thread's event loop) and waits for the result.
    SingleInstance::Claim claimElsewhere(SingleInstance& second)
    {
        SingleInstance::Claim claim = SingleInstance::Claim::OtherCopy;
        std::unique_ptr<QThread> thread(QThread::create([&] { claim = second.claim(); }));
        thread->start();
        while (!thread->wait(1))
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        return claim;
    }

    QString path() const { return QString::fromStdString(folder.path()) + "/velkaro-runtime"; }
    velkarotest::TempFolder folder{"velkaro-instance"};
};

struct VersionCase {
    const char* name;
    const char* running;
    const char* starting;
    bool runningCloses;
};

class Versions : public SingleInstanceTest, public ::testing::WithParamInterface<VersionCase> {};

TEST_P(Versions, OnlyANewerCopyTakesOver)
{
    const VersionCase c = GetParam();
    auto running = std::make_unique<SingleInstance>(c.running, path());
    ASSERT_EQ(running->claim(), SingleInstance::Claim::Run);
    QSignalSpy raise(running.get(), &SingleInstance::raiseRequested);
    QSignalSpy close(running.get(), &SingleInstance::closeRequested);
    // The running copy ends as soon as it is asked to.
    QObject::connect(running.get(), &SingleInstance::closeRequested, [&running]() { running->release(); });

    SingleInstance starting(c.starting, path());
    const SingleInstance::Claim claim = claimElsewhere(starting);
    EXPECT_EQ(claim, c.runningCloses ? SingleInstance::Claim::Run : SingleInstance::Claim::OtherCopy);
    EXPECT_EQ(starting.stayAwayReason(),
              c.runningCloses ? QString()
                              : "Velkaro already runs (its socket is " + path() + "): its window is shown; this copy ends.");
    // The running copy is told from its event loop.
    if (raise.size() + close.size() == 0)
        (c.runningCloses ? close : raise).wait(10000);
    EXPECT_EQ(close.size(), c.runningCloses ? 1 : 0);
    EXPECT_EQ(raise.size(), c.runningCloses ? 0 : 1);
}

INSTANTIATE_TEST_SUITE_P(Cases, Versions,
                         ::testing::Values(VersionCase{"Same", "2.0.0.0", "2.0.0.0", false},
                                           VersionCase{"Older", "2.0.0.100", "2.0.0.99", false},
                                           VersionCase{"NewerByNumber", "2.0.0.99", "2.0.0.100", true},
                                           VersionCase{"NewerMajor", "9.0.0.1", "10.0.0.1", true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SingleInstanceTest, StrayPeersChangeNothing)
{
    SingleInstance running("2.0.0.0", path());
    ASSERT_EQ(running.claim(), SingleInstance::Claim::Run);
    QSignalSpy raise(&running, &SingleInstance::raiseRequested);
    QSignalSpy close(&running, &SingleInstance::closeRequested);

    const QByteArray messages[] = {"CLOSE\n", "VELKARO\n" + QByteArray(300, '9'), QByteArray(4000, 'x'),
                                   "HELLO 99.0.0.0\n"};
    for (const QByteArray& message : messages) {
        QLocalSocket peer;
        peer.connectToServer(path());
        ASSERT_TRUE(peer.waitForConnected(2000));
        peer.write(message);
        peer.flush();
        // The running copy drops the connection without an answer.
        for (int i = 0; i < 4000 && peer.state() == QLocalSocket::ConnectedState; ++i) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
            if (peer.state() == QLocalSocket::ConnectedState)
                peer.waitForDisconnected(1);
        }
        EXPECT_NE(peer.state(), QLocalSocket::ConnectedState);
        EXPECT_EQ(peer.readAll(), QByteArray());
    }
    EXPECT_EQ(raise.size(), 0);
    EXPECT_EQ(close.size(), 0);
}

TEST_F(SingleInstanceTest, AStaleSocketIsTakenOver)
{
    {
        // A socket file left behind: a server that is gone without removing it.
        QLocalServer stale;
        stale.setSocketOptions(QLocalServer::UserAccessOption);
        ASSERT_TRUE(stale.listen(path()));
        ::close(static_cast<int>(stale.socketDescriptor()));
    }
    SingleInstance starting("2.0.0.0", path());
    EXPECT_EQ(starting.claim(), SingleInstance::Claim::Run);
}

// A socket that cannot be made is said at once (no wait for a copy that is
// not there), naming what is in the way.
struct UnusableSocketCase {
    const char* name;
    std::string folderBelowTemp;  // the socket's folder, made when not empty
    bool makeFolder;
    const char* reasonEnd;
};

class UnusableSocket : public SingleInstanceTest, public ::testing::WithParamInterface<UnusableSocketCase> {};

TEST_P(UnusableSocket, IsSaidAtOnce)
{
    const QString folderPath = QString::fromStdString(folder.path() + "/" + GetParam().folderBelowTemp);
    if (GetParam().makeFolder) {
        ASSERT_TRUE(QDir().mkpath(folderPath));
    }
    const QString socketPath = folderPath + "/velkaro-runtime";
    SingleInstance starting("2.0.0.0", socketPath);
    QElapsedTimer timer;
    timer.start();
    EXPECT_EQ(starting.claim(), SingleInstance::Claim::OtherCopy);
    EXPECT_LT(timer.elapsed(), SingleInstance::kOlderCopyWaitMs / 3);
    EXPECT_TRUE(starting.stayAwayReason().contains(socketPath)) << starting.stayAwayReason().toStdString();
    EXPECT_TRUE(starting.stayAwayReason().endsWith(QString::fromUtf8(GetParam().reasonEnd)))
        << starting.stayAwayReason().toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, UnusableSocket,
    ::testing::Values(UnusableSocketCase{"PathTooLong", std::string(120, 'x'), true,
                                         ", the path is longer than 107 bytes); this copy ends."},
                      UnusableSocketCase{"FolderMissing", "missing", false, ".lock cannot be made; this copy ends."}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SingleInstanceTest, ReleasingLetsTheNextCopyRun)
{
    SingleInstance first("2.0.0.0", path());
    ASSERT_EQ(first.claim(), SingleInstance::Claim::Run);
    first.release();
    SingleInstance second("2.0.0.0", path());
    EXPECT_EQ(second.claim(), SingleInstance::Claim::Run);
}

}  // namespace
