// Fetches files from the network for the update check. The real backend is
// QtDownloader (QNetworkAccessManager, https only, certificates checked);
// tests of what is built on it use FakeDownloader.
#pragma once

#include <QtGlobal>
#include <memory>

class Download;
class QIODevice;
class QUrl;

class Downloader {
public:
    virtual ~Downloader() = default;

    // Starts fetching `url`; see Download for `maxBytes` and `sink`. A
    // request that cannot be made still returns a download, which finishes
    // as failed once control returns to the event loop.
    virtual std::unique_ptr<Download> get(const QUrl& url, qint64 maxBytes, QIODevice* sink) = 0;
};
