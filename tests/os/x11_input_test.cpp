#include <X11/XF86keysym.h>
#include <X11/Xatom.h>
#include <X11/keysym.h>
#include <gtest/gtest.h>
#include <linux/input-event-codes.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <functional>
#include <future>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/os/X11KeyState.h"
#include "platform/os/X11MouseAndKeyboard.h"
#include "platform/os/X11MouseSettings.h"
#include "x11_test_client.h"

namespace velkaro::os {
namespace {

constexpr int kScreenWidth = 1920;  // the test server's screen
constexpr int kScreenHeight = 1080;

// A full-screen window with the keyboard focus receives what XTest sends.
class X11InputTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(client_.ok()) << "no X display";
        window_ = client_.createWindow(0, 0, kScreenWidth, kScreenHeight);
        XSetInputFocus(client_.display(), window_, RevertToPointerRoot, CurrentTime);
        // No pointer acceleration, so relative steps land exactly.
        XGetPointerControl(client_.display(), &savedControl_[0], &savedControl_[1],
                           &savedControl_[2]);
        XChangePointerControl(client_.display(), True, True, 1, 1, 0);
        client_.sync();
        output_ = X11MouseAndKeyboard::open();
        ASSERT_TRUE(output_);
    }

    void TearDown() override {
        if (client_.ok()) {
            XChangePointerControl(client_.display(), True, True, savedControl_[0],
                                  savedControl_[1], savedControl_[2]);
            client_.sync();
        }
    }

    // The next key or button event of the window, as (type, detail).
    std::pair<int, unsigned> nextInput() {
        XEvent event;
        bool got = client_.waitForEvent(
            [](const XEvent& e) {
                return e.type == KeyPress || e.type == KeyRelease || e.type == ButtonPress ||
                       e.type == ButtonRelease;
            },
            event);
        if (!got) {
            return {0, 0};
        }
        if (event.type == KeyPress || event.type == KeyRelease) {
            return {event.type, event.xkey.keycode};
        }
        return {event.type, event.xbutton.button};
    }

    // Waits for the pointer motion that ends at (x, y).
    bool motionTo(int x, int y) {
        XEvent event;
        return client_.waitForEvent(
            [x, y](const XEvent& e) {
                return e.type == MotionNotify && e.xmotion.x_root == x && e.xmotion.y_root == y;
            },
            event);
    }

    std::pair<int, int> pointer() {
        Window root = None;
        Window child = None;
        int x = 0, y = 0, wx = 0, wy = 0;
        unsigned mask = 0;
        XQueryPointer(client_.display(), client_.root(), &root, &child, &x, &y, &wx, &wy, &mask);
        return {x, y};
    }

    X11TestClient client_;
    Window window_ = None;
    int savedControl_[3] = {2, 1, 4};
    std::unique_ptr<X11MouseAndKeyboard> output_;
};

TEST_F(X11InputTest, KeysByScanCodeArriveAsTheirKeycodes) {
    struct Case {
        int scanCode;
        unsigned keycode;
    };
    const Case cases[] = {
        {0x1E, KEY_A + 8},         {0x39, KEY_SPACE + 8},  {0xE01D, KEY_RIGHTCTRL + 8},
        {0x9D, KEY_RIGHTCTRL + 8}, {0xC8, KEY_UP + 8},     {0x9C, KEY_KPENTER + 8},
        {0xDB, KEY_LEFTMETA + 8},  {0xE030, KEY_VOLUMEUP + 8},
    };
    for (const Case& c : cases) {
        output_->sendKeyState(c.scanCode, 1, 0);
        output_->flush();
        EXPECT_EQ(nextInput(), std::make_pair(KeyPress, c.keycode)) << c.scanCode;
        output_->sendKeyState(c.scanCode, 0, 1);
        output_->flush();
        EXPECT_EQ(nextInput(), std::make_pair(KeyRelease, c.keycode)) << c.scanCode;
    }
    // A press and release in one call, then an unknown code that sends nothing.
    output_->sendKeyState(0x1E, 1, 1);
    output_->sendKeyState(0x55, 1, 1);
    output_->sendKeyState(0x30, 1, 1);
    output_->flush();
    EXPECT_EQ(nextInput(), std::make_pair(KeyPress, unsigned{KEY_A + 8}));
    EXPECT_EQ(nextInput(), std::make_pair(KeyRelease, unsigned{KEY_A + 8}));
    EXPECT_EQ(nextInput(), std::make_pair(KeyPress, unsigned{KEY_B + 8}));
    EXPECT_EQ(nextInput(), std::make_pair(KeyRelease, unsigned{KEY_B + 8}));
}

TEST_F(X11InputTest, KeysByVirtualKeyGoThroughTheirKeysyms) {
    struct Case {
        int virtualKey;
        KeySym keysym;
    };
    const Case cases[] = {{0x41, XK_a}, {0xA3, XK_Control_R}, {0x0D, XK_Return}, {0x70, XK_F1}};
    for (const Case& c : cases) {
        unsigned keycode = XKeysymToKeycode(client_.display(), c.keysym);
        ASSERT_NE(keycode, 0u);
        output_->sendVirtualKeyState(c.virtualKey, 1, 1);
        output_->flush();
        EXPECT_EQ(nextInput(), std::make_pair(KeyPress, keycode)) << c.virtualKey;
        EXPECT_EQ(nextInput(), std::make_pair(KeyRelease, keycode)) << c.virtualKey;
    }
}

// A media key held while another client maps its keycode to nothing, as
// xmodmap -e "keycode 123 = NoSymbol" does: its release still goes to the
// keycode it went down on, at once (its keysym is on no key now).
TEST_F(X11InputTest, AVirtualKeyGoesUpOnItsKeycodeAfterTheMappingChanged) {
    constexpr int kVolumeUp = 0xAF;
    Display* display = client_.display();
    const unsigned keycode = XKeysymToKeycode(display, XF86XK_AudioRaiseVolume);
    ASSERT_NE(keycode, 0u);
    int perKeycode = 0;
    KeySym* mapped = XGetKeyboardMapping(display, static_cast<KeyCode>(keycode), 1, &perKeycode);
    ASSERT_NE(mapped, nullptr);
    std::vector<KeySym> before(mapped, mapped + perKeycode);
    XFree(mapped);

    output_->sendVirtualKeyState(kVolumeUp, 1, 0);
    output_->flush();
    EXPECT_EQ(nextInput(), std::make_pair(KeyPress, keycode));
    KeySym nothing = NoSymbol;
    XChangeKeyboardMapping(display, static_cast<int>(keycode), 1, &nothing, 1);
    client_.sync();  // the output has the change waiting when it reads next
    output_->sendVirtualKeyState(kVolumeUp, 0, 1);
    output_->flush();
    EXPECT_EQ(nextInput(), std::make_pair(KeyRelease, keycode));
    char keys[32] = {};
    XQueryKeymap(display, keys);
    EXPECT_EQ(keys[keycode / 8] & (1 << (keycode % 8)), 0);

    XChangeKeyboardMapping(display, static_cast<int>(keycode), perKeycode, before.data(), 1);
    client_.sync();
}

TEST_F(X11InputTest, ButtonsAndWheelNotches) {
    struct Case {
        int button;
        unsigned xButton;
    };
    const Case cases[] = {{1, 1}, {2, 3}, {3, 2}, {4, 8}, {5, 9}};
    for (const Case& c : cases) {
        output_->sendMouseClick(c.button, 0);
        output_->flush();
        EXPECT_EQ(nextInput(), std::make_pair(ButtonPress, c.xButton)) << c.button;
        output_->sendMouseClick(0, c.button);
        output_->flush();
        EXPECT_EQ(nextInput(), std::make_pair(ButtonRelease, c.xButton)) << c.button;
    }
    output_->sendMouseClick(0, 0);  // nothing
    output_->sendMouseWheelMove(2);
    output_->sendMouseWheelMove(-1);
    output_->flush();
    const std::pair<int, unsigned> expected[] = {
        {ButtonPress, 4u}, {ButtonRelease, 4u}, {ButtonPress, 4u},
        {ButtonRelease, 4u}, {ButtonPress, 5u}, {ButtonRelease, 5u}};
    for (const auto& event : expected) {
        EXPECT_EQ(nextInput(), event);
    }
}

TEST_F(X11InputTest, AbsoluteMovesMeasureYFromTheBottom) {
    struct Case {
        float x, y;
        int px, py;
    };
    const Case cases[] = {
        {0.25f, 0.75f, 480, 270}, {0.0f, 1.0f, 0, 0}, {1.0f, 0.0f, 1919, 1079},
        {0.5f, 0.5f, 960, 540},   {2.0f, -1.0f, 1919, 1079},  // clamped to the screen
    };
    for (const Case& c : cases) {
        output_->sendAbsoluteMouseMove(c.x, c.y);
        output_->flush();
        EXPECT_TRUE(motionTo(c.px, c.py)) << c.x << "," << c.y;
        EXPECT_EQ(pointer(), std::make_pair(c.px, c.py));
        int x = -1, y = -1;
        output_->getMousePos(&x, &y);
        EXPECT_EQ(std::make_pair(x, y), std::make_pair(c.px, c.py));
    }
    // A saved position given back as fractions lands on the same pixel.
    output_->sendAbsoluteMouseMove(0.123f, 0.456f);
    output_->flush();
    int savedX = 0, savedY = 0, width = 0, height = 0;
    ASSERT_TRUE(eventually([&] {
        output_->getMousePos(&savedX, &savedY);
        return std::make_pair(savedX, savedY) == pointer();
    }));
    output_->getPrimaryScreenResolution(&width, &height);
    output_->sendAbsoluteMouseMove(0.9f, 0.9f);
    output_->sendAbsoluteMouseMove(static_cast<float>(savedX) / width,
                                   1.0f - static_cast<float>(savedY) / height);
    output_->flush();
    EXPECT_TRUE(motionTo(savedX, savedY));
}

TEST_F(X11InputTest, RelativeMovesPointUpAndTruncateTheFractionsTheCallerCarries) {
    output_->sendAbsoluteMouseMove(0.5f, 0.5f);
    output_->flush();
    ASSERT_TRUE(motionTo(960, 540));
    struct Step {
        float dx, dy;
        int x, y;  // where the pointer is afterwards
    };
    const Step steps[] = {
        {10.0f, 5.0f, 970, 535},   // positive dy is up
        // The engine adds its remainders back: 0.4 a frame arrives as 0.4,
        // 0.8, 1.2, which is one pixel in all.
        {0.4f, 0.0f, 970, 535},
        {0.8f, 0.0f, 970, 535},
        {1.2f, 0.0f, 971, 535},
        {-1.2f, -2.7f, 970, 537},  // toward zero: -1 and 2 down
        {0.0f, -0.9f, 970, 537},
    };
    for (const Step& s : steps) {
        output_->sendRelativeMouseMove(s.dx, s.dy);
        output_->flush();
        client_.sync();
        EXPECT_TRUE(eventually([&] { return pointer() == std::make_pair(s.x, s.y); }))
            << s.dx << "," << s.dy << " gave " << pointer().first << "," << pointer().second;
    }
    int x = 0, y = 0;
    EXPECT_TRUE(eventually([&] {
        output_->getMousePos(&x, &y);
        return x == 970 && y == 537;
    }));
}

TEST_F(X11InputTest, CursorPositionFollowsMovesMadeByOthers) {
    int x = 0, y = 0;
    output_->getMousePos(&x, &y);
    XWarpPointer(client_.display(), None, client_.root(), 0, 0, 0, 0, 123, 456);
    client_.sync();
    EXPECT_TRUE(eventually([&] {
        output_->getMousePos(&x, &y);
        return x == 123 && y == 456;
    }));
    int width = 0, height = 0;
    output_->getPrimaryScreenResolution(&width, &height);
    EXPECT_EQ(width, kScreenWidth);
    EXPECT_EQ(height, kScreenHeight);
}

// A tick's events wait in the buffer until the host flushes once, then reach
// the window in the order they were sent.
TEST_F(X11InputTest, EventsWaitForTheFlushAndArriveInOrder) {
    output_->sendKeyState(0x1E, 1, 0);             // a down
    output_->sendMouseClick(1, 0);                 // left down
    output_->sendVirtualKeyState(0x42, 1, 1);      // b down and up
    output_->sendAbsoluteMouseMove(0.25f, 0.75f);  // to 480, 270
    output_->sendRelativeMouseMove(10.0f, 0.0f);   // to 490, 270
    output_->sendMouseWheelMove(-1);
    output_->sendMouseClick(0, 1);                 // left up
    output_->sendKeyState(0x1E, 0, 1);             // a up

    // Seen by the watching client after a round trip of its own: nothing.
    auto isInput = [](const XEvent& e) {
        return e.type == KeyPress || e.type == KeyRelease || e.type == ButtonPress ||
               e.type == ButtonRelease || e.type == MotionNotify;
    };
    client_.sync();
    XEvent event;
    EXPECT_FALSE(client_.waitForEvent(isInput, event, std::chrono::milliseconds(0)));

    output_->flush();
    const unsigned b = XKeysymToKeycode(client_.display(), XK_b);
    const std::pair<int, unsigned> expected[] = {
        {KeyPress, KEY_A + 8u}, {ButtonPress, 1u},      {KeyPress, b},          {KeyRelease, b},
        {MotionNotify, 480u},   {MotionNotify, 490u},   {ButtonPress, 5u},      {ButtonRelease, 5u},
        {ButtonRelease, 1u},    {KeyRelease, KEY_A + 8u},
    };
    for (const auto& wanted : expected) {
        ASSERT_TRUE(client_.waitForEvent(isInput, event));
        const unsigned detail = event.type == MotionNotify ? static_cast<unsigned>(event.xmotion.x_root)
                                : event.type == KeyPress || event.type == KeyRelease ? event.xkey.keycode
                                                                                       : event.xbutton.button;
        EXPECT_EQ(std::make_pair(event.type, detail), wanted);
    }
}

// The close lets go of what is still held, whichever way it went down, and
// of nothing that went up again; it needs no flush of its own, and after it
// nothing more is sent.
TEST_F(X11InputTest, TheCloseLetsGoOfWhatIsHeldAndThenSendsNothing) {
    const unsigned returnKey = XKeysymToKeycode(client_.display(), XK_Return);
    output_->sendKeyState(0x1E, 1, 0);
    output_->sendKeyState(0x30, 1, 0);
    output_->sendKeyState(0x30, 0, 1);
    output_->sendVirtualKeyState(0x0D, 1, 0);
    output_->sendMouseClick(2, 0);
    output_->sendMouseClick(1, 1);
    output_->sendMouseWheelMove(1);
    output_->flush();
    for (int event = 0; event < 9; ++event) {
        ASSERT_NE(nextInput().first, 0) << event;
    }

    output_->letGoForClose();
    std::set<std::pair<int, unsigned>> released;
    for (int event = 0; event < 3; ++event) {
        released.insert(nextInput());
    }
    EXPECT_EQ(released, (std::set<std::pair<int, unsigned>>{
                            {KeyRelease, unsigned{KEY_A + 8}}, {KeyRelease, returnKey}, {ButtonRelease, 3u}}));

    output_->sendKeyState(0x1E, 1, 0);
    output_->sendMouseClick(1, 0);
    output_->sendRelativeMouseMove(5.0f, 5.0f);
    output_->flush();
    output_->letGoForClose();
    XEvent event;
    EXPECT_FALSE(client_.waitForEvent(
        [](const XEvent& e) { return e.type == KeyPress || e.type == ButtonPress || e.type == MotionNotify; },
        event, std::chrono::milliseconds(300)));
}

// A server that does not read (held here by another client's grab) never
// makes the output wait: once the socket fills, moves are dropped and key and
// button changes recorded; when the server reads again, they go out in order
// (taps included), or after too many, as the state they left; and the close's
// let-go still goes out.
TEST_F(X11InputTest, AServerThatDoesNotReadNeverHoldsTheOutput) {
    // 10 taps and the rest fit the record of changes; 40 do not.
    for (const int taps : {10, 40}) {
        SCOPED_TRACE(std::to_string(taps) + " taps of B while the server does not read");
        output_ = X11MouseAndKeyboard::open();
        XGrabServer(client_.display());
        client_.sync();
        auto sending = std::async(std::launch::async, [this, taps] {
            // Far more writes than the socket takes.
            for (int tick = 0; tick < 2000; ++tick) {
                output_->sendRelativeMouseMove(1.0f, 1.0f);
                output_->flush();
            }
            for (int tap = 0; tap < taps; ++tap) {
                output_->sendKeyState(0x30, 1, 1);
            }
            output_->sendKeyState(0x1E, 1, 0);
            output_->sendMouseClick(2, 0);
            output_->flush();
        });
        const bool sent = sending.wait_for(std::chrono::seconds(10)) == std::future_status::ready;
        XUngrabServer(client_.display());
        client_.sync();
        ASSERT_TRUE(sent) << "the output waited for the server";
        sending.get();

        std::multiset<std::pair<int, unsigned>> caughtUp;
        EXPECT_TRUE(eventually(
            [&] {
                output_->flush();
                XEvent event;
                if (client_.waitForEvent(
                        [](const XEvent& e) { return e.type == KeyPress || e.type == ButtonPress; }, event,
                        std::chrono::milliseconds(20))) {
                    caughtUp.insert(event.type == KeyPress ? std::make_pair(KeyPress, event.xkey.keycode)
                                                           : std::make_pair(ButtonPress, event.xbutton.button));
                }
                return caughtUp.count({KeyPress, unsigned{KEY_A + 8}}) == 1 && caughtUp.count({ButtonPress, 3u}) == 1;
            },
            std::chrono::seconds(10)));
        // In order, every tap comes; beyond the record, none does.
        EXPECT_EQ(caughtUp.count({KeyPress, unsigned{KEY_B + 8}}), taps == 10 ? 10u : 0u);

        output_->letGoForClose();
        std::set<std::pair<int, unsigned>> released;
        for (int event = 0; event < 2; ++event) {
            released.insert(nextInput());
        }
        EXPECT_EQ(released,
                  (std::set<std::pair<int, unsigned>>{{KeyRelease, unsigned{KEY_A + 8}}, {ButtonRelease, 3u}}));
    }
}

TEST_F(X11InputTest, KeyStateShowsKeysHeldThroughXTest) {
    auto keys = X11KeyState::open();
    ASSERT_TRUE(keys);
    EXPECT_FALSE(keys->isKeyDown(0x41));
    struct Case {
        int scanCode;
        std::vector<int> down;  // virtual keys that must read as down
        std::vector<int> up;    // and some that must not
    };
    const Case cases[] = {
        {0x1E, {0x41}, {0x42, 0x10}},
        {0xE01D, {0xA3, 0x11}, {0xA2}},   // right ctrl: also "either ctrl"
        {0x2A, {0xA0, 0x10}, {0xA1}},     // left shift
        {0x9C, {0x0D, 0x6C}, {}},         // keypad enter: enter and num_enter
    };
    for (const Case& c : cases) {
        output_->sendKeyState(c.scanCode, 1, 0);
        output_->flush();
        for (int vk : c.down) {
            EXPECT_TRUE(eventually([&] { return keys->isKeyDown(vk); })) << c.scanCode << " " << vk;
        }
        for (int vk : c.up) {
            EXPECT_FALSE(keys->isKeyDown(vk)) << c.scanCode << " " << vk;
        }
        output_->sendKeyState(c.scanCode, 0, 1);
        output_->flush();
        for (int vk : c.down) {
            EXPECT_TRUE(eventually([&] { return !keys->isKeyDown(vk); })) << c.scanCode << " " << vk;
        }
    }
    EXPECT_FALSE(keys->isKeyDown(-1));
    EXPECT_FALSE(keys->isKeyDown(0x01));
}

class X11MouseSettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(client_.ok()) << "no X display";
        XGetPointerControl(client_.display(), &saved_[0], &saved_[1], &saved_[2]);
        settings_ = X11MouseSettings::open();
        ASSERT_TRUE(settings_);
    }
    void TearDown() override {
        if (client_.ok()) {
            setServerControl(saved_[0], saved_[1], saved_[2]);
        }
    }
    void setServerControl(int numerator, int denominator, int threshold) {
        XChangePointerControl(client_.display(), True, True, numerator, denominator, threshold);
        client_.sync();
    }
    std::array<int, 3> serverControl() {
        std::array<int, 3> control{};
        XGetPointerControl(client_.display(), &control[0], &control[1], &control[2]);
        return control;
    }
    // What a game with a mouse pointer does at its start: it reads the
    // user's values, then sets unscaled, no acceleration.
    void startAGame(int& speed, MouseAcceleration& acceleration) {
        ASSERT_TRUE(settings_->getMouseSpeed(speed));
        ASSERT_TRUE(settings_->getMouseAcceleration(acceleration));
        ASSERT_TRUE(settings_->setMouseSpeed(10));
        ASSERT_TRUE(settings_->setMouseAcceleration({0, 0, 0}));
    }

    X11TestClient client_;
    int saved_[3] = {2, 1, 4};
    std::unique_ptr<X11MouseSettings> settings_;
};

TEST_F(X11MouseSettingsTest, WhatWasSetReadsBackAndWhatWasReadIsRestoredExactly) {
    setServerControl(5, 3, 7);  // not expressible in the settings' terms
    int speed = 0;
    MouseAcceleration acceleration;
    ASSERT_NO_FATAL_FAILURE(startAGame(speed, acceleration));
    EXPECT_EQ(serverControl(), (std::array<int, 3>{1, 1, 0}));

    struct Case {
        int speed;
        MouseAcceleration acceleration;
    };
    const Case cases[] = {{10, {0, 0, 0}}, {20, {0, 0, 0}}, {3, {6, 10, 1}}, {14, {2, 9, 2}}};
    for (const Case& c : cases) {
        ASSERT_TRUE(settings_->setMouseSpeed(c.speed));
        ASSERT_TRUE(settings_->setMouseAcceleration(c.acceleration));
        int readSpeed = 0;
        MouseAcceleration readAcceleration;
        ASSERT_TRUE(settings_->getMouseSpeed(readSpeed));
        ASSERT_TRUE(settings_->getMouseAcceleration(readAcceleration));
        EXPECT_EQ(readSpeed, c.speed);
        EXPECT_EQ(readAcceleration, c.acceleration);
    }

    // Restoring in either order gives back the server's own values.
    ASSERT_TRUE(settings_->setMouseSpeed(speed));
    ASSERT_TRUE(settings_->setMouseAcceleration(acceleration));
    EXPECT_EQ(serverControl(), (std::array<int, 3>{5, 3, 7}));
    ASSERT_TRUE(settings_->setMouseAcceleration({0, 0, 0}));
    ASSERT_TRUE(settings_->setMouseSpeed(10));
    ASSERT_TRUE(settings_->setMouseAcceleration(acceleration));
    ASSERT_TRUE(settings_->setMouseSpeed(speed));
    EXPECT_EQ(serverControl(), (std::array<int, 3>{5, 3, 7}));
}

// The close puts back the control the server had before the backend's
// first change, unless the backend has undone its change itself; after it
// nothing changes the control and the getters answer without the server.
TEST_F(X11MouseSettingsTest, TheClosePutsBackTheControlFromBeforeTheFirstChange) {
    for (const bool undoneFirst : {false, true}) {
        SCOPED_TRACE(undoneFirst ? "change undone, then the user's own" : "changed twice");
        settings_ = X11MouseSettings::open();
        setServerControl(5, 3, 7);
        int speed = 0;
        MouseAcceleration acceleration;
        ASSERT_NO_FATAL_FAILURE(startAGame(speed, acceleration));
        ASSERT_TRUE(settings_->setMouseSpeed(14));
        std::array<int, 3> expected{5, 3, 7};
        if (undoneFirst) {
            ASSERT_TRUE(settings_->setMouseSpeed(speed));
            ASSERT_TRUE(settings_->setMouseAcceleration(acceleration));
            // The user's own change after the game's is left alone.
            setServerControl(4, 1, 2);
            expected = {4, 1, 2};
        }

        settings_->restoreForClose();
        EXPECT_TRUE(eventually([&] { return serverControl() == expected; }));
        EXPECT_TRUE(settings_->setMouseAcceleration({6, 10, 1}));
        EXPECT_TRUE(settings_->setMouseSpeed(3));
        int speedNow = 0;
        EXPECT_TRUE(settings_->getMouseSpeed(speedNow));
        EXPECT_EQ(speedNow, 3);
        settings_.reset();  // closing the connection waits for everything it sent
        EXPECT_EQ(serverControl(), expected);
    }
}

// A stop puts back the control from before the first change, as the close
// does, but keeps the callers' own: a change made while stopped reaches the
// server only when the process runs again, which puts back the control of
// the callers' last change, or nothing when that was the user's own again.
// After the close the run after a stop changes nothing.
TEST_F(X11MouseSettingsTest, AStopPutsBackTheUsersControlAndTheRunAfterItTheCallers) {
    setServerControl(5, 3, 7);
    int speed = 0;
    MouseAcceleration acceleration;
    ASSERT_NO_FATAL_FAILURE(startAGame(speed, acceleration));
    const std::array<int, 3> user{5, 3, 7};
    const PointerControl game = pointerControlForSettings(MouseSettingsValues{14, {0, 0, 0}});

    settings_->restoreForStop();
    EXPECT_TRUE(eventually([&] { return serverControl() == user; }));
    ASSERT_TRUE(settings_->setMouseSpeed(14));
    int speedNow = 0;
    EXPECT_TRUE(settings_->getMouseSpeed(speedNow));
    EXPECT_EQ(speedNow, 14);
    EXPECT_EQ(serverControl(), user);
    settings_->reapplyAfterStop();
    EXPECT_TRUE(eventually([&] {
        return serverControl() == std::array<int, 3>{game.accelNumerator, game.accelDenominator, game.threshold};
    }));

    settings_->restoreForStop();
    EXPECT_TRUE(eventually([&] { return serverControl() == user; }));
    ASSERT_TRUE(settings_->setMouseSpeed(speed));
    ASSERT_TRUE(settings_->setMouseAcceleration(acceleration));
    settings_->reapplyAfterStop();
    setServerControl(4, 1, 2);  // the user's own change, left alone
    EXPECT_EQ(serverControl(), (std::array<int, 3>{4, 1, 2}));

    ASSERT_TRUE(settings_->setMouseSpeed(14));
    settings_->restoreForStop();
    settings_->restoreForClose();
    settings_->reapplyAfterStop();
    settings_.reset();  // closing the connection waits for everything it sent
    EXPECT_EQ(serverControl(), (std::array<int, 3>{4, 1, 2}));
}

TEST_F(X11MouseSettingsTest, ServerDefaultsReadAsUnscaledWithDoubling) {
    setServerControl(2, 1, 4);
    int speed = 0;
    MouseAcceleration acceleration;
    ASSERT_TRUE(settings_->getMouseSpeed(speed));
    ASSERT_TRUE(settings_->getMouseAcceleration(acceleration));
    EXPECT_EQ(speed, 10);
    EXPECT_EQ(acceleration, (MouseAcceleration{4, 0, 1}));
}

TEST_F(X11MouseSettingsTest, InvalidValuesAreRefusedAndChangeNothing) {
    setServerControl(2, 1, 4);
    EXPECT_FALSE(settings_->setMouseSpeed(0));
    EXPECT_FALSE(settings_->setMouseSpeed(21));
    EXPECT_FALSE(settings_->setMouseAcceleration({0, 0, 3}));
    EXPECT_FALSE(settings_->setMouseAcceleration({-4, 0, 1}));
    EXPECT_EQ(serverControl(), (std::array<int, 3>{2, 1, 4}));
}


constexpr char kRecordPrefix[] = "_VELKARO_HOLDS_";
const std::array<int, 3> kUsersControl{7, 2, 3};

// A copy of the program's mouse settings in a process of its own: its steps
// run there one at a time when the test asks, and it is killed (SIGKILL)
// when the test asks or at the test's end. It ends by itself when the test
// program does.
class SettingsCopy {
public:
    using Step = std::function<bool(X11MouseSettings&)>;

    explicit SettingsCopy(const std::vector<Step>& steps) {
        int commands[2];
        int results[2];
        if (pipe(commands) != 0) return;
        if (pipe(results) != 0) {
            close(commands[0]);
            close(commands[1]);
            return;
        }
        pid_ = fork();
        if (pid_ == 0) {
            close(commands[1]);
            close(results[0]);
            std::unique_ptr<X11MouseSettings> settings = X11MouseSettings::open();
            char command = 0;
            for (const Step& step : steps) {
                if (read(commands[0], &command, 1) != 1) break;
                const char result = settings && step(*settings) ? 'y' : 'n';
                if (write(results[1], &result, 1) != 1) break;
            }
            while (read(commands[0], &command, 1) == 1) {
            }
            _exit(0);
        }
        close(commands[0]);
        close(results[1]);
        commands_ = commands[1];
        results_ = results[0];
    }
    ~SettingsCopy() {
        kill();
        if (commands_ >= 0) close(commands_);
        if (results_ >= 0) close(results_);
    }
    SettingsCopy(const SettingsCopy&) = delete;
    SettingsCopy& operator=(const SettingsCopy&) = delete;

    pid_t pid() const { return pid_; }
    // Runs the next step there; whether it did what it meant to.
    bool runNext() {
        const char command = 'r';
        char result = 0;
        return pid_ > 0 && write(commands_, &command, 1) == 1 && read(results_, &result, 1) == 1 && result == 'y';
    }
    // Killed and reaped: the process has ended.
    void kill() {
        if (pid_ <= 0) return;
        ::kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
        pid_ = -1;
    }

private:
    pid_t pid_ = -1;
    int commands_ = -1;
    int results_ = -1;
};

// A game sets speed `speed` without acceleration (at its start, the backend
// reads the user's values first).
SettingsCopy::Step setsSpeed(int speed) {
    return [speed](X11MouseSettings& settings) {
        return settings.setMouseSpeed(speed) && settings.setMouseAcceleration({0, 0, 0});
    };
}

// The game's stop writes back the values its start read.
SettingsCopy::Step setsTheUsersValuesBack() {
    const MouseSettingsValues users =
        settingsForPointerControl({kUsersControl[0], kUsersControl[1], kUsersControl[2]});
    return [users](X11MouseSettings& settings) {
        return settings.setMouseSpeed(users.speed) && settings.setMouseAcceleration(users.acceleration);
    };
}

struct KilledCopyCase {
    const char* what;
    std::vector<SettingsCopy::Step> steps;
    // Set after the kill.
    std::optional<std::array<int, 3>> usersOwn;
    std::array<int, 3> expected;
};

// A copy whose game changed the user's control is killed. The next start
// puts the user's back only while the server has the control the copy set
// last: after a switch to another game's control and back too, but not
// after the user has set one (the first game's included, or one of the
// game's factor written otherwise, 2/2 for 1/1), nor when a stop
// had put the user's back before the kill and the user changed it since.
TEST_F(X11MouseSettingsTest, TheNextStartPutsTheUsersBackOnlyWhileTheServerHasTheGames) {
    const SettingsCopy::Step stops = [](X11MouseSettings& settings) {
        settings.restoreForStop();
        return true;
    };
    const std::vector<KilledCopyCase> cases = {
        {"a game", {setsSpeed(10)}, std::nullopt, kUsersControl},
        {"a game, then the user's own", {setsSpeed(10)}, std::array<int, 3>{5, 1, 2}, {5, 1, 2}},
        {"a game, then the user's own threshold", {setsSpeed(10)}, std::array<int, 3>{1, 1, 2}, {1, 1, 2}},
        {"a game, then the user's own of the same factor", {setsSpeed(10)}, std::array<int, 3>{2, 2, 0}, {2, 2, 0}},
        {"a switch to another game's", {setsSpeed(10), setsSpeed(14)}, std::nullopt, kUsersControl},
        {"a switch and back", {setsSpeed(10), setsSpeed(14), setsSpeed(10)}, std::nullopt, kUsersControl},
        {"a switch, then the user's own as the first game's", {setsSpeed(10), setsSpeed(14)},
         std::array<int, 3>{1, 1, 0}, {1, 1, 0}},
        {"the game's stop, then another game", {setsSpeed(10), setsTheUsersValuesBack(), setsSpeed(14)}, std::nullopt,
         kUsersControl},
        {"a stop, then the user's own", {setsSpeed(10), stops}, std::array<int, 3>{5, 1, 2}, {5, 1, 2}},
    };
    for (const KilledCopyCase& c : cases) {
        SCOPED_TRACE(c.what);
        setServerControl(kUsersControl[0], kUsersControl[1], kUsersControl[2]);
        SettingsCopy copy(c.steps);
        for (std::size_t step = 0; step < c.steps.size(); ++step) ASSERT_TRUE(copy.runNext()) << "step " << step;
        const std::string records = kRecordPrefix + std::to_string(copy.pid()) + "_";
        copy.kill();
        if (c.usersOwn) setServerControl((*c.usersOwn)[0], (*c.usersOwn)[1], (*c.usersOwn)[2]);

        // The start has finished its repair when it returns.
        ASSERT_TRUE(X11MouseAndKeyboard::open());
        EXPECT_EQ(serverControl(), c.expected);
        EXPECT_EQ(client_.rootPropertiesNamed(records), std::set<std::string>{});
    }
}

// A copy that changed the control after a live copy's game had changed it
// is killed: the next start leaves the control as it is. When the live copy
// is killed too, the start after it puts back the user's, which the live
// copy read; when the live copy's game stops instead (the user's back), the
// start after it leaves them: the killed copy read a game's as the user's.
TEST_F(X11MouseSettingsTest, AKilledCopyThatChangedTheControlAfterALiveOne) {
    for (const bool liveKilled : {true, false}) {
        SCOPED_TRACE(liveKilled ? "the live copy killed" : "the live copy's game stops");
        setServerControl(kUsersControl[0], kUsersControl[1], kUsersControl[2]);
        SettingsCopy live({setsSpeed(10), setsTheUsersValuesBack()});
        ASSERT_TRUE(live.runNext());
        SettingsCopy later({setsSpeed(14)});
        ASSERT_TRUE(later.runNext());
        const std::array<int, 3> latersGame = serverControl();
        const std::string records[] = {kRecordPrefix + std::to_string(live.pid()) + "_",
                                       kRecordPrefix + std::to_string(later.pid()) + "_"};
        later.kill();
        ASSERT_TRUE(X11MouseAndKeyboard::open());
        EXPECT_EQ(serverControl(), latersGame);

        if (liveKilled)
            live.kill();
        else
            ASSERT_TRUE(live.runNext());
        ASSERT_TRUE(X11MouseAndKeyboard::open());
        EXPECT_EQ(serverControl(), kUsersControl);
        for (const std::string& record : records)
            EXPECT_EQ(client_.rootPropertiesNamed(record), std::set<std::string>{});
    }
}

struct CraftedPointerCase {
    const char* what;
    // The "pointer" lines of records of an ended process.
    std::vector<std::string> lines;
    // The server's control when the next start comes.
    std::array<int, 3> server;
    std::array<int, 3> expected;
};

// Records of an ended process with the user's control 7/2 3, as another
// client may write them. One of an older version, which names no game's
// control, puts the user's back; the game's control is compared as the
// server keeps it, as set (the same factor written otherwise is the user's
// own); of two records the
// earlier one's user's goes back while the server has either game's; a
// record that names the game's control in another form changes nothing.
TEST_F(X11MouseSettingsTest, TheRecordsOfTheMouseSettingsAreReadWithCare) {
    const EndedProcess endedOne = endedProcess();
    ASSERT_GT(endedOne.pid, 0);
    ASSERT_FALSE(endedOne.host.empty());
    const pid_t ended = endedOne.pid;
    const std::string& owner = endedOne.recordOwner;
    const std::string records = kRecordPrefix + std::to_string(ended) + "_";
    const std::vector<std::string> twoCopies = {"pointer 7 2 3 5 1 1 0", "pointer 1 1 0 9 5 4 0"};
    const std::vector<CraftedPointerCase> cases = {
        {"an older record", {"pointer 7 2 3 5"}, {5, 1, 2}, kUsersControl},
        {"the game's", {"pointer 7 2 3 5 2 4 0"}, {2, 4, 0}, kUsersControl},
        {"the game's factor written otherwise", {"pointer 7 2 3 5 2 4 0"}, {1, 2, 0}, {1, 2, 0}},
        {"another threshold than the game's", {"pointer 7 2 3 5 2 4 0"}, {2, 4, 1}, {2, 4, 1}},
        {"the game's half named", {"pointer 7 2 3 5 1 1"}, {1, 1, 0}, {1, 1, 0}},
        {"a word more", {"pointer 7 2 3 5 1 1 0 1"}, {1, 1, 0}, {1, 1, 0}},
        {"not a number", {"pointer 7 2 3 5 1 one 0"}, {1, 1, 0}, {1, 1, 0}},
        {"the game's out of range", {"pointer 7 2 3 5 40000 40000 0"}, {1, 1, 0}, {1, 1, 0}},
        {"two copies, the later one's game", twoCopies, {5, 4, 0}, kUsersControl},
        {"two copies, the earlier one's game", twoCopies, {1, 1, 0}, kUsersControl},
        {"two copies, the user's own since", twoCopies, {5, 1, 2}, {5, 1, 2}},
    };
    Display* display = client_.display();
    for (const CraftedPointerCase& c : cases) {
        SCOPED_TRACE(c.what);
        setServerControl(c.server[0], c.server[1], c.server[2]);
        for (std::size_t i = 0; i < c.lines.size(); ++i) {
            const std::string text = owner + c.lines[i];
            const Atom name = XInternAtom(display, (records + std::to_string(100 + i)).c_str(), False);
            XChangeProperty(display, client_.root(), name, XA_STRING, 8, PropModeReplace,
                            reinterpret_cast<const unsigned char*>(text.data()), static_cast<int>(text.size()));
        }
        client_.sync();

        ASSERT_TRUE(X11MouseAndKeyboard::open());
        EXPECT_EQ(serverControl(), c.expected);
        EXPECT_EQ(client_.rootPropertiesNamed(records), std::set<std::string>{});
    }
}

}  // namespace
}  // namespace velkaro::os
