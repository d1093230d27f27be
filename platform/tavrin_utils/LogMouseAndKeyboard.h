// A mouseAndKeyboard backend for runs without a display: prints one line per
// event to the given stream, in the text form of RecordedInput (e.g.
// "key 0x1e 1 0", "abs 0.5000 0.5000"), and answers cursor and screen
// queries from a virtual cursor (VirtualCursor) that the moves move.
// Writing a line allocates nothing.
#pragma once

#include <iosfwd>
#include <mutex>

#include "platform/tavrin_utils/HeldScanCodes.h"
#include "platform/tavrin_utils/RecordedInput.h"
#include "platform/tavrin_utils/VirtualCursor.h"
#include "platform/tavrin_utils/mouseAndKeyboard.h"

namespace tavrinUtils {

class LogMouseAndKeyboard final : public IMouseAndKeyboardBackend {
public:
    // The stream is not owned and must outlive the backend.
    explicit LogMouseAndKeyboard(std::ostream& out);

    void setScreenSize(int width, int height);
    void setCursor(int x, int y);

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

private:
    void write(const RecordedInput& input);

    std::ostream& _out;
    std::mutex _mutex;
    VirtualCursor _cursor;
    HeldScanCodes _held;
};

}  // namespace tavrinUtils
