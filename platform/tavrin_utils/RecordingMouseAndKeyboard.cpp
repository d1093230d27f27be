/*
 * Records each send call as a RecordedInput under one mutex and answers queries from the same
 * locked state. Key-state sends also update the held scan codes, and move sends also move the
 * virtual cursor, in both cases after the event is recorded. Virtual-key and character sends are
 * only recorded, so holdsKey reflects scan-code events alone. events returns a copy, so a test can
 * inspect it while other threads keep sending.
 */
#include "platform/tavrin_utils/RecordingMouseAndKeyboard.h"

namespace tavrinUtils {

std::vector<RecordedInput> RecordingMouseAndKeyboard::events() const {
    std::lock_guard lock(_mutex);
    // The copy is taken under the lock, so later sends do not change what the caller holds.
    return _events;
}

void RecordingMouseAndKeyboard::clear() {
    std::lock_guard lock(_mutex);
    // Clears only the recording; the cursor, the screen size and the held keys stay as they are.
    _events.clear();
}

void RecordingMouseAndKeyboard::setScreenSize(int width, int height) {
    std::lock_guard lock(_mutex);
    _cursor.setScreenSize(width, height);
}

void RecordingMouseAndKeyboard::setCursor(int x, int y) {
    std::lock_guard lock(_mutex);
    _cursor.setPosition(x, y);
}

VirtualCursor RecordingMouseAndKeyboard::cursor() const {
    std::lock_guard lock(_mutex);
    return _cursor;
}

void RecordingMouseAndKeyboard::setReachesDisplay(bool reaches) {
    std::lock_guard lock(_mutex);
    _reachesDisplay = reaches;
}

bool RecordingMouseAndKeyboard::reachesDisplay() {
    std::lock_guard lock(_mutex);
    return _reachesDisplay;
}

void RecordingMouseAndKeyboard::sendMouseClick(int press, int release) {
    std::lock_guard lock(_mutex);
    _events.push_back(RecordedInput::click(press, release));
}

void RecordingMouseAndKeyboard::sendMouseWheelMove(int notches) {
    std::lock_guard lock(_mutex);
    _events.push_back(RecordedInput::wheel(notches));
}

void RecordingMouseAndKeyboard::sendKeyState(int scanCode, int press, int release) {
    std::lock_guard lock(_mutex);
    _events.push_back(RecordedInput::key(scanCode, press, release));
    _held.apply(scanCode, press, release);
}

bool RecordingMouseAndKeyboard::sendCharacter(char32_t character, int press, int release) {
    std::lock_guard lock(_mutex);
    _events.push_back(RecordedInput::character(character, press, release));
    // Always reports success, since nothing in this backend can fail to send.
    return true;
}

bool RecordingMouseAndKeyboard::holdsKey(int scanCode) {
    std::lock_guard lock(_mutex);
    return _held.holds(scanCode);
}

void RecordingMouseAndKeyboard::sendVirtualKeyState(int virtualKey, int press, int release) {
    std::lock_guard lock(_mutex);
    _events.push_back(RecordedInput::virtualKey(virtualKey, press, release));
}

void RecordingMouseAndKeyboard::sendAbsoluteMouseMove(float x, float y) {
    std::lock_guard lock(_mutex);
    _events.push_back(RecordedInput::absoluteMove(x, y));
    // The event is recorded even when the cursor ignores it, as it does for non-finite values.
    _cursor.moveAbsolute(x, y);
}

void RecordingMouseAndKeyboard::sendRelativeMouseMove(float dx, float dy) {
    std::lock_guard lock(_mutex);
    _events.push_back(RecordedInput::relativeMove(dx, dy));
    _cursor.moveRelative(dx, dy);
}

void RecordingMouseAndKeyboard::getMousePos(int* x, int* y) {
    std::lock_guard lock(_mutex);
    // Either pointer may be null to skip that coordinate.
    if (x) *x = _cursor.x();
    if (y) *y = _cursor.y();
}

void RecordingMouseAndKeyboard::getPrimaryScreenResolution(int* width, int* height) {
    std::lock_guard lock(_mutex);
    if (width) *width = _cursor.width();
    if (height) *height = _cursor.height();
}

}  // namespace tavrinUtils
