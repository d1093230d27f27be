// Do-nothing backends, in use until a real one is installed and when there is
// no display: no foreground window, no key down, mouse settings that cannot be
// read or written, no on-screen keyboard.
#pragma once

#include "platform/os/KeyState.h"
#include "platform/os/MouseSettings.h"
#include "platform/os/OnScreenKeyboard.h"
#include "platform/os/WindowSystem.h"

namespace velkaro::os {

class NullWindowSystem : public IWindowSystem {
public:
    WindowId foregroundWindow() override { return 0; }
    bool windowProcessId(WindowId, std::uint32_t&) override { return false; }
    bool processExecutableName(std::uint32_t, std::string&) override { return false; }
    std::string windowTitle(WindowId) override { return {}; }
    bool clientRect(WindowId, WindowRect&) override { return false; }
    bool takeForegroundChanged() override { return false; }
};

class NullKeyState : public IKeyState {
public:
    bool isKeyDown(int) override { return false; }
};

class NullMouseSettings : public IMouseSettings {
public:
    bool getMouseSpeed(int&) override { return false; }
    bool setMouseSpeed(int) override { return false; }
    bool getMouseAcceleration(MouseAcceleration&) override { return false; }
    bool setMouseAcceleration(const MouseAcceleration&) override { return false; }
};

class NullOnScreenKeyboardLauncher : public IOnScreenKeyboardLauncher {
public:
    bool launch() override { return false; }
};

}  // namespace velkaro::os
