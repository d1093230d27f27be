/*
 * Each send call prints its event with printf and flushes standard output at once, so whoever
 * reads the stream sees every line as soon as it is made. Absolute and relative moves also move
 * the virtual cursor, and the position and screen queries read that cursor, all under one mutex,
 * so a move and a query on different threads never see a half-updated cursor. The foreground title
 * comes from the platform window system and is turned into wide text; key names go through the
 * shared key table.
 */
#include "runtime/app/EventPrintingOutputHandler.h"

#include <cstdio>
#include <string>

#include "platform/os/WindowSystem.h"
#include "runtime/keys/KeyNameTables.h"
#include "runtime/output/WideText.h"

namespace {

// Flushing after each line keeps the output line by line even when standard output is a pipe or a
// file, where the C library would otherwise hold it in a full buffer.
void printLine(const char* format, auto... values)
{
    std::printf(format, values...);
    std::fflush(stdout);
}

}  // namespace

void EventPrintingOutputHandler::sendMouseClick(int press, int release)
{
    printLine("click %d %d\n", press, release);
}

void EventPrintingOutputHandler::sendMouseWheelMove(int notches)
{
    printLine("wheel %d\n", notches);
}

void EventPrintingOutputHandler::sendKeyState(const char* keyName, int press, int release)
{
    // A null name is printed as an empty field, since passing null to %s is not allowed.
    printLine("key %s %d %d\n", keyName != nullptr ? keyName : "", press, release);
}

void EventPrintingOutputHandler::sendAbsoluteMouseMove(float x, float y)
{
    // The cast gives %f the double it expects. The line is printed before the lock is taken, so
    // printing never holds the cursor's mutex.
    printLine("abs %.4f %.4f\n", static_cast<double>(x), static_cast<double>(y));
    std::lock_guard<std::mutex> lock(mutex_);
    cursor_.moveAbsolute(x, y);
}

void EventPrintingOutputHandler::sendRelativeMouseMove(float dx, float dy)
{
    printLine("rel %.4f %.4f\n", static_cast<double>(dx), static_cast<double>(dy));
    std::lock_guard<std::mutex> lock(mutex_);
    cursor_.moveRelative(dx, dy);
}

void EventPrintingOutputHandler::getMousePos(int* x, int* y)
{
    std::lock_guard<std::mutex> lock(mutex_);
    // A null pointer lets a caller ask for just one of the two coordinates.
    if (x != nullptr)
        *x = cursor_.x();
    if (y != nullptr)
        *y = cursor_.y();
}

void EventPrintingOutputHandler::getPrimaryScreenResolution(int* width, int* height)
{
    std::lock_guard<std::mutex> lock(mutex_);
    if (width != nullptr)
        *width = cursor_.width();
    if (height != nullptr)
        *height = cursor_.height();
}

int EventPrintingOutputHandler::getForegroundWindowText(wchar_t* buffer, int capacity)
{
    velkaro::os::IWindowSystem& windows = velkaro::os::windowSystem();
    const velkaro::os::WindowId window = windows.foregroundWindow();
    // A window id of 0 is taken as no foreground window and gives an empty title.
    const std::string title = window != 0 ? windows.windowTitle(window) : std::string();
    return velkaro::output::utf8ToWideBuffer(title, buffer, capacity);
}

int EventPrintingOutputHandler::virtualKeyCodeFromString(const char* keyName)
{
    // A null name gives key code 0 without reaching the key table.
    return keyName != nullptr ? velkaro::keys::virtualKeyCodeFromString(keyName) : 0;
}
