// Catches what the program writes to standard output and standard error: the
// descriptors are turned into pipes that a reader thread always drains. It
// passes what it reads on to the original outputs as far as they take it
// without waiting (a terminal paused with Ctrl+S, a pipe or FIFO nobody
// reads): what they do not take is left out, in whole lines where it can be
// (velkaro::os::NonWaitingOutput). And it keeps the text for a receiver (the
// console window) on the receiver's thread, where the newest text waits
// while that thread is busy (ConsoleBacklog). So whatever the program writes
// waits neither for whoever reads its outputs nor for the user-interface
// thread. Standard output and standard error are line-buffered from then on:
// each line goes out in one write, as the engine's log lines do
// (DebugLogOutput.h), so lines written by several threads arrive whole and in
// the order they were written. (Unbuffered, the C library writes a line's
// end apart from its text, and another thread's line could come between.)
#pragma once

#include <QObject>
#include <array>
#include <string>
#include <thread>
#include <vector>

#include "platform/os/NonWaitingOutput.h"
#include "runtime/app/ConsoleBacklog.h"

class QSocketNotifier;

class ConsoleCapture : public QObject {
    Q_OBJECT

public:
    // `descriptors` are the outputs to catch (standard output and error by
    // default; tests use pipes of their own).
    explicit ConsoleCapture(std::array<int, 2> descriptors = {1, 2}, QObject* parent = nullptr);
    ~ConsoleCapture() override;
    // Ends the catch: what the pipes hold is passed on, and the outputs are
    // the original ones again, written without waiting where they allow it
    // (a description of their own, non-blocking: the close's last lines
    // never wait either). Returns at once. Also for a process that ends
    // without its destructors.
    void stop();

    // False when the outputs could not be caught: they are then the
    // original ones, written without waiting where they allow it.
    bool isCapturing() const { return capturing_; }

signals:
    // Text read from either output, on this object's thread.
    void textArrived(const QString& text);

private:
    bool catchOutputs();
    void read();
    // One read from output `i`, of at most `limit` bytes; the bytes read
    // (0: none, or the pipe has no writer left).
    size_t readOnce(size_t i, size_t limit);
    void passOn(size_t i, std::string_view text);
    void deliver();

    std::array<int, 2> targets_;
    std::array<int, 2> originals_{-1, -1};
    std::array<velkaro::os::NonWaitingOutput, 2> passOn_;
    std::array<int, 2> readEnds_{-1, -1};
    int stopRead_ = -1;
    int stopWrite_ = -1;
    // Tells this object's thread that text waits (an eventfd).
    int wake_ = -1;
    QSocketNotifier* wakeNotifier_ = nullptr;
    bool capturing_ = false;
    bool stopped_ = false;
    std::thread reader_;

    // The reader's: what it reads, and the first bytes of a character that a
    // read cut, per output.
    std::vector<char> buffer_;
    std::array<std::array<char, 4>, 2> cut_{};
    std::array<size_t, 2> cutLength_{0, 0};
    ConsoleBacklog backlog_;
    // This object's thread's: the text handed to the receiver.
    std::string delivered_;
};
