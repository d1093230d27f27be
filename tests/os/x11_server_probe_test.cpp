// The check that tells, inside a signal handler, whether a local X server
// has gone: against a stand-in server on a display's abstract socket, which
// ends as an X server does (it hangs up on its clients first and stops
// listening last).
#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstddef>
#include <cstring>
#include <string>

#include "platform/os/X11ServerProbe.h"

namespace x11_server_probe_test {

// A listening socket on the abstract address of a display no server uses.
class StandInServer {
public:
    StandInServer() {
        for (int number = 990; number < 1000 && listener_ < 0; ++number) {
            const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
            const sockaddr_un address = addressOf(number);
            if (bind(fd, reinterpret_cast<const sockaddr*>(&address), length_) == 0 && listen(fd, 4) == 0) {
                listener_ = fd;
                display_ = ":" + std::to_string(number);
            } else {
                close(fd);
            }
        }
    }
    ~StandInServer() {
        for (int fd : {client_, accepted_, listener_})
            if (fd >= 0) close(fd);
    }

    const std::string& display() const { return display_; }
    // A client of this process connects, and the server takes it.
    bool connectClient() {
        client_ = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        const sockaddr_un address = addressOf(std::stoi(display_.substr(1)));
        if (connect(client_, reinterpret_cast<const sockaddr*>(&address), length_) != 0) return false;
        accepted_ = accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
        return accepted_ >= 0;
    }
    void hangUpOnClients() { closeAndForget(accepted_); }
    void stopListening() { closeAndForget(listener_); }

private:
    sockaddr_un addressOf(int number) {
        sockaddr_un address = {};
        address.sun_family = AF_UNIX;
        const std::string path = "/tmp/.X11-unix/X" + std::to_string(number);
        std::memcpy(address.sun_path + 1, path.data(), path.size());
        length_ = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + path.size());
        return address;
    }
    static void closeAndForget(int& fd) {
        close(fd);
        fd = -1;
    }

    int listener_ = -1;
    int accepted_ = -1;
    int client_ = -1;
    socklen_t length_ = 0;
    std::string display_;
};

TEST(X11ServerProbeTest, SeesAServerGoEvenWhileItStillListens) {
    StandInServer server;
    ASSERT_FALSE(server.display().empty());
    const velkaro::os::X11ServerProbe probe(server.display() + ".0");
    ASSERT_TRUE(probe.canAsk());
    // The client first: the server takes the first connection waiting.
    ASSERT_TRUE(server.connectClient());
    EXPECT_FALSE(probe.hungUpOnThisProcess());
    EXPECT_TRUE(probe.answers());

    server.hangUpOnClients();
    EXPECT_TRUE(probe.hungUpOnThisProcess());
    EXPECT_TRUE(probe.answers());

    server.stopListening();
    EXPECT_FALSE(probe.answers());
}

TEST(X11ServerProbeTest, AsksOnlyLocalDisplays) {
    EXPECT_TRUE(velkaro::os::X11ServerProbe(":0").canAsk());
    EXPECT_TRUE(velkaro::os::X11ServerProbe("unix:12.1").canAsk());
    EXPECT_FALSE(velkaro::os::X11ServerProbe("otherhost:0").canAsk());
    EXPECT_FALSE(velkaro::os::X11ServerProbe("").canAsk());
    EXPECT_FALSE(velkaro::os::X11ServerProbe(":x").canAsk());
}

}  // namespace x11_server_probe_test
