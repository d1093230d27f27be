#include <gtest/gtest.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "platform/os/X11RequestLinger.h"

namespace velkaro::os {
namespace {

using namespace std::chrono_literals;

// The end of a socket pair whose other end the program wrote into: what a
// server sees of a client.
bool hungUp(int server, int timeoutMs) {
    pollfd watched = {server, POLLIN, 0};
    if (poll(&watched, 1, timeoutMs) <= 0) {
        return false;
    }
    char byte = 0;
    return (watched.revents & POLLHUP) != 0 || recv(server, &byte, 1, MSG_PEEK | MSG_DONTWAIT) == 0;
}

// A noted socket outlives the program's end until the server has read what
// was written into it; one forgotten (closed in order) does not.
TEST(X11RequestLinger, KeepsANotedSocketOpenUntilTheServerHasReadIt) {
    for (const bool noted : {true, false}) {
        SCOPED_TRACE(noted ? "noted" : "forgotten");
        int pair[2] = {-1, -1};
        ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, pair), 0);
        const int client = pair[0];
        const int server = pair[1];
        ASSERT_EQ(write(client, "let go", 6), 6);
        X11RequestLinger::keep(client);
        if (!noted) {
            X11RequestLinger::forget(client);
        }
        X11RequestLinger::holdUntilRead();
        close(client);  // the program ends

        if (noted) {
            // A server that does not read yet sees no hang-up.
            std::this_thread::sleep_for(300ms);
            EXPECT_FALSE(hungUp(server, 0));
            char read[6] = {};
            ASSERT_EQ(recv(server, read, sizeof read, MSG_DONTWAIT), 6);
            X11RequestLinger::forget(client);
        }
        EXPECT_TRUE(hungUp(server, 10000));
        close(server);
    }
}

}  // namespace
}  // namespace velkaro::os
