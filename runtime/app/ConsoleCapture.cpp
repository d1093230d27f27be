#include "runtime/app/ConsoleCapture.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <QMetaObject>
#include <QStringDecoder>
#include <cerrno>
#include <cstdio>

namespace {

// Writes everything, retrying after interruptions; gives up on an error.
void writeAll(int fd, const char* data, ssize_t size)
{
    while (size > 0) {
        const ssize_t written = write(fd, data, static_cast<size_t>(size));
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return;
        }
        data += written;
        size -= written;
    }
}

}  // namespace

ConsoleCapture::ConsoleCapture(std::array<int, 2> descriptors, QObject* parent) : QObject(parent), targets_(descriptors)
{
    int stop[2];
    if (pipe2(stop, O_CLOEXEC) != 0)
        return;
    stopRead_ = stop[0];
    stopWrite_ = stop[1];
    std::fflush(stdout);
    std::fflush(stderr);
    for (size_t i = 0; i < targets_.size(); ++i) {
        int ends[2];
        if (pipe2(ends, O_CLOEXEC) != 0)
            break;
        originals_[i] = fcntl(targets_[i], F_DUPFD_CLOEXEC, 0);
        if (originals_[i] < 0 || dup2(ends[1], targets_[i]) < 0) {
            close(ends[0]);
            close(ends[1]);
            break;
        }
        close(ends[1]);
        readEnds_[i] = ends[0];
    }
    capturing_ = readEnds_[0] >= 0 && readEnds_[1] >= 0;
    if (targets_[0] == 1 || targets_[1] == 1)
        std::setvbuf(stdout, nullptr, _IONBF, 0);
    if (targets_[0] == 2 || targets_[1] == 2)
        std::setvbuf(stderr, nullptr, _IONBF, 0);
    reader_ = std::thread(&ConsoleCapture::read, this);
}

ConsoleCapture::~ConsoleCapture()
{
    stop();
}

void ConsoleCapture::stop()
{
    if (stopped_)
        return;
    stopped_ = true;
    std::fflush(stdout);
    std::fflush(stderr);
    // Put the original outputs back first: later writes no longer reach the
    // pipes, whose reader drains what is in them and ends.
    for (size_t i = 0; i < targets_.size(); ++i) {
        if (originals_[i] >= 0 && readEnds_[i] >= 0)
            dup2(originals_[i], targets_[i]);
    }
    if (stopWrite_ >= 0) {
        const char stop = 0;
        writeAll(stopWrite_, &stop, 1);
    }
    if (reader_.joinable())
        reader_.join();
    for (size_t i = 0; i < targets_.size(); ++i) {
        if (readEnds_[i] >= 0)
            close(readEnds_[i]);
        if (originals_[i] >= 0)
            close(originals_[i]);
    }
    if (stopRead_ >= 0)
        close(stopRead_);
    if (stopWrite_ >= 0)
        close(stopWrite_);
}

void ConsoleCapture::read()
{
    char buffer[4096];
    // Multi-byte characters may be split between two reads.
    QStringDecoder decoders[2] = {QStringDecoder(QStringDecoder::Utf8), QStringDecoder(QStringDecoder::Utf8)};
    bool stopping = false;
    for (;;) {
        pollfd fds[3] = {{readEnds_[0], POLLIN, 0}, {readEnds_[1], POLLIN, 0}, {stopRead_, POLLIN, 0}};
        // While stopping, only what is already in the pipes is read.
        const int ready = poll(fds, 3, stopping ? 0 : -1);
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready <= 0)
            return;
        if (fds[2].revents != 0)
            stopping = true;
        bool readSomething = false;
        for (size_t i = 0; i < 2; ++i) {
            if (readEnds_[i] < 0 || (fds[i].revents & (POLLIN | POLLHUP)) == 0)
                continue;
            const ssize_t count = ::read(readEnds_[i], buffer, sizeof buffer);
            if (count <= 0)
                continue;
            readSomething = true;
            writeAll(originals_[i], buffer, count);
            const QString text = decoders[i].decode(QByteArrayView(buffer, count));
            QMetaObject::invokeMethod(
                this, [this, text]() { emit textArrived(text); }, Qt::QueuedConnection);
        }
        if (stopping && !readSomething)
            return;
    }
}
