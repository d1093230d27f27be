// The console's capture: what is written to the caught outputs reaches the
// receiver and still the original outputs, multi-byte characters split
// between writes included; afterwards the outputs are as they were. An
// original output that takes nothing and a receiver whose thread is busy
// hold no writer: the receiver gets the newest lines.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <thread>

#include "engine/core/DebugLogOutput.h"
#include "runtime/app/ConsoleCapture.h"
#include "tests/support/OutputPipe.h"

namespace {

// A pipe standing in for one output: its write end is the descriptor caught.
using Output = velkarotest::OutputPipe;

void writeText(int fd, const std::string& text)
{
    ASSERT_EQ(write(fd, text.data(), text.size()), static_cast<ssize_t>(text.size()));
}

TEST(ConsoleCaptureTest, PassesEverythingOnAndHandsItToTheReceiver)
{
    Output out, err;
    QString received;
    {
        ConsoleCapture capture({out.fds[1], err.fds[1]});
        ASSERT_TRUE(capture.isCapturing());
        QObject::connect(&capture, &ConsoleCapture::textArrived, [&](const QString& text) { received += text; });
        writeText(out.fds[1], "engine line\n");
        writeText(err.fds[1], "\xC3");  // the first byte of "ü"
        writeText(err.fds[1], "\xBC error\n");
        QElapsedTimer timer;
        timer.start();
        while (received.size() < 20 && timer.elapsed() < 10000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    EXPECT_TRUE(received.contains("engine line\n"));
    EXPECT_TRUE(received.contains(QString::fromUtf8("ü error\n")));
    EXPECT_EQ(out.drain(), "engine line\n");
    EXPECT_EQ(err.drain(), "\xC3\xBC error\n");

    // The capture is gone: the outputs are the pipes again.
    writeText(out.fds[1], "after\n");
    EXPECT_EQ(out.drain(), "after\n");
}

TEST(ConsoleCaptureTest, AFullOutputAndABusyReceiverHoldNoWriter)
{
    Output out, err;
    // The original standard output is full from the start, and nobody
    // reads it.
    ASSERT_GT(fcntl(out.fds[1], F_SETPIPE_SZ, 4096), 0);
    const std::string filler(static_cast<size_t>(fcntl(out.fds[1], F_GETPIPE_SZ)), '.');
    writeText(out.fds[1], filler);
    QString received;
    const std::string lastLine = "line 99999 is the last\n";
    {
        ConsoleCapture capture({out.fds[1], err.fds[1]});
        ASSERT_TRUE(capture.isCapturing());
        QObject::connect(&capture, &ConsoleCapture::textArrived, [&](const QString& text) { received += text; });
        // Ten megabytes, many times what the pipes hold, while this thread
        // (the receiver's) runs no events.
        std::atomic<bool> written{false};
        std::thread writer([&]() {
            std::string line;
            for (int i = 0; i < 99999; ++i) {
                line = "line " + std::to_string(i) + " " + std::string(90, '-') + "\n";
                writeText(out.fds[1], line);
            }
            writeText(out.fds[1], lastLine);
            written = true;
        });
        QElapsedTimer timer;
        timer.start();
        while (!written && timer.elapsed() < 30000)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        if (!written) {
            writer.detach();
            FAIL() << "the writer was held";
        }
        writer.join();
        // The reader may still be behind the writer (a loaded machine): the
        // stop has it pass on all that was written, so that the receiver's
        // thread, once it runs, finds everything in one delivery.
        capture.stop();
        while (!received.endsWith(QString::fromStdString(lastLine)) && timer.elapsed() < 40000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    EXPECT_TRUE(received.endsWith(QString::fromStdString(lastLine)));
    EXPECT_LE(static_cast<size_t>(received.size()), ConsoleBacklog::kCapacity);
    EXPECT_GT(static_cast<size_t>(received.size()), ConsoleBacklog::kCapacity / 2);
    EXPECT_TRUE(received.startsWith("line ")) << received.left(100).toStdString();
    // It took nothing more.
    EXPECT_EQ(out.drain(), filler);
}

// The program's own standard output, caught as the runtime catches it: a
// line the windows' thread prints (printf, which the compiler makes a puts)
// and a log line of the tick's engine never mix, however they interleave.
TEST(ConsoleCaptureTest, LinesOfTwoThreadsArriveWhole)
{
    // Fewer than the console keeps while its thread is busy.
    constexpr int kLines = 1500;
    const QString printed = QStringLiteral("printed by the windows' thread");
    const QString logged = QStringLiteral("logged by the tick");
    QString received;
    {
        ConsoleCapture capture({STDOUT_FILENO, STDERR_FILENO});
        ASSERT_TRUE(capture.isCapturing());
        QObject::connect(&capture, &ConsoleCapture::textArrived, [&](const QString& text) { received += text; });
        std::thread tick([&]() {
            for (int i = 0; i < kLines; ++i)
                writeDebugLogLine("logged by the tick");
        });
        for (int i = 0; i < kLines; ++i)
            std::printf("printed by the windows' thread\n");
        tick.join();
        QElapsedTimer timer;
        timer.start();
        while (received.count('\n') < 2 * kLines && timer.elapsed() < 20000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    int printedLines = 0;
    int loggedLines = 0;
    for (const QString& line : received.split('\n', Qt::SkipEmptyParts)) {
        ASSERT_TRUE(line == printed || line == logged) << "a line mixed of two: " << line.toStdString();
        ++(line == printed ? printedLines : loggedLines);
    }
    EXPECT_EQ(printedLines, kLines);
    EXPECT_EQ(loggedLines, kLines);
}

}  // namespace
