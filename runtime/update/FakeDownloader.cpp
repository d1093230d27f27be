/*
 * A test double whose downloads end only when the test calls send, succeed, fail or abort; the
 * downloader keeps a weak pointer to each download it hands out.
 */
#include "runtime/update/FakeDownloader.h"

void FakeDownload::send(const QByteArray& piece, qint64 total)
{
    if (isFinished())
        return;
    if (!receive(piece)) {
        finish(failedReception());
        return;
    }
    emit progressed(bytesReceived(), total);
}

void FakeDownload::abort()
{
    abortCalled_ = true;
    fail(5, QStringLiteral("Operation canceled"));
}

std::unique_ptr<Download> FakeDownloader::get(const QUrl& url, qint64 maxBytes, QIODevice* sink)
{
    auto download = std::make_unique<FakeDownload>(url, maxBytes, sink);
    downloads_.append(download.get());
    return download;
}
