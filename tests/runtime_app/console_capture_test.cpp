// The console's capture: what is written to the caught outputs reaches the
// receiver and still the original outputs, multi-byte characters split
// between writes included; afterwards the outputs are as they were.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QElapsedTimer>

#include "runtime/app/ConsoleCapture.h"

namespace {

// A pipe standing in for one output: its write end is the descriptor caught.
struct Output {
    Output()
    {
        EXPECT_EQ(pipe2(fds, O_CLOEXEC | O_NONBLOCK), 0);
    }
    ~Output()
    {
        close(fds[0]);
        close(fds[1]);
    }
    std::string drain()
    {
        std::string text;
        char buffer[256];
        ssize_t count;
        while ((count = read(fds[0], buffer, sizeof buffer)) > 0)
            text.append(buffer, static_cast<size_t>(count));
        return text;
    }
    int fds[2] = {-1, -1};
};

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

}  // namespace
