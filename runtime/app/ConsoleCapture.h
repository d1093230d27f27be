// Catches what the program writes to standard output and standard error: the
// descriptors are turned into pipes whose reader thread passes everything on
// to the original outputs and hands it to a receiver (the console window) on
// the receiver's thread. Standard output and standard error are unbuffered
// from then on, so lines arrive in the order they were written.
#pragma once

#include <QObject>
#include <QPointer>
#include <array>
#include <atomic>
#include <thread>

class ConsoleWindow;

class ConsoleCapture : public QObject {
    Q_OBJECT

public:
    // `descriptors` are the outputs to catch (standard output and error by
    // default; tests use pipes of their own).
    explicit ConsoleCapture(std::array<int, 2> descriptors = {1, 2}, QObject* parent = nullptr);
    // Puts the original outputs back and ends the reader.
    ~ConsoleCapture() override;
    // The same, earlier: everything written so far has reached the original
    // outputs when it returns (before a process ends without its destructors).
    void stop();

    // False when the outputs could not be caught (they stay as they were).
    bool isCapturing() const { return capturing_; }

signals:
    // Text read from either output, on this object's thread.
    void textArrived(const QString& text);

private:
    void read();

    std::array<int, 2> targets_;
    std::array<int, 2> originals_{-1, -1};
    std::array<int, 2> readEnds_{-1, -1};
    int stopRead_ = -1;
    int stopWrite_ = -1;
    bool capturing_ = false;
    bool stopped_ = false;
    std::thread reader_;
};
