// The engine's output handler where there is no display: each key, button,
// wheel and pointer event becomes one line on standard output, in
// velkaro-replay's event form without the time:
//   key NAME PRESS RELEASE | click PRESS RELEASE | wheel N | abs X Y | rel DX DY
// (X..DY with four decimals). A virtual cursor on a 1920x1080 screen answers
// the engine's cursor and screen questions. Printing an event allocates
// nothing.
#pragma once

#include <mutex>

#include "engine/core/IOHandlerBase.h"
#include "platform/tavrin_utils/VirtualCursor.h"

class EventPrintingOutputHandler : public IOHandlerBase {
public:
    void sendMouseClick(int press, int release) override;
    void sendMouseWheelMove(int notches) override;
    void sendKeyState(const char* keyName, int press, int release) override;
    void sendAbsoluteMouseMove(float x, float y) override;
    void sendRelativeMouseMove(float dx, float dy) override;
    void getMousePos(int* x, int* y) override;
    void getPrimaryScreenResolution(int* width, int* height) override;
    int getForegroundWindowText(wchar_t* buffer, int capacity) override;
    int virtualKeyCodeFromString(const char* keyName) override;

private:
    std::mutex mutex_;
    tavrinUtils::VirtualCursor cursor_;
};
