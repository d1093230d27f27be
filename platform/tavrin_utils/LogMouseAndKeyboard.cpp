/*
 * Every backend call takes one mutex, so event lines never interleave and the virtual cursor and
 * held-key set change together with the lines that record them. Each event is formatted by
 * RecordedInput into a stack buffer, a newline is added, and the line is written and flushed.
 * Moves then update the VirtualCursor and key events the HeldScanCodes set, and the getters read
 * those back.
 */
#include "platform/tavrin_utils/LogMouseAndKeyboard.h"

#include <ostream>

namespace tavrinUtils {

LogMouseAndKeyboard::LogMouseAndKeyboard(std::ostream& out) : _out(out) {}

void LogMouseAndKeyboard::setScreenSize(int width, int height) {
    std::lock_guard lock(_mutex);
    _cursor.setScreenSize(width, height);
}

void LogMouseAndKeyboard::setCursor(int x, int y) {
    std::lock_guard lock(_mutex);
    _cursor.setPosition(x, y);
}

void LogMouseAndKeyboard::write(const RecordedInput& input) {
    // Format is given one byte less than the buffer, leaving the last byte for the newline
    // appended below.
    char line[RecordedInput::kMaxTextLength + 2];
    std::size_t length = input.format(line, sizeof line - 1);
    line[length++] = '\n';
    _out.write(line, static_cast<std::streamsize>(length));
    // Flushed per event so the stream holds each line as soon as the call returns.
    _out.flush();
}

void LogMouseAndKeyboard::sendMouseClick(int press, int release) {
    std::lock_guard lock(_mutex);
    write(RecordedInput::click(press, release));
}

void LogMouseAndKeyboard::sendMouseWheelMove(int notches) {
    std::lock_guard lock(_mutex);
    write(RecordedInput::wheel(notches));
}

void LogMouseAndKeyboard::sendKeyState(int scanCode, int press, int release) {
    std::lock_guard lock(_mutex);
    write(RecordedInput::key(scanCode, press, release));
    _held.apply(scanCode, press, release);
}

bool LogMouseAndKeyboard::sendCharacter(char32_t character, int press, int release) {
    std::lock_guard lock(_mutex);
    write(RecordedInput::character(character, press, release));
    // Every character is accepted: it is only logged, with no check that could fail.
    return true;
}

bool LogMouseAndKeyboard::holdsKey(int scanCode) {
    std::lock_guard lock(_mutex);
    return _held.holds(scanCode);
}

void LogMouseAndKeyboard::sendVirtualKeyState(int virtualKey, int press, int release) {
    std::lock_guard lock(_mutex);
    write(RecordedInput::virtualKey(virtualKey, press, release));
}

void LogMouseAndKeyboard::sendAbsoluteMouseMove(float x, float y) {
    std::lock_guard lock(_mutex);
    write(RecordedInput::absoluteMove(x, y));
    _cursor.moveAbsolute(x, y);
}

void LogMouseAndKeyboard::sendRelativeMouseMove(float dx, float dy) {
    std::lock_guard lock(_mutex);
    write(RecordedInput::relativeMove(dx, dy));
    _cursor.moveRelative(dx, dy);
}

void LogMouseAndKeyboard::getMousePos(int* x, int* y) {
    std::lock_guard lock(_mutex);
    if (x) *x = _cursor.x();
    if (y) *y = _cursor.y();
}

void LogMouseAndKeyboard::getPrimaryScreenResolution(int* width, int* height) {
    std::lock_guard lock(_mutex);
    if (width) *width = _cursor.width();
    if (height) *height = _cursor.height();
}

}  // namespace tavrinUtils
