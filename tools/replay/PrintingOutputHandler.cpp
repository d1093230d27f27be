/*
 * Logs each key, click, wheel and pointer event the engine sends. It answers the engine's cursor,
 * screen, window-title and key-code queries from a virtual cursor, the installed window system and
 * the key table.
 */
#include "tools/replay/PrintingOutputHandler.h"

#include <string>

#include "platform/os/WindowSystem.h"
#include "runtime/keys/KeyNameTables.h"
#include "runtime/output/WideText.h"

namespace replay {

void PrintingOutputHandler::sendMouseClick(int press, int release) {
    _log.line("click %d %d", press, release);
}

void PrintingOutputHandler::sendMouseWheelMove(int notches) {
    _log.line("wheel %d", notches);
}

void PrintingOutputHandler::sendKeyState(const char* keyName, int press, int release) {
    // A null key name prints as an empty field, so the line still has its three arguments.
    _log.line("key %s %d %d", keyName != nullptr ? keyName : "", press, release);
}

void PrintingOutputHandler::sendAbsoluteMouseMove(float x, float y) {
    // The line records the requested position, logged before the virtual cursor clamps it to the
    // screen.
    _log.line("abs %.4f %.4f", static_cast<double>(x), static_cast<double>(y));
    _cursor.moveAbsolute(x, y);
}

void PrintingOutputHandler::sendRelativeMouseMove(float dx, float dy) {
    _log.line("rel %.4f %.4f", static_cast<double>(dx), static_cast<double>(dy));
    _cursor.moveRelative(dx, dy);
}

// Either output pointer may be null, and a null one is skipped.
void PrintingOutputHandler::getMousePos(int* x, int* y) {
    if (x != nullptr) *x = _cursor.x();
    if (y != nullptr) *y = _cursor.y();
}

void PrintingOutputHandler::getPrimaryScreenResolution(int* width, int* height) {
    if (width != nullptr) *width = _cursor.width();
    if (height != nullptr) *height = _cursor.height();
}

int PrintingOutputHandler::getForegroundWindowText(wchar_t* buffer, int capacity) {
    velkaro::os::IWindowSystem& windows = velkaro::os::windowSystem();
    const velkaro::os::WindowId window = windows.foregroundWindow();
    // A window id of 0 means there is no foreground window, which gives an empty title.
    const std::string title = window != 0 ? windows.windowTitle(window) : std::string();
    return velkaro::output::utf8ToWideBuffer(title, buffer, capacity);
}

int PrintingOutputHandler::virtualKeyCodeFromString(const char* keyName) {
    return keyName != nullptr ? velkaro::keys::virtualKeyCodeFromString(keyName) : 0;
}

}  // namespace replay
