// The handler runs on the 5 ms tick: once warmed up, its send path must not
// touch the heap. Every allocation of this program is counted.
#include <gtest/gtest.h>

#include "platform/tavrin_utils/mouseAndKeyboard.h"
#include "runtime/output/IOHandlerTavrinUtilsImpl.h"
#include "tests/support/AllocationCounter.h"

namespace {

// Takes every event and keeps nothing, so that only the handler's own
// allocations count.
class DiscardingBackend final : public tavrinUtils::IMouseAndKeyboardBackend {
public:
    // Every send call only counts an event, so the backend itself never allocates during the
    // measured loop.
    void sendMouseClick(int, int) override { ++events; }
    void sendMouseWheelMove(int) override { ++events; }
    void sendKeyState(int, int, int) override { ++events; }
    void sendVirtualKeyState(int, int, int) override { ++events; }
    bool sendCharacter(char32_t, int, int) override {
        ++events;
        return true;
    }
    bool holdsKey(int) override { return false; }
    void sendAbsoluteMouseMove(float, float) override { ++events; }
    void sendRelativeMouseMove(float, float) override { ++events; }
    // Out-parameters are filled with fixed values, so the handler reads defined numbers without a
    // real screen or pointer.
    void getMousePos(int* x, int* y) override { *x = *y = 0; }
    void getPrimaryScreenResolution(int* w, int* h) override { *w = 1920, *h = 1080; }
    long events = 0;
};

// One pass covers upper- and lowercase letters, punctuation, modifiers on both sides, a numpad
// key, a media key and an unknown name; each key and character is sent twice, with the two int
// arguments as (1, 0) and then (0, 1).
void sendOneOfEach(IOHandlerBase& handler) {
    for (const char* name : {"A", "a", "!", "left_shift", "right_ctrl", "num_enter", "volume_up",
                             "no_such_key_for_the_allocation_test"}) {
        handler.sendKeyState(name, 1, 0);
        handler.sendKeyState(name, 0, 1);
    }
    // An ASCII letter, a two-byte and a three-byte UTF-8 sequence, and a carriage return, so both
    // single-byte and multibyte text paths run.
    for (const char* character : {"A", "\xc3\xa9", "\r", "\xe2\x98\x83"}) {
        handler.sendTextCharacter(character, 1, 0);
        handler.sendTextCharacter(character, 0, 1);
    }
    // Name lookup for both a known and an unknown name is part of the path that must not allocate.
    handler.virtualKeyCodeFromString("space");
    handler.virtualKeyCodeFromString("no_such_key_for_the_allocation_test");
    handler.sendMouseClick(1, 0);
    handler.sendMouseWheelMove(-1);
    handler.sendAbsoluteMouseMove(0.5f, 0.5f);
    handler.sendRelativeMouseMove(1.5f, -2.0f);
    int x, y;
    handler.getMousePos(&x, &y);
    handler.getPrimaryScreenResolution(&x, &y);
}

TEST(OutputHandlerSendPath, DoesNotAllocateOnceWarm) {
    DiscardingBackend backend;
    // The backend is installed before the handler is built, and reset to nullptr before the
    // stack-local backend goes out of scope.
    tavrinUtils::mouseAndKeyboard::setBackend(&backend);
    IOHandlerTavrinUtilsImpl handler;

    // The warm-up pass may allocate; stdout is captured because the unknown name is printed once.
    const long start = velkarotest::allocationCount();
    testing::internal::CaptureStdout();
    sendOneOfEach(handler);  // the unknown name is reported (and remembered) once
    testing::internal::GetCapturedStdout();

    const long before = velkarotest::allocationCount();
    // The warm-up and the capture must allocate, so a zero here means the counter is not counting
    // and a final zero would prove nothing.
    ASSERT_GT(before, start) << "the allocation counter is not in use";
    for (int i = 0; i < 100; ++i) sendOneOfEach(handler);
    const long allocations = velkarotest::allocationCount() - before;
    tavrinUtils::mouseAndKeyboard::setBackend(nullptr);

    EXPECT_EQ(allocations, 0);
    // Events reaching the backend show that the hundred passes really sent something.
    EXPECT_GT(backend.events, 0);
}

}  // namespace
