#include <gtest/gtest.h>

#include "platform/os/FakeKeyState.h"
#include "platform/os/FakeMouseSettings.h"
#include "platform/os/FakeOnScreenKeyboardLauncher.h"
#include "platform/os/FakeWindowSystem.h"

namespace velkaro::os {
namespace {

TEST(ServiceRegistry, NullBackendsServeUntilOneIsInstalled) {
    EXPECT_EQ(windowSystem().foregroundWindow(), 0u);
    EXPECT_FALSE(windowSystem().takeForegroundChanged());
    EXPECT_FALSE(keyState().isKeyDown(0x20));
    int speed = 0;
    EXPECT_FALSE(mouseSettings().getMouseSpeed(speed));
    EXPECT_FALSE(onScreenKeyboardLauncher().launch());

    FakeWindowSystem windows;
    FakeKeyState keys;
    FakeMouseSettings settings;
    FakeOnScreenKeyboardLauncher launcher;
    setWindowSystem(&windows);
    setKeyState(&keys);
    setMouseSettings(&settings);
    setOnScreenKeyboardLauncher(&launcher);

    WindowId window = windows.showWindow("game.exe", "");
    keys.setKeyDown(0x20, true);
    EXPECT_EQ(windowSystem().foregroundWindow(), window);
    EXPECT_TRUE(keyState().isKeyDown(0x20));
    EXPECT_TRUE(mouseSettings().getMouseSpeed(speed));
    EXPECT_TRUE(onScreenKeyboardLauncher().launch());
    EXPECT_EQ(launcher.launchCount(), 1);

    setWindowSystem(nullptr);
    setKeyState(nullptr);
    setMouseSettings(nullptr);
    setOnScreenKeyboardLauncher(nullptr);
    EXPECT_EQ(windowSystem().foregroundWindow(), 0u);
    EXPECT_FALSE(keyState().isKeyDown(0x20));
}

}  // namespace
}  // namespace velkaro::os
