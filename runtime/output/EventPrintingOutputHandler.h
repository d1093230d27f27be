// The engine's output handler that prints instead of sending: each key,
// button, wheel and pointer event becomes one line for a line writer
// (EventLineWriter.h):
//
//   key NAME PRESS RELEASE     sendKeyState
//   click PRESS RELEASE        sendMouseClick
//   wheel N                    sendMouseWheelMove
//   abs X Y                    sendAbsoluteMouseMove, 4 decimals
//   rel DX DY                  sendRelativeMouseMove, 4 decimals
//
// The runtime uses it where there is no display (lines on standard output),
// velkaro-replay for its event lines (the script time in front).
//
// A virtual cursor answers the engine's cursor and screen questions; absolute
// and relative moves move it as they would move a real cursor, clamped to the
// screen (1920x1080 until set otherwise). The foreground window's title comes
// from the window system.
//
// All members may be called from any thread. Printing an event allocates
// nothing.
#pragma once

#include <mutex>

#include "engine/core/IOHandlerBase.h"
#include "platform/tavrin_utils/VirtualCursor.h"
#include "runtime/output/EventLineWriter.h"

namespace velkaro::output {

class EventPrintingOutputHandler final : public IOHandlerBase {
public:
    // The writer is not owned and must outlive the handler.
    explicit EventPrintingOutputHandler(EventLineWriter& lines = standardOutputLines()) : lines_(lines) {}

    void setScreenSize(int width, int height);
    void setCursor(int x, int y);

    void sendMouseClick(int press, int release) override;
    void sendMouseWheelMove(int notches) override;
    void sendKeyState(const char* keyName, int press, int release) override;
    void sendAbsoluteMouseMove(float x, float y) override;
    void sendRelativeMouseMove(float dx, float dy) override;
    void getMousePos(int* x, int* y) override;
    void getPrimaryScreenResolution(int* width, int* height) override;
    int getForegroundWindowText(wchar_t* buffer, int capacity) override;
    // The key table's virtual-key code; 0 for a name it lacks.
    int virtualKeyCodeFromString(const char* keyName) override;

private:
    void print(const char* format, ...) __attribute__((format(printf, 2, 3)));

    EventLineWriter& lines_;
    std::mutex mutex_;
    tavrinUtils::VirtualCursor cursor_;
};

}  // namespace velkaro::output
