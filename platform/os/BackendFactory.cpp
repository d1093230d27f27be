/*
 * Builds each platform service: the X11 implementation when its open() yields one, the matching
 * null implementation otherwise, and the spawning on-screen keyboard launcher in every case.
 */
#include "platform/os/BackendFactory.h"

#include "platform/os/NullBackends.h"
#include "platform/os/SpawnOnScreenKeyboardLauncher.h"
#include "platform/os/X11KeyState.h"
#include "platform/os/X11MouseSettings.h"
#include "platform/os/X11WindowSystem.h"

namespace velkaro::os {

std::unique_ptr<IWindowSystem> createWindowSystem() {
    // An empty result from open() means the X11 service could not be made; a non-empty one is
    // returned as the interface pointer.
    if (auto x11 = X11WindowSystem::open()) {
        return x11;
    }
    return std::make_unique<NullWindowSystem>();
}

std::unique_ptr<IKeyState> createKeyState() {
    if (auto x11 = X11KeyState::open()) {
        return x11;
    }
    return std::make_unique<NullKeyState>();
}

std::unique_ptr<IMouseSettings> createMouseSettings() {
    if (auto x11 = X11MouseSettings::open()) {
        return x11;
    }
    return std::make_unique<NullMouseSettings>();
}

std::unique_ptr<IOnScreenKeyboardLauncher> createOnScreenKeyboardLauncher() {
    return std::make_unique<SpawnOnScreenKeyboardLauncher>();
}

}  // namespace velkaro::os
