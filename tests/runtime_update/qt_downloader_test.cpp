// The network backend against an https server on 127.0.0.1 whose authority
// the test trusts: bodies in memory and into a file, bodies without a size,
// the size limit, refused addresses, untrusted certificates, a server that
// is down and an abort while data is held back.
#include <gtest/gtest.h>

#include <QBuffer>
#include <memory>

#include "runtime/update/Download.h"
#include "runtime/update/QtDownloader.h"
#include "tests/runtime_update/LoopbackServerTest.h"
#include "tests/runtime_update/TestCrypto.h"
#include "tests/runtime_update/UpdateTestSupport.h"

namespace {

using updatetest::waitUntil;

// Each test gets the loopback https server from the base fixture as server, and one QtDownloader
// that starts every download made against it.
class QtDownloaderTest : public updatetest::LoopbackServerTest {
protected:
    // Starts the download and waits for its end.
    std::unique_ptr<Download> fetch(const QUrl& url, qint64 maxBytes = 1 << 24, QIODevice* sink = nullptr)
    {
        // The wait uses EXPECT and not ASSERT because gtest's ASSERT macros only work in functions
        // returning void. The download is returned even if it never finished, so the caller's own
        // checks report the failure.
        std::unique_ptr<Download> download = downloader.get(url, maxBytes, sink);
        EXPECT_TRUE(waitUntil([&] { return download->isFinished(); }));
        return download;
    }

    QtDownloader downloader;
};

TEST_F(QtDownloaderTest, FetchesABodyWithOrWithoutItsSize)
{
    // 200000 bytes of 'v' with a distinct tail, 200003 bytes in all, well under the 1 << 20
    // (1048576) byte limit used below.
    const QByteArray body = QByteArray(200000, 'v') + "end";
    // The second field says whether the response states its size. The third, -1 here, holds
    // nothing back.
    server.serve("/sized", {body, true, -1});
    server.serve("/unsized", {body, false, -1});
    for (const char* path : {"/sized", "/unsized"}) {
        qint64 lastReported = 0;
        std::unique_ptr<Download> download = downloader.get(server.url(path), 1 << 20, nullptr);
        QObject::connect(download.get(), &Download::progressed,
                         [&lastReported](qint64 received, qint64) { lastReported = received; });
        ASSERT_TRUE(waitUntil([&] { return download->isFinished(); }));
        EXPECT_TRUE(download->outcome().succeeded) << path << ": " << download->outcome().reason.toStdString();
        EXPECT_EQ(download->body(), body) << path;
        // The last progress report must equal the whole body, 200003 bytes, whether or not the
        // size was stated.
        EXPECT_EQ(lastReported, body.size()) << path;
    }
}

TEST_F(QtDownloaderTest, WritesIntoTheSink)
{
    const QByteArray body(70000, 's');
    server.serve("/file", {body, true, -1});
    QBuffer sink;
    sink.open(QIODevice::WriteOnly);
    const auto download = fetch(server.url("/file"), 1 << 20, &sink);
    EXPECT_TRUE(download->outcome().succeeded);
    EXPECT_EQ(sink.data(), body);
    // With a sink, the bytes go there and body() stays empty.
    EXPECT_TRUE(download->body().isEmpty());
}

TEST_F(QtDownloaderTest, EndsABodyBeyondTheLimit)
{
    server.serve("/huge", {QByteArray(300000, 'h'), true, -1});
    server.serve("/huge-unsized", {QByteArray(300000, 'h'), false, -1});
    // 300000 bytes against a 65536 byte limit: once with the size stated up front, and once
    // without it, where the limit is only passed as bytes arrive. Both must end with kTooLarge and
    // keep at most 65536 bytes.
    for (const char* path : {"/huge", "/huge-unsized"}) {
        const auto download = fetch(server.url(path), 65536);
        EXPECT_FALSE(download->outcome().succeeded) << path;
        EXPECT_EQ(download->outcome().code, Download::kTooLarge) << path;
        EXPECT_LE(download->body().size(), 65536) << path;
    }
}

TEST_F(QtDownloaderTest, FailsWhereThereIsNothingToFetch)
{
    // Five ways to have nothing to fetch: a path the server does not serve, a closed port, plain
    // http to port 1, a file URL and an empty URL. Each must fail with a nonzero code and a
    // reason.
    const QUrl failing[] = {
        server.url("/missing"),
        updatetest::closedPortUrl("/TZVK_VERSION.txt"),
        QUrl("http://127.0.0.1:1/TZVK_VERSION.txt"),
        QUrl("file:///etc/hostname"),
        QUrl(),
    };
    for (const QUrl& url : failing) {
        const auto download = fetch(url);
        EXPECT_FALSE(download->outcome().succeeded) << url.toString().toStdString();
        EXPECT_NE(download->outcome().code, 0) << url.toString().toStdString();
        EXPECT_FALSE(download->outcome().reason.isEmpty()) << url.toString().toStdString();
    }
}

TEST_F(QtDownloaderTest, RefusesAServerWhoseCertificateIsNotTrusted)
{
    // A second, freshly made set of certificates, which the fixture's downloader has not been told
    // to trust.
    const updatetest::LoopbackCertificates strangers = updatetest::makeLoopbackCertificates();
    LoopbackHttpsServer stranger(strangers);
    ASSERT_TRUE(stranger.start());
    stranger.serve("/TZVK_VERSION.txt", {"9.9.9.9;https://127.0.0.1/x", true, -1});
    const auto download = fetch(stranger.url("/TZVK_VERSION.txt"));
    EXPECT_FALSE(download->outcome().succeeded);
    // None of the stranger's body may be kept, even though the server did answer.
    EXPECT_TRUE(download->body().isEmpty());
}

TEST_F(QtDownloaderTest, AbortEndsAHeldDownloadAsFailed)
{
    // The server sends 1000 of the 100000 bytes and then holds the rest back, so the download
    // stays open.
    server.serve("/held", {QByteArray(100000, 'x'), true, 1000});
    qint64 received = 0;
    std::unique_ptr<Download> download = downloader.get(server.url("/held"), 1 << 20, nullptr);
    QObject::connect(download.get(), &Download::progressed, [&received](qint64 bytes, qint64) { received = bytes; });
    ASSERT_TRUE(waitUntil([&] { return received == 1000; }));
    EXPECT_FALSE(download->isFinished());
    // abort() must end the download at once: isFinished is asserted right after it, with no wait.
    download->abort();
    ASSERT_TRUE(download->isFinished());
    EXPECT_FALSE(download->outcome().succeeded);
}

TEST_F(QtDownloaderTest, DeletingARunningDownloadIsSafe)
{
    // Holding back after 10 bytes keeps one connection open on the server, so the test can see it
    // close.
    server.serve("/held", {QByteArray(100000, 'x'), true, 10});
    std::unique_ptr<Download> download = downloader.get(server.url("/held"), 1 << 20, nullptr);
    ASSERT_TRUE(waitUntil([&] { return server.heldConnections() == 1; }));
    // Destroying the Download while it runs must close its connection, which brings the server's
    // count back to 0.
    download.reset();
    EXPECT_TRUE(waitUntil([&] { return server.heldConnections() == 0; }));
}

}  // namespace
