#include "runtime/update/Download.h"

#include <QIODevice>

Download::Download(qint64 maxBytes, QIODevice* sink) : maxBytes_(maxBytes), sink_(sink) {}

Download::~Download() = default;

bool Download::receive(const QByteArray& piece)
{
    if (received_ + piece.size() > maxBytes_) {
        receptionFailure_ = Outcome{false, kTooLarge, QStringLiteral("the file is larger than expected")};
        return false;
    }
    if (sink_ != nullptr) {
        if (sink_->write(piece) != piece.size()) {
            receptionFailure_ = Outcome{false, kNotWritten, QStringLiteral("cannot write: ") + sink_->errorString()};
            return false;
        }
    } else {
        body_.append(piece);
    }
    received_ += piece.size();
    return true;
}

void Download::finish(const Outcome& outcome)
{
    if (finished_)
        return;
    finished_ = true;
    outcome_ = outcome;
    emit finished();
}
