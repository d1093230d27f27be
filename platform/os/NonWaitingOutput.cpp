#include "platform/os/NonWaitingOutput.h"

#include <fcntl.h>
#include <limits.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/uio.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <utility>

namespace velkaro::os {

namespace {

bool isTerminalMaster(int descriptor)
{
    unsigned int number = 0;
    return ioctl(descriptor, TIOCGPTN, &number) == 0;
}

// A non-blocking description of the output `descriptor` writes to, or -1.
// Checked to be the same file, pipe or terminal: a /proc of another
// namespace would open another one.
int openOwnDescription(int descriptor, const struct stat& given)
{
    char path[40];
    std::snprintf(path, sizeof path, "/proc/self/fd/%d", descriptor);
    const int own = open(path, O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (own < 0)
        return -1;
    struct stat opened;
    if (fstat(own, &opened) != 0 || opened.st_dev != given.st_dev || opened.st_ino != given.st_ino ||
        opened.st_rdev != given.st_rdev) {
        close(own);
        return -1;
    }
    return own;
}

// The first `size` bytes of `pieces` as pieces of their own (at most
// `count`), in `into`; their count.
int firstBytes(const iovec* pieces, int count, size_t size, iovec* into)
{
    int taken = 0;
    for (int i = 0; i < count && size > 0; ++i, ++taken) {
        into[i] = pieces[i];
        if (into[i].iov_len > size)
            into[i].iov_len = size;
        size -= into[i].iov_len;
    }
    return taken;
}

// Takes the first `size` bytes off `pieces`.
void skipBytes(iovec* pieces, int& count, size_t size)
{
    int first = 0;
    while (first < count && pieces[first].iov_len <= size)
        size -= pieces[first++].iov_len;
    if (first < count) {
        pieces[first].iov_base = static_cast<char*>(pieces[first].iov_base) + size;
        pieces[first].iov_len -= size;
    }
    for (int i = first; i < count; ++i)
        pieces[i - first] = pieces[i];
    count -= first;
}

}  // namespace

NonWaitingOutput::NonWaitingOutput(int descriptor) : given_(descriptor)
{
    struct stat status;
    const int flags = fcntl(descriptor, F_GETFL);
    if (flags < 0 || (flags & O_ACCMODE) == O_RDONLY || fstat(descriptor, &status) != 0)
        return;
    if (S_ISSOCK(status.st_mode)) {
        way_ = Way::Socket;
    } else if (S_ISFIFO(status.st_mode) ||
               (S_ISCHR(status.st_mode) && isatty(descriptor) != 0 && !isTerminalMaster(descriptor))) {
        // Readers that may stop reading: a pipe or FIFO, a terminal (paused
        // with Ctrl+S, or whose window stopped reading).
        own_ = openOwnDescription(descriptor, status);
        way_ = own_ >= 0 ? Way::OwnDescription : Way::PolledRoom;
    } else if (S_ISCHR(status.st_mode) && isatty(descriptor) != 0) {
        way_ = Way::PolledRoom;
    } else {
        way_ = Way::AsItIs;
    }
}

NonWaitingOutput::~NonWaitingOutput()
{
    reset();
}

NonWaitingOutput::NonWaitingOutput(NonWaitingOutput&& other) noexcept
{
    *this = std::move(other);
}

NonWaitingOutput& NonWaitingOutput::operator=(NonWaitingOutput&& other) noexcept
{
    if (this != &other) {
        reset();
        way_ = std::exchange(other.way_, Way::None);
        given_ = std::exchange(other.given_, -1);
        own_ = std::exchange(other.own_, -1);
        midLine_ = std::exchange(other.midLine_, false);
        cutLine_ = std::exchange(other.cutLine_, false);
        skippingLine_ = std::exchange(other.skippingLine_, false);
    }
    return *this;
}

void NonWaitingOutput::reset()
{
    if (own_ >= 0)
        close(own_);
    own_ = -1;
    given_ = -1;
    way_ = Way::None;
}

int NonWaitingOutput::descriptor() const
{
    return own_ >= 0 ? own_ : given_;
}

void NonWaitingOutput::write(std::string_view text)
{
    write(text, false);
}

void NonWaitingOutput::writeLine(std::string_view line)
{
    write(line, true);
}

void NonWaitingOutput::write(std::string_view text, bool endLine)
{
    if (way_ == Way::None)
        return;
    if (skippingLine_) {
        const size_t end = text.find('\n');
        if (end == std::string_view::npos) {
            // The added line end ends the line left out.
            skippingLine_ = !endLine;
            return;
        }
        text.remove_prefix(end + 1);
        skippingLine_ = false;
    }
    if (text.empty() && !endLine)
        return;
    iovec pieces[3];
    int count = 0;
    if (cutLine_)
        pieces[count++] = {const_cast<char*>("\n"), 1};
    if (!text.empty())
        pieces[count++] = {const_cast<char*>(text.data()), text.size()};
    if (endLine)
        pieces[count++] = {const_cast<char*>("\n"), 1};
    size_t size = 0;
    for (int i = 0; i < count; ++i)
        size += pieces[i].iov_len;
    const size_t taken = take(pieces, count, size);
    if (taken > 0) {
        size_t before = 0;
        int piece = 0;
        while (before + pieces[piece].iov_len < taken)
            before += pieces[piece++].iov_len;
        midLine_ = static_cast<const char*>(pieces[piece].iov_base)[taken - before - 1] != '\n';
        cutLine_ = false;
    }
    if (taken == size)
        return;
    // Left out: the rest of the line the output is in, and of the line the
    // text ends in.
    cutLine_ = midLine_;
    skippingLine_ = !endLine && text.back() != '\n';
}

size_t NonWaitingOutput::take(const iovec* pieces, int count, size_t size)
{
    iovec rest[3];
    count = firstBytes(pieces, count, size, rest);
    size_t total = 0;
    for (;;) {
        ssize_t written = -1;
        switch (way_) {
        case Way::None:
            return 0;
        case Way::AsItIs:
            // A file or a device without a reader: everything, as far as
            // the disk allows.
            written = writev(given_, rest, count);
            break;
        case Way::OwnDescription:
            written = writev(own_, rest, count);
            break;
        case Way::Socket: {
            msghdr message{};
            message.msg_iov = rest;
            message.msg_iovlen = static_cast<size_t>(count);
            written = sendmsg(given_, &message, MSG_DONTWAIT | MSG_NOSIGNAL);
            break;
        }
        case Way::PolledRoom: {
            pollfd room = {given_, POLLOUT, 0};
            if (poll(&room, 1, 0) != 1 || (room.revents & POLLOUT) == 0 || (room.revents & (POLLERR | POLLHUP)) != 0)
                return total;
            // A pipe that promises room takes PIPE_BUF bytes at once.
            iovec first[3];
            written = writev(given_, first, firstBytes(rest, count, PIPE_BUF, first));
            break;
        }
        }
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return total;
        total += static_cast<size_t>(written);
        if (way_ != Way::AsItIs || total == size)
            return total;
        skipBytes(rest, count, static_cast<size_t>(written));
    }
}

}  // namespace velkaro::os
