/*
 * Exercises the test doubles for the window system, key state, mouse settings and on-screen
 * keyboard launcher. Each fake keeps state that the test sets directly and reports it through the
 * same calls the real interfaces offer, and has switches that force a call to fail. The tests
 * check that what is set is what is read back, that the failure switches can be turned on and off,
 * and that failed or rejected calls leave the stored values as they were.
 */
#include <gtest/gtest.h>

#include "platform/os/FakeKeyState.h"
#include "platform/os/FakeMouseSettings.h"
#include "platform/os/FakeOnScreenKeyboardLauncher.h"
#include "platform/os/FakeWindowSystem.h"

namespace velkaro::os {
namespace {

// A new fake reports no foreground window (id 0) and no pending change; the rect set while no
// window is shown is the one reported for the window shown next.
TEST(FakeWindowSystem, DescribesTheWindowShown) {
    FakeWindowSystem windows;
    EXPECT_EQ(windows.foregroundWindow(), 0u);
    EXPECT_FALSE(windows.takeForegroundChanged());

    windows.setClientRect({10, 20, 800, 600});
    WindowId game = windows.showWindow("game.exe", "Level 1");
    ASSERT_NE(game, 0u);
    EXPECT_EQ(windows.foregroundWindow(), game);

    // Window, then process id, then executable name: the name is found only through the pid the
    // window reports.
    std::uint32_t pid = 0;
    ASSERT_TRUE(windows.windowProcessId(game, pid));
    std::string name;
    ASSERT_TRUE(windows.processExecutableName(pid, name));
    EXPECT_EQ(name, "game.exe");
    EXPECT_EQ(windows.windowTitle(game), "Level 1");
    WindowRect rect;
    ASSERT_TRUE(windows.clientRect(game, rect));
    EXPECT_EQ(rect.x, 10);
    EXPECT_EQ(rect.y, 20);
    EXPECT_EQ(rect.width, 800);
    EXPECT_EQ(rect.height, 600);
}

// Only a change of foreground window raises the flag; title and rect changes do not, and taking
// the flag clears it.
TEST(FakeWindowSystem, OnlyANewForegroundWindowRaisesTheFlag) {
    FakeWindowSystem windows;
    WindowId first = windows.showWindow("a.exe", "A");
    EXPECT_TRUE(windows.takeForegroundChanged());
    EXPECT_FALSE(windows.takeForegroundChanged()) << "taking the flag clears it";

    // setTitle and setClientRect take no window id and change the current foreground window, here
    // the first one.
    windows.setTitle("A, level 2");
    windows.setClientRect({0, 0, 640, 480});
    EXPECT_FALSE(windows.takeForegroundChanged());
    EXPECT_EQ(windows.windowTitle(first), "A, level 2");

    WindowId second = windows.showWindow("b.exe", "");
    EXPECT_NE(second, first);
    EXPECT_TRUE(windows.takeForegroundChanged());
    // The earlier window keeps its own description.
    EXPECT_EQ(windows.windowTitle(first), "A, level 2");
    EXPECT_EQ(windows.windowTitle(second), "");

    // Clearing the foreground back to id 0 also counts as a change.
    windows.clearForegroundWindow();
    EXPECT_TRUE(windows.takeForegroundChanged());
    EXPECT_EQ(windows.foregroundWindow(), 0u);
}

// Each lookup has its own failure switch, and turning it off restores normal answers; ids never
// shown fail, and an unknown window's title is the empty string.
TEST(FakeWindowSystem, LookUpsFailWhenToldOrForUnknownWindows) {
    FakeWindowSystem windows;
    WindowId window = windows.showWindow("game.exe", "T");
    std::uint32_t pid = 0;
    std::string name;

    windows.setProcessIdFails(true);
    EXPECT_FALSE(windows.windowProcessId(window, pid));
    windows.setProcessIdFails(false);
    ASSERT_TRUE(windows.windowProcessId(window, pid));

    windows.setExecutableNameFails(true);
    EXPECT_FALSE(windows.processExecutableName(pid, name));
    windows.setExecutableNameFails(false);
    EXPECT_TRUE(windows.processExecutableName(pid, name));

    WindowRect rect;
    EXPECT_FALSE(windows.windowProcessId(window + 100, pid));
    EXPECT_FALSE(windows.processExecutableName(12345678, name));
    EXPECT_FALSE(windows.clientRect(window + 100, rect));
    EXPECT_EQ(windows.windowTitle(window + 100), "");
}

// Codes outside the stored range, such as 300 and -1, are ignored when set and read as up;
// releaseAllKeys puts every key up.
TEST(FakeKeyState, KeysGoDownAndUpByVirtualKey) {
    FakeKeyState keys;
    keys.setKeyDown(0x20, true);
    keys.setKeyDown(0xA0, true);
    keys.setKeyDown(300, true);  // ignored
    EXPECT_TRUE(keys.isKeyDown(0x20));
    EXPECT_TRUE(keys.isKeyDown(0xA0));
    EXPECT_FALSE(keys.isKeyDown(0x41));
    EXPECT_FALSE(keys.isKeyDown(300));
    EXPECT_FALSE(keys.isKeyDown(-1));
    keys.setKeyDown(0x20, false);
    EXPECT_FALSE(keys.isKeyDown(0x20));
    keys.releaseAllKeys();
    EXPECT_FALSE(keys.isKeyDown(0xA0));
}

// Defaults are speed 10 and acceleration {6, 10, 1}; every get and set is recorded in order with
// its kind, value and result.
TEST(FakeMouseSettings, RecordsCallsAndRestoresWhatWasRead) {
    using Kind = FakeMouseSettings::CallKind;
    FakeMouseSettings settings;
    int speed = 0;
    MouseAcceleration acceleration;
    ASSERT_TRUE(settings.getMouseSpeed(speed));
    ASSERT_TRUE(settings.getMouseAcceleration(acceleration));
    EXPECT_EQ(speed, 10);
    EXPECT_EQ(acceleration, (MouseAcceleration{6, 10, 1}));

    ASSERT_TRUE(settings.setMouseSpeed(10));
    ASSERT_TRUE(settings.setMouseAcceleration({0, 0, 0}));
    EXPECT_EQ(settings.acceleration(), (MouseAcceleration{0, 0, 0}));
    ASSERT_TRUE(settings.setMouseSpeed(speed));
    ASSERT_TRUE(settings.setMouseAcceleration(acceleration));
    EXPECT_EQ(settings.acceleration(), (MouseAcceleration{6, 10, 1}));

    auto calls = settings.calls();
    // Two gets then two pairs of sets make six calls, so index 3 is the first
    // setMouseAcceleration, with zeros.
    ASSERT_EQ(calls.size(), 6u);
    EXPECT_EQ(calls[0].kind, Kind::getSpeed);
    EXPECT_EQ(calls[3].kind, Kind::setAcceleration);
    EXPECT_EQ(calls[3].acceleration, (MouseAcceleration{0, 0, 0}));
    EXPECT_TRUE(calls[3].succeeded);
}

TEST(FakeMouseSettings, FailedAndInvalidCallsChangeNothing) {
    using Kind = FakeMouseSettings::CallKind;
    FakeMouseSettings settings;
    // setValues seeds state without a call, so the later checks can tell that nothing was changed.
    settings.setValues(7, {1, 2, 2});
    struct Case {
        Kind failing;
        bool (*call)(FakeMouseSettings&);
    };
    const Case cases[] = {
        {Kind::getSpeed, [](FakeMouseSettings& s) { int v = -5; return s.getMouseSpeed(v); }},
        {Kind::setSpeed, [](FakeMouseSettings& s) { return s.setMouseSpeed(12); }},
        {Kind::getAcceleration,
         [](FakeMouseSettings& s) { MouseAcceleration a; return s.getMouseAcceleration(a); }},
        {Kind::setAcceleration,
         [](FakeMouseSettings& s) { return s.setMouseAcceleration({0, 0, 0}); }},
    };
    for (const Case& c : cases) {
        // The switch is turned off after each case, so exactly one kind of call fails at a time.
        settings.setFails(c.failing, true);
        EXPECT_FALSE(c.call(settings));
        settings.setFails(c.failing, false);
    }
    // Out-of-range speeds 0 and 21, a third acceleration value of 3 and a negative first value are
    // rejected, like forced failures.
    EXPECT_FALSE(settings.setMouseSpeed(0));
    EXPECT_FALSE(settings.setMouseSpeed(21));
    EXPECT_FALSE(settings.setMouseAcceleration({0, 0, 3}));
    EXPECT_FALSE(settings.setMouseAcceleration({-1, 0, 0}));
    EXPECT_EQ(settings.speed(), 7);
    EXPECT_EQ(settings.acceleration(), (MouseAcceleration{1, 2, 2}));
    // Forced failures and rejected values are recorded as calls too, all marked as not succeeded.
    for (const auto& call : settings.calls()) {
        EXPECT_FALSE(call.succeeded);
    }
}

TEST(FakeOnScreenKeyboardLauncher, CountsStartsAndAnswersAsTold) {
    FakeOnScreenKeyboardLauncher launcher;
    EXPECT_TRUE(launcher.launch());
    launcher.setSucceeds(false);
    EXPECT_FALSE(launcher.launch());
    // Failed launches are counted as well, so one success and one failure give 2.
    EXPECT_EQ(launcher.launchCount(), 2);
}

}  // namespace
}  // namespace velkaro::os
