// The watch for a desktop taking the keyboard, when the display goes away
// (a logout): it reads nothing more and says that its connection broke, so
// that its reader stops listening to a descriptor that stays readable.
#include <gtest/gtest.h>
#include <poll.h>

#include <memory>
#include <optional>

#include "platform/os/X11KeyboardTakeover.h"
#include "tests/os/x11_private_server.h"
#include "tests/os/x11_test_client.h"

namespace {

TEST(X11KeyboardTakeoverTest, ADisplayThatGoesLeavesTheWatchLostAndQuiet) {
    std::optional<X11PrivateServer> server(std::in_place, std::vector<std::string>{});
    ASSERT_FALSE(server->name().empty()) << "Xvfb did not start";
    Window root = 0;
    {
        X11TestClient client(server->name().c_str());
        ASSERT_TRUE(client.ok());
        root = client.root();
    }
    auto watch = velkaro::os::X11KeyboardTakeover::open(root, server->name().c_str());
    ASSERT_NE(watch, nullptr);
    EXPECT_FALSE(watch->lost());

    server.reset();
    pollfd readable{watch->descriptor(), POLLIN, 0};
    ASSERT_EQ(poll(&readable, 1, 10000), 1);
    EXPECT_TRUE(watch->takenKeys().empty());
    EXPECT_TRUE(watch->lost());
    EXPECT_TRUE(watch->takenKeys().empty());

    // A lost connection is never closed (X11Connection.h): a program whose
    // display went ends soon after. The test process goes on, so it keeps
    // the watch until it ends instead of leaving the connection unreachable.
    [[maybe_unused]] static velkaro::os::X11KeyboardTakeover* keptUntilTheEnd = nullptr;
    keptUntilTheEnd = watch.release();
}

}  // namespace
