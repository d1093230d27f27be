// Downloader for tests: records every request and lets the test play the
// server: pieces of the body, progress, success or failure.
#pragma once

#include <QList>
#include <QPointer>
#include <QUrl>

#include "runtime/update/Download.h"
#include "runtime/update/Downloader.h"

class FakeDownload : public Download {
public:
    FakeDownload(const QUrl& url, qint64 maxBytes, QIODevice* sink) : Download(maxBytes, sink), url_(url) {}

    const QUrl& url() const { return url_; }
    bool abortCalled() const { return abortCalled_; }

    // The server sends a piece of the body (with a progress report of
    // `total`, -1 for no size). A piece that is refused ends the download.
    void send(const QByteArray& piece, qint64 total);
    void succeed() { finish(Outcome{true, 0, QString()}); }
    void fail(int code, const QString& reason) { finish(Outcome{false, code, reason}); }

    void abort() override;

private:
    QUrl url_;
    bool abortCalled_ = false;
};

class FakeDownloader : public Downloader {
public:
    std::unique_ptr<Download> get(const QUrl& url, qint64 maxBytes, QIODevice* sink) override;

    // Every download asked for, oldest first; null once it was deleted.
    const QList<QPointer<FakeDownload>>& downloads() const { return downloads_; }
    FakeDownload* last() const { return downloads_.isEmpty() ? nullptr : downloads_.last().data(); }

private:
    QList<QPointer<FakeDownload>> downloads_;
};
