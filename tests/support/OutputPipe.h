// A pipe standing in for an output of the program that nobody reads until
// the test drains it: its write end is the output (blocking, as a shell's
// outputs are), its read end is read without waiting.
#pragma once

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <string>

namespace velkarotest {

struct OutputPipe {
    // `size`: the bytes the pipe holds; 0 keeps the system's default.
    explicit OutputPipe(int size = 0)
    {
        EXPECT_EQ(pipe2(fds, O_CLOEXEC), 0);
        EXPECT_EQ(fcntl(fds[0], F_SETFL, O_NONBLOCK), 0);
        if (size > 0) {
            EXPECT_EQ(fcntl(fds[1], F_SETPIPE_SZ, size), size);
        }
    }
    ~OutputPipe()
    {
        for (const int descriptor : fds)
            if (descriptor >= 0)
                close(descriptor);
    }
    OutputPipe(const OutputPipe&) = delete;
    OutputPipe& operator=(const OutputPipe&) = delete;

    // Everything the pipe holds now.
    std::string drain()
    {
        std::string text;
        char buffer[4096];
        ssize_t count;
        while ((count = read(fds[0], buffer, sizeof buffer)) > 0)
            text.append(buffer, static_cast<size_t>(count));
        return text;
    }

    int fds[2] = {-1, -1};
};

}  // namespace velkarotest
