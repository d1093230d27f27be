#include "runtime/app/ConsoleCapture.h"

#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <signal.h>
#include <sys/eventfd.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <QSocketNotifier>
#include <QString>
#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>

namespace {

// Room in each pipe: the reader is never far behind, but a writer waits
// while a full pipe is, and a loaded machine may hold the reader a while.
constexpr int kPipeBytes = 1024 * 1024;
constexpr size_t kReadBytes = 64 * 1024;

// The length of `data` up to its last whole UTF-8 character: a character
// that a read cut waits for the rest.
size_t wholeCharacters(const char* data, size_t size)
{
    for (size_t at = size; at > 0 && size - at < 4;) {
        const auto byte = static_cast<unsigned char>(data[--at]);
        if ((byte & 0xC0) == 0x80)
            continue;
        const size_t length = byte < 0x80 ? 1 : (byte & 0xE0) == 0xC0 ? 2 : (byte & 0xF0) == 0xE0 ? 3 : 4;
        return at + length > size ? at : size;
    }
    return size;
}

void closeDescriptor(int& descriptor)
{
    if (descriptor >= 0)
        close(descriptor);
    descriptor = -1;
}

}  // namespace

ConsoleCapture::ConsoleCapture(std::array<int, 2> descriptors, QObject* parent)
    : QObject(parent), targets_(descriptors)
{
    std::fflush(stdout);
    std::fflush(stderr);
    for (size_t i = 0; i < targets_.size(); ++i) {
        originals_[i] = fcntl(targets_[i], F_DUPFD_CLOEXEC, 0);
        if (originals_[i] >= 0)
            passOn_[i] = velkaro::os::NonWaitingOutput(originals_[i]);
    }
    capturing_ = catchOutputs();
    if (!capturing_) {
        // What the program writes goes straight to the outputs, without
        // waiting where they allow it.
        for (size_t i = 0; i < targets_.size(); ++i) {
            if (originals_[i] >= 0)
                dup2(passOn_[i].descriptor(), targets_[i]);
        }
    }
    // Buffers of their own: the library's own would be made at the next
    // write, and it may have begun one for the stream already.
    static char outputLines[BUFSIZ];
    static char errorLines[BUFSIZ];
    if (targets_[0] == 1 || targets_[1] == 1)
        std::setvbuf(stdout, outputLines, _IOLBF, sizeof outputLines);
    if (targets_[0] == 2 || targets_[1] == 2)
        std::setvbuf(stderr, errorLines, _IOLBF, sizeof errorLines);
    if (!capturing_)
        return;
    buffer_.resize(kReadBytes);
    delivered_.reserve(ConsoleBacklog::kCapacity);
    wakeNotifier_ = new QSocketNotifier(wake_, QSocketNotifier::Read, this);
    connect(wakeNotifier_, &QSocketNotifier::activated, this, &ConsoleCapture::deliver);
    reader_ = std::thread(&ConsoleCapture::read, this);
}

ConsoleCapture::~ConsoleCapture()
{
    stop();
    delete wakeNotifier_;
    for (int* descriptor : {&readEnds_[0], &readEnds_[1], &stopRead_, &stopWrite_, &wake_})
        closeDescriptor(*descriptor);
    // The outputs are copies of the pass-on descriptions now.
    passOn_ = {};
    for (int& original : originals_)
        closeDescriptor(original);
}

bool ConsoleCapture::catchOutputs()
{
    int stop[2];
    if (originals_[0] < 0 || originals_[1] < 0 || pipe2(stop, O_CLOEXEC) != 0)
        return false;
    stopRead_ = stop[0];
    stopWrite_ = stop[1];
    wake_ = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    std::array<int, 2> writeEnds{-1, -1};
    bool made = wake_ >= 0;
    for (size_t i = 0; made && i < targets_.size(); ++i) {
        int ends[2];
        made = pipe2(ends, O_CLOEXEC) == 0;
        if (!made)
            break;
        readEnds_[i] = ends[0];
        writeEnds[i] = ends[1];
        // The reader's end only: the writing end is the program's output,
        // and the outputs of the programs it starts.
        fcntl(ends[0], F_SETFL, O_NONBLOCK);
        fcntl(ends[0], F_SETPIPE_SZ, kPipeBytes);
    }
    size_t caught = 0;
    while (made && caught < targets_.size() && dup2(writeEnds[caught], targets_[caught]) >= 0)
        ++caught;
    if (made && caught < targets_.size()) {
        for (size_t i = 0; i < caught; ++i)
            dup2(originals_[i], targets_[i]);
        made = false;
    }
    for (size_t i = 0; i < targets_.size(); ++i) {
        closeDescriptor(writeEnds[i]);
        if (!made)
            closeDescriptor(readEnds_[i]);
    }
    return made;
}

void ConsoleCapture::stop()
{
    if (stopped_)
        return;
    stopped_ = true;
    std::fflush(stdout);
    std::fflush(stderr);
    if (!capturing_)
        return;
    // Later writes go to the original outputs, without waiting where they
    // allow it; the reader then passes on what the pipes hold, and ends.
    for (size_t i = 0; i < targets_.size(); ++i)
        dup2(passOn_[i].descriptor(), targets_[i]);
    const char stop = 0;
    while (write(stopWrite_, &stop, 1) < 0 && errno == EINTR) {
    }
    reader_.join();
}

void ConsoleCapture::read()
{
    // Text for a terminal whose settings stop background writers (tostop)
    // goes on without stopping the process.
    sigset_t terminalOutput;
    sigemptyset(&terminalOutput);
    sigaddset(&terminalOutput, SIGTTOU);
    pthread_sigmask(SIG_BLOCK, &terminalOutput, nullptr);
    std::array<int, 2> watched = readEnds_;
    for (;;) {
        pollfd fds[3] = {{watched[0], POLLIN, 0}, {watched[1], POLLIN, 0}, {stopRead_, POLLIN, 0}};
        const int ready = poll(fds, 3, -1);
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready < 0 || fds[2].revents != 0)
            break;
        for (size_t i = 0; i < watched.size(); ++i) {
            // A pipe without writers (none of them left) is read no more.
            if (fds[i].revents != 0 && readOnce(i, kReadBytes) == 0 && (fds[i].revents & POLLIN) == 0)
                watched[i] = -1;
        }
    }
    // What the pipes hold now and no more: a program that this one started
    // may go on writing into them.
    for (size_t i = 0; i < readEnds_.size(); ++i) {
        int left = 0;
        ioctl(readEnds_[i], FIONREAD, &left);
        for (size_t count = 1; left > 0 && count > 0; left -= static_cast<int>(count))
            count = readOnce(i, static_cast<size_t>(left));
        passOn(i, std::string_view(cut_[i].data(), cutLength_[i]));
        cutLength_[i] = 0;
    }
}

size_t ConsoleCapture::readOnce(size_t i, size_t limit)
{
    const size_t carried = cutLength_[i];
    std::memcpy(buffer_.data(), cut_[i].data(), carried);
    ssize_t count;
    do {
        count = ::read(readEnds_[i], buffer_.data() + carried, std::min(buffer_.size() - carried, limit));
    } while (count < 0 && errno == EINTR);
    if (count <= 0)
        return 0;
    const size_t size = carried + static_cast<size_t>(count);
    const size_t whole = wholeCharacters(buffer_.data(), size);
    cutLength_[i] = size - whole;
    std::memcpy(cut_[i].data(), buffer_.data() + whole, cutLength_[i]);
    passOn(i, std::string_view(buffer_.data(), whole));
    return static_cast<size_t>(count);
}

void ConsoleCapture::passOn(size_t i, std::string_view text)
{
    if (text.empty())
        return;
    passOn_[i].write(text);
    if (backlog_.add(text)) {
        const std::uint64_t one = 1;
        [[maybe_unused]] const ssize_t written = write(wake_, &one, sizeof one);
    }
}

void ConsoleCapture::deliver()
{
    // Read before taking: text added after the take tells again.
    std::uint64_t told = 0;
    [[maybe_unused]] const ssize_t count = ::read(wake_, &told, sizeof told);
    backlog_.take(delivered_);
    if (!delivered_.empty())
        emit textArrived(QString::fromUtf8(delivered_.data(), static_cast<qsizetype>(delivered_.size())));
}
