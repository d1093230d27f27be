// Choosing the backends at start-up: X11 when a display can be opened, the
// null backends otherwise. The caller owns what it gets and installs it with
// the set... functions of each service (and clears it before destroying it).
#pragma once

#include <memory>

#include "platform/os/KeyState.h"
#include "platform/os/MouseSettings.h"
#include "platform/os/OnScreenKeyboard.h"
#include "platform/os/WindowSystem.h"

namespace velkaro::os {

std::unique_ptr<IWindowSystem> createWindowSystem();
std::unique_ptr<IKeyState> createKeyState();
std::unique_ptr<IMouseSettings> createMouseSettings();
// The launcher looks for the programs on PATH when asked to start one.
std::unique_ptr<IOnScreenKeyboardLauncher> createOnScreenKeyboardLauncher();

}  // namespace velkaro::os
