#include "runtime/output/EventPrintingOutputHandler.h"

#include <cstdarg>

#include "runtime/keys/KeyNameTables.h"
#include "runtime/output/ForegroundWindowText.h"

namespace velkaro::output {

void EventPrintingOutputHandler::print(const char* format, ...) {
    va_list arguments;
    va_start(arguments, format);
    lines_.writeLine(format, arguments);
    va_end(arguments);
}

void EventPrintingOutputHandler::setScreenSize(int width, int height) {
    std::lock_guard<std::mutex> lock(mutex_);
    cursor_.setScreenSize(width, height);
}

void EventPrintingOutputHandler::setCursor(int x, int y) {
    std::lock_guard<std::mutex> lock(mutex_);
    cursor_.setPosition(x, y);
}

void EventPrintingOutputHandler::sendMouseClick(int press, int release) {
    print("click %d %d", press, release);
}

void EventPrintingOutputHandler::sendMouseWheelMove(int notches) {
    print("wheel %d", notches);
}

void EventPrintingOutputHandler::sendKeyState(const char* keyName, int press, int release) {
    print("key %s %d %d", keyName != nullptr ? keyName : "", press, release);
}

void EventPrintingOutputHandler::sendAbsoluteMouseMove(float x, float y) {
    print("abs %.4f %.4f", static_cast<double>(x), static_cast<double>(y));
    std::lock_guard<std::mutex> lock(mutex_);
    cursor_.moveAbsolute(x, y);
}

void EventPrintingOutputHandler::sendRelativeMouseMove(float dx, float dy) {
    print("rel %.4f %.4f", static_cast<double>(dx), static_cast<double>(dy));
    std::lock_guard<std::mutex> lock(mutex_);
    cursor_.moveRelative(dx, dy);
}

void EventPrintingOutputHandler::getMousePos(int* x, int* y) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (x != nullptr) *x = cursor_.x();
    if (y != nullptr) *y = cursor_.y();
}

void EventPrintingOutputHandler::getPrimaryScreenResolution(int* width, int* height) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (width != nullptr) *width = cursor_.width();
    if (height != nullptr) *height = cursor_.height();
}

int EventPrintingOutputHandler::getForegroundWindowText(wchar_t* buffer, int capacity) {
    return foregroundWindowText(buffer, capacity);
}

int EventPrintingOutputHandler::virtualKeyCodeFromString(const char* keyName) {
    return keyName != nullptr ? keys::virtualKeyCodeFromString(keyName) : 0;
}

}  // namespace velkaro::output
