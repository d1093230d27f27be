// One download from the network, run on the user-interface thread. It
// reports progress and then finishes exactly once; afterwards its outcome and
// (without a sink) its body can be read, and it may be deleted.
#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>

class QIODevice;

class Download : public QObject {
    Q_OBJECT

public:
    struct Outcome {
        bool succeeded = false;
        // The network's error number (QNetworkReply::NetworkError), or
        // kTooLarge / kNotWritten; 0 on success.
        int code = 0;
        QString reason;
    };
    static constexpr int kTooLarge = 1001;
    static constexpr int kNotWritten = 1002;

    // The body goes to `sink` (open for writing) as it arrives, or is kept in
    // memory when `sink` is null. A body longer than `maxBytes` ends the
    // download with kTooLarge.
    Download(qint64 maxBytes, QIODevice* sink);
    ~Download() override;

    // Stops the download; it finishes as failed (unless it already finished).
    virtual void abort() = 0;

    bool isFinished() const { return finished_; }
    const Outcome& outcome() const { return outcome_; }
    const QByteArray& body() const { return body_; }
    qint64 bytesReceived() const { return received_; }

signals:
    // `total` is -1 while the size is unknown.
    void progressed(qint64 received, qint64 total);
    void finished();

protected:
    // For the backends: takes the next piece of the body. False when the
    // limit was passed or the sink refused it; the download must then end
    // with the failure that failedReception() gives.
    bool receive(const QByteArray& piece);
    const Outcome& failedReception() const { return receptionFailure_; }
    // Records the outcome and emits finished(), once.
    void finish(const Outcome& outcome);

private:
    qint64 maxBytes_;
    QIODevice* sink_;
    QByteArray body_;
    qint64 received_ = 0;
    Outcome outcome_;
    Outcome receptionFailure_;
    bool finished_ = false;
};
