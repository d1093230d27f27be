// Extension look-ups once a connection broke during one: libXext's lists,
// shared by the whole process, may then hold freed memory, so no later
// look-up walks them. Each case runs in a child process, which keeps that
// state to itself.
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/os/X11Connection.h"
#include "platform/os/X11ExtensionLookup.h"
#include "platform/os/X11MouseAndKeyboard.h"

namespace velkaro::os {
namespace {

X11Connection* g_breaking = nullptr;
int g_calls = 0;

bool found(_XDisplay*) {
    ++g_calls;
    return true;
}

// The server goes while the extension is looked up.
bool breaksWhileLookingUp(_XDisplay*) {
    g_breaking->markLost();
    return true;
}

TEST(X11ExtensionLookupDeathTest, ALookUpThatABreakCutShortIsTheLastInTheProcess) {
    EXPECT_EXIT(
        {
            const auto breaking = X11Connection::open();
            const auto other = X11Connection::open();
            if (!breaking || !other || !lookUpExtension(*other, found) || g_calls != 1) std::_Exit(2);
            g_breaking = breaking.get();
            if (lookUpExtension(*breaking, breaksWhileLookingUp)) std::_Exit(3);
            // The other connection still works, but looks nothing up now; nor
            // does the output, which needs XTest.
            if (lookUpExtension(*other, found) || g_calls != 1) std::_Exit(4);
            if (X11MouseAndKeyboard::open()) std::_Exit(5);
            std::_Exit(0);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST(X11ExtensionLookupDeathTest, AConnectionLostBeforeItsLookUpLeavesTheOthersAlone) {
    EXPECT_EXIT(
        {
            const auto lost = X11Connection::open();
            const auto other = X11Connection::open();
            if (!lost || !other) std::_Exit(2);
            lost->markLost();
            if (lookUpExtension(*lost, found) || g_calls != 0) std::_Exit(3);
            if (!lookUpExtension(*other, found) || g_calls != 1) std::_Exit(4);
            if (!X11MouseAndKeyboard::open()) std::_Exit(5);
            std::_Exit(0);
        },
        ::testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace velkaro::os
