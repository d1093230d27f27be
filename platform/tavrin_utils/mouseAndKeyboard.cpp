/*
 * Forwards each static mouseAndKeyboard call to the one backend held in an atomic pointer. The
 * pointer starts at a do-nothing backend and setBackend swaps it. Every call loads the pointer
 * afresh, so a backend installed on one thread is used by calls on other threads from their next
 * call on. The pointer is never null, because a null argument puts the do-nothing backend back.
 * The installed backend is not owned, so it must stay alive for as long as calls can reach it.
 */
#include "platform/tavrin_utils/mouseAndKeyboard.h"

#include <atomic>

namespace tavrinUtils {
namespace {

// Used while no backend is installed: sends nothing, reports the cursor at
// the origin of a 1920x1080 screen so that readers never divide by zero.
class NullMouseAndKeyboard final : public IMouseAndKeyboardBackend {
public:
    // The For variants, prepareCharacter, longestTypedPress, flush and the let-go calls keep the
    // interface's defaults here: the For variants end in these empty calls, prepareCharacter gives
    // 0 and longestTypedPress gives kNoPressLimit.
    void sendMouseClick(int, int) override {}
    void sendMouseWheelMove(int) override {}
    void sendKeyState(int, int, int) override {}
    void sendVirtualKeyState(int, int, int) override {}
    // It reports success, so a caller that retries after a false result does not retry for ever.
    bool sendCharacter(char32_t, int, int) override { return true; }
    // Nothing is ever pressed through this backend, so it holds no key.
    bool holdsKey(int) override { return false; }
    void sendAbsoluteMouseMove(float, float) override {}
    void sendRelativeMouseMove(float, float) override {}
    void getMousePos(int* x, int* y) override {
        if (x) *x = 0;
        if (y) *y = 0;
    }
    void getPrimaryScreenResolution(int* width, int* height) override {
        if (width) *width = 1920;
        if (height) *height = 1080;
    }
};

NullMouseAndKeyboard g_null_backend;
// The store is a release and the load is an acquire, so whatever a backend set up before
// setBackend is visible to a thread that then calls through it.
std::atomic<IMouseAndKeyboardBackend*> g_backend{&g_null_backend};

IMouseAndKeyboardBackend& current() { return *g_backend.load(std::memory_order_acquire); }

}  // namespace

void mouseAndKeyboard::setBackend(IMouseAndKeyboardBackend* backend) {
    // Null maps to the do-nothing backend, which is why current() can dereference the pointer
    // without a check.
    g_backend.store(backend ? backend : &g_null_backend, std::memory_order_release);
}

// While no backend is installed this returns the do-nothing backend, never null.
IMouseAndKeyboardBackend* mouseAndKeyboard::getBackend() { return &current(); }

void mouseAndKeyboard::sendMouseClick(int press, int release) { current().sendMouseClick(press, release); }

void mouseAndKeyboard::sendMouseWheelMove(int notches) { current().sendMouseWheelMove(notches); }

void mouseAndKeyboard::sendKeyState(int scanCode, int press, int release) {
    current().sendKeyState(scanCode, press, release);
}

void mouseAndKeyboard::sendVirtualKeyState(int virtualKey, int press, int release) {
    current().sendVirtualKeyState(virtualKey, press, release);
}

// The call goes through the backend's own For call, and a backend that keeps no count falls back
// to the plain call and drops the holder.
void mouseAndKeyboard::sendMouseClickFor(Holder holder, int press, int release) {
    current().sendMouseClickFor(holder, press, release);
}

void mouseAndKeyboard::sendKeyStateFor(Holder holder, int scanCode, int press, int release) {
    current().sendKeyStateFor(holder, scanCode, press, release);
}

void mouseAndKeyboard::sendVirtualKeyStateFor(Holder holder, int virtualKey, int press, int release) {
    current().sendVirtualKeyStateFor(holder, virtualKey, press, release);
}

bool mouseAndKeyboard::sendCharacter(char32_t character, int press, int release) {
    return current().sendCharacter(character, press, release);
}

int mouseAndKeyboard::prepareCharacter(char32_t character) { return current().prepareCharacter(character); }

int mouseAndKeyboard::longestTypedPress() { return current().longestTypedPress(); }

bool mouseAndKeyboard::holdsKey(int scanCode) { return current().holdsKey(scanCode); }

void mouseAndKeyboard::sendAbsoluteMouseMove(float x, float y) { current().sendAbsoluteMouseMove(x, y); }

void mouseAndKeyboard::sendRelativeMouseMove(float dx, float dy) { current().sendRelativeMouseMove(dx, dy); }

void mouseAndKeyboard::getMousePos(int* x, int* y) { current().getMousePos(x, y); }

void mouseAndKeyboard::getPrimaryScreenResolution(int* width, int* height) {
    current().getPrimaryScreenResolution(width, height);
}

void mouseAndKeyboard::flush() { current().flush(); }

void mouseAndKeyboard::letGoForClose() { current().letGoForClose(); }

void mouseAndKeyboard::letGoForStop() { current().letGoForStop(); }

void mouseAndKeyboard::finishLetGoForStop() { current().finishLetGoForStop(); }

void mouseAndKeyboard::holdAgainAfterStop() { current().holdAgainAfterStop(); }

}  // namespace tavrinUtils
