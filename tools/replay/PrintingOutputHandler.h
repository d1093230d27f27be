// velkaro-replay's output handler: every key, button, wheel and pointer event
// of the engine becomes one event line (EventLog.h):
//
//   MS key NAME PRESS RELEASE     sendKeyState
//   MS click PRESS RELEASE        sendMouseClick
//   MS wheel N                    sendMouseWheelMove
//   MS abs X Y                    sendAbsoluteMouseMove, 4 decimals
//   MS rel DX DY                  sendRelativeMouseMove, 4 decimals
//
// A virtual cursor answers the engine's cursor and screen queries; absolute
// and relative moves move it as they would move a real cursor, clamped to
// the screen. The script's screen and cursor lines set it.
//
// Sending an event allocates nothing.
#pragma once

#include "engine/core/IOHandlerBase.h"
#include "platform/tavrin_utils/VirtualCursor.h"
#include "tools/replay/EventLog.h"

namespace replay {

class PrintingOutputHandler final : public IOHandlerBase {
public:
    // The log is not owned and must outlive the handler.
    explicit PrintingOutputHandler(EventLog& log) : _log(log) {}

    void setScreenSize(int width, int height) { _cursor.setScreenSize(width, height); }
    void setCursor(int x, int y) { _cursor.setPosition(x, y); }

    void sendMouseClick(int press, int release) override;
    void sendMouseWheelMove(int notches) override;
    void sendKeyState(const char* keyName, int press, int release) override;
    void sendAbsoluteMouseMove(float x, float y) override;
    void sendRelativeMouseMove(float dx, float dy) override;
    void getMousePos(int* x, int* y) override;
    void getPrimaryScreenResolution(int* width, int* height) override;
    // The foreground window's title from the window system, as wide text.
    int getForegroundWindowText(wchar_t* buffer, int capacity) override;
    // The key table's virtual-key code; 0 for a name it lacks.
    int virtualKeyCodeFromString(const char* keyName) override;

private:
    EventLog& _log;
    tavrinUtils::VirtualCursor _cursor;
};

}  // namespace replay
