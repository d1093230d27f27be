// One copy per user: a second copy of the same or an older version leaves
// the first running (which raises its window); a newer one makes the first
// close and starts once it has gone; a copy started while the running one
// closes starts once that close has run; a stray peer or a stale socket
// changes nothing.
#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QLocalServer>
#include <QLocalSocket>
#include <QSignalSpy>
#include <QThread>
#include <atomic>
#include <memory>

#include "runtime/app/ClosingAnnouncement.h"
#include "runtime/app/SingleInstance.h"
#include "tests/support/Eventually.h"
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

// The running copy's close begins (at a signal, or asked by a newer copy),
// and for a while it is too busy to answer, as while it writes its settings
// on a slow disk: a new copy waits until the close has run, then runs. A
// socket file left by a copy that ended without its close changes nothing.
struct ClosingCase {
    const char* name;
    const char* starting;
    // The close is begun by the newer starting copy, else by the test.
    bool newerCopyAsks;
    bool leftOverAnnouncement;
};

class ClosingCopy : public SingleInstanceTest, public ::testing::WithParamInterface<ClosingCase> {};

TEST_P(ClosingCopy, IsWaitedForUntilItsCloseHasRun)
{
    const ClosingCase c = GetParam();
    if (c.leftOverAnnouncement) {
        QLocalServer left;
        ASSERT_TRUE(left.listen(path() + ".closing"));
        ::close(static_cast<int>(left.socketDescriptor()));
    }
    SingleInstance running("2.0.0.0", path());
    ASSERT_EQ(running.claim(), SingleInstance::Claim::Run);
    SingleInstance starting(c.starting, path());
    // Said on the thread that claims.
    std::atomic<int> waiting{0};
    QObject::connect(&starting, &SingleInstance::waitingForClosingCopy, [&waiting] { ++waiting; });
    SingleInstance::Claim claim = SingleInstance::Claim::OtherCopy;
    std::unique_ptr<QThread> thread(QThread::create([&] { claim = starting.claim(); }));

    QSignalSpy asked(&running, &SingleInstance::closeRequested);
    if (!c.newerCopyAsks)
        ClosingAnnouncement::announce();
    thread->start();
    if (c.newerCopyAsks) {
        ASSERT_TRUE(asked.wait(10000));
    }
    // Busy: this thread answers nothing until the close has run, which it
    // keeps running a while after the new copy began to wait.
    QElapsedTimer busy;
    busy.start();
    ASSERT_TRUE(velkarotest::eventually([&waiting] { return waiting.load() == 1; }, std::chrono::seconds(10)));
    QThread::msleep(1500);
    running.release();
    ASSERT_TRUE(thread->wait(10000));
    EXPECT_EQ(claim, SingleInstance::Claim::Run) << starting.stayAwayReason().toStdString();
    EXPECT_GE(busy.elapsed(), 1500);
    EXPECT_EQ(waiting.load(), 1);
}

INSTANTIATE_TEST_SUITE_P(Cases, ClosingCopy,
                         ::testing::Values(ClosingCase{"SameVersion", "2.0.0.0", false, false},
                                           ClosingCase{"NewerVersion", "3.0.0.0", true, false},
                                           ClosingCase{"OverALeftOverSocket", "2.0.0.0", false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// A signal to the copy that waits for a closing one ends the wait at once.
TEST_F(SingleInstanceTest, TheWaitForAClosingCopyEndsAtASignal)
{
    SingleInstance running("2.0.0.0", path());
    ASSERT_EQ(running.claim(), SingleInstance::Claim::Run);
    ClosingAnnouncement::announce();
    int signalPipe[2];
    ASSERT_EQ(pipe(signalPipe), 0);
    SingleInstance starting("2.0.0.0", path());
    SingleInstance::Claim claim = SingleInstance::Claim::Run;
    QElapsedTimer timer;
    timer.start();
    std::unique_ptr<QThread> thread(QThread::create([&] { claim = starting.claim(signalPipe[0]); }));
    std::atomic<bool> waiting{false};
    QObject::connect(&starting, &SingleInstance::waitingForClosingCopy, [&waiting] { waiting = true; });
    thread->start();
    ASSERT_TRUE(velkarotest::eventually([&waiting] { return waiting.load(); }, std::chrono::seconds(10)));
    ASSERT_EQ(write(signalPipe[1], "s", 1), 1);
    ASSERT_TRUE(thread->wait(10000));
    EXPECT_LT(timer.elapsed(), 5000);
    EXPECT_EQ(claim, SingleInstance::Claim::OtherCopy);
    EXPECT_EQ(starting.stayAwayReason(),
              "it was asked to end while the copy of Velkaro at " + path() + " was closing; this copy ends.");
    ::close(signalPipe[0]);
    ::close(signalPipe[1]);
}

TEST_F(SingleInstanceTest, ReleasingLetsTheNextCopyRun)
{
    SingleInstance first("2.0.0.0", path());
    ASSERT_EQ(first.claim(), SingleInstance::Claim::Run);
    first.release();
    SingleInstance second("2.0.0.0", path());
    EXPECT_EQ(second.claim(), SingleInstance::Claim::Run);
}

}  // namespace
