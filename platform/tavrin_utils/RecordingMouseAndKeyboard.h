// A mouseAndKeyboard backend for tests: records every event it is asked to
// send as a RecordedInput, in order, and keeps a virtual cursor (VirtualCursor)
// that the absolute and relative moves move, clamped to a settable screen
// (1920x1080 at start). Queries are answered and not recorded: cursor
// position and screen size from the virtual cursor, whether a key is held
// from the key events. It reaches the display until told otherwise. Safe to
// use from several threads.
#pragma once

#include <mutex>
#include <vector>

#include "platform/tavrin_utils/HeldScanCodes.h"
#include "platform/tavrin_utils/RecordedInput.h"
#include "platform/tavrin_utils/VirtualCursor.h"
#include "platform/tavrin_utils/mouseAndKeyboard.h"

namespace tavrinUtils {

class RecordingMouseAndKeyboard final : public IMouseAndKeyboardBackend {
public:
    std::vector<RecordedInput> events() const;
    void clear();

    void setScreenSize(int width, int height);
    void setCursor(int x, int y);
    VirtualCursor cursor() const;
    void setReachesDisplay(bool reaches);

    void sendMouseClick(int press, int release) override;
    void sendMouseWheelMove(int notches) override;
    void sendKeyState(int scanCode, int press, int release) override;
    void sendVirtualKeyState(int virtualKey, int press, int release) override;
    bool sendCharacter(char32_t character, int press, int release) override;
    bool holdsKey(int scanCode) override;
    void sendAbsoluteMouseMove(float x, float y) override;
    void sendRelativeMouseMove(float dx, float dy) override;
    void getMousePos(int* x, int* y) override;
    void getPrimaryScreenResolution(int* width, int* height) override;
    bool reachesDisplay() override;

private:
    mutable std::mutex _mutex;
    std::vector<RecordedInput> _events;
    VirtualCursor _cursor;
    HeldScanCodes _held;
    bool _reachesDisplay = true;
};

}  // namespace tavrinUtils
