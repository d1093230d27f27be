/*
 * Runs one network fetch per download through a shared access manager and passes the body to the
 * base class piece by piece. start refuses non-https addresses by finishing later through the
 * event loop, so the caller can connect to finished() first. readyRead feeds receive(). A refused
 * piece aborts the reply, and the reply's finished signal then ends the download with the
 * reception failure rather than the network's cancel error.
 */
#include "runtime/update/QtDownloader.h"

#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QUrl>

#include "runtime/update/Download.h"

namespace {

class QtDownload : public Download {
public:
    QtDownload(qint64 maxBytes, QIODevice* sink) : Download(maxBytes, sink) {}

    ~QtDownload() override
    {
        if (reply_ != nullptr) {
            // Disconnecting first keeps the finished signal caused by the abort from reaching this
            // object while it is being destroyed; the event loop removes the reply later.
            reply_->disconnect(this);
            reply_->abort();
            reply_->deleteLater();
        }
    }

    void start(QNetworkAccessManager& manager, const QUrl& url)
    {
        if (url.scheme() != QLatin1String("https") || !url.isValid() || url.host().isEmpty()) {
            QMetaObject::invokeMethod(
                this, [this] { finish(Outcome{false, QNetworkReply::ProtocolUnknownError, "not an https address"}); },
                Qt::QueuedConnection);
            return;
        }
        QNetworkRequest request(url);
        request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::SameOriginRedirectPolicy);
        request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
        request.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
        request.setTransferTimeout(QtDownloader::kStallTimeoutMs);
        reply_ = manager.get(request);
        connect(reply_, &QNetworkReply::readyRead, this, &QtDownload::takeData);
        connect(reply_, &QNetworkReply::finished, this, &QtDownload::replyFinished);
    }

    void abort() override
    {
        if (reply_ != nullptr)
            reply_->abort();
    }

private:
    void takeData()
    {
        if (refused_ || reply_ == nullptr)
            return;
        if (!receive(reply_->readAll())) {
            // Marks the download so that no further data is read and replyFinished reports the
            // limit or sink failure.
            refused_ = true;
            reply_->abort();
            return;
        }
        // Reported for every piece: the network's own progress signal is
        // rate-limited and stays silent after the last piece of a pause.
        const QVariant size = reply_->header(QNetworkRequest::ContentLengthHeader);
        emit progressed(bytesReceived(), size.isValid() ? size.toLongLong() : -1);
    }

    void replyFinished()
    {
        QNetworkReply* reply = reply_;
        // Cleared first, so that abort() and the destructor no longer touch a reply that has
        // already been handed to deleteLater.
        reply_ = nullptr;
        reply->deleteLater();
        if (refused_) {
            finish(failedReception());
            return;
        }
        if (reply->error() != QNetworkReply::NoError) {
            finish(Outcome{false, reply->error(), reply->errorString()});
            return;
        }
        // Bytes still buffered that no readyRead delivered are taken here, before success is
        // reported.
        if (!receive(reply->readAll())) {
            finish(failedReception());
            return;
        }
        finish(Outcome{true, 0, QString()});
    }

    QNetworkReply* reply_ = nullptr;
    bool refused_ = false;
};

}  // namespace

std::unique_ptr<Download> QtDownloader::get(const QUrl& url, qint64 maxBytes, QIODevice* sink)
{
    auto download = std::make_unique<QtDownload>(maxBytes, sink);
    download->start(manager_, url);
    return download;
}
