// The process-wide slots through which the engine and the runtime reach the
// installed backends; each falls back to its null backend.
#include <atomic>

#include "platform/os/NullBackends.h"

namespace velkaro::os {
namespace {

// One backend slot: a pointer to the installed backend, which it never deletes, and a null backend
// of its own that get hands out while the pointer is null.
template <typename Interface, typename Null>
class Slot {
public:
    Interface& get() {
        // The acquire load pairs with set's release store, so a backend built before set on
        // another thread is seen fully built here.
        Interface* backend = installed_.load(std::memory_order_acquire);
        return backend ? *backend : null_;
    }
    // Passing nullptr turns the slot back to its null backend.
    void set(Interface* backend) { installed_.store(backend, std::memory_order_release); }

private:
    std::atomic<Interface*> installed_{nullptr};
    Null null_;
};

// Namespace-scope objects, so each null backend is built during static initialization.
Slot<IWindowSystem, NullWindowSystem> g_windowSystem;
Slot<IKeyState, NullKeyState> g_keyState;
Slot<IMouseSettings, NullMouseSettings> g_mouseSettings;
Slot<IOnScreenKeyboardLauncher, NullOnScreenKeyboardLauncher> g_onScreenKeyboard;

}  // namespace

IWindowSystem& windowSystem() { return g_windowSystem.get(); }
void setWindowSystem(IWindowSystem* backend) { g_windowSystem.set(backend); }

IKeyState& keyState() { return g_keyState.get(); }
void setKeyState(IKeyState* backend) { g_keyState.set(backend); }

IMouseSettings& mouseSettings() { return g_mouseSettings.get(); }
void setMouseSettings(IMouseSettings* backend) { g_mouseSettings.set(backend); }

IOnScreenKeyboardLauncher& onScreenKeyboardLauncher() { return g_onScreenKeyboard.get(); }
void setOnScreenKeyboardLauncher(IOnScreenKeyboardLauncher* backend) {
    g_onScreenKeyboard.set(backend);
}

}  // namespace velkaro::os
