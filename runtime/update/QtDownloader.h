// Downloader on QNetworkAccessManager: https only, with the system's
// certificate checks, redirects only within the same site, no cache, and a
// download that stalls for a minute ends as failed.
#pragma once

#include <QNetworkAccessManager>

#include "runtime/update/Downloader.h"

class QtDownloader : public Downloader {
public:
    static constexpr int kStallTimeoutMs = 60000;

    std::unique_ptr<Download> get(const QUrl& url, qint64 maxBytes, QIODevice* sink) override;

private:
    QNetworkAccessManager manager_;
};
