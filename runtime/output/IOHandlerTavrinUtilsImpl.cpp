#include "runtime/output/IOHandlerTavrinUtilsImpl.h"

#include <string_view>

#include "platform/tavrin_utils/mouseAndKeyboard.h"
#include "runtime/keys/KeyNameTables.h"
#include "runtime/keys/UsKeyboardLayout.h"
#include "runtime/output/ForegroundWindowText.h"

using tavrinUtils::mouseAndKeyboard;

namespace {

constexpr int kPressOnly = 1;
constexpr int kReleaseOnly = 1;

// The modifier key wrapped around a character that needs exactly one of
// shift, control or alt; 0 when it needs none or a combination.
std::uint8_t modifierScanCode(std::uint8_t shiftState) {
    switch (shiftState) {
    case velkaro::keys::kShiftBit:
        return velkaro::keys::keyCodeFromString("left_shift");
    case velkaro::keys::kControlBit:
        return velkaro::keys::keyCodeFromString("left_ctrl");
    case velkaro::keys::kAltBit:
        return velkaro::keys::keyCodeFromString("left_alt");
    default:
        return 0;
    }
}

void sendScanCode(std::uint8_t tableCode, int press, int release) {
    mouseAndKeyboard::sendKeyState(velkaro::keys::prefixedScanCode(tableCode), press, release);
}

void sendCharacter(unsigned char character, int press, int release) {
    const velkaro::keys::CharacterKey key = velkaro::keys::usLayoutKeyForCharacter(character);
    if (key.scanCode == 0) return;  // no key types it
    const std::uint8_t modifier = modifierScanCode(key.shiftState);
    if (modifier != 0) sendScanCode(modifier, kPressOnly, 0);
    sendScanCode(key.scanCode, press, release);
    if (modifier != 0) sendScanCode(modifier, 0, kReleaseOnly);
}

}  // namespace

void IOHandlerTavrinUtilsImpl::sendMouseClick(int press, int release) {
    mouseAndKeyboard::sendMouseClick(press, release);
}

void IOHandlerTavrinUtilsImpl::sendMouseWheelMove(int notches) {
    mouseAndKeyboard::sendMouseWheelMove(notches);
}

void IOHandlerTavrinUtilsImpl::sendKeyState(const char* keyName, int press, int release) {
    const std::string_view name = keyName != nullptr ? std::string_view(keyName) : std::string_view();

    if (name.size() == 1) {
        sendCharacter(static_cast<unsigned char>(name[0]), press, release);
        return;
    }
    if (velkaro::keys::isMediaKey(name)) {
        const std::uint8_t virtualKey = velkaro::keys::virtualKeyCodeFromString(name);
        mouseAndKeyboard::sendVirtualKeyState(virtualKey, press, release);
        return;
    }
    const std::uint8_t scanCode = velkaro::keys::keyCodeFromString(name);
    if (scanCode == 0) return;  // unknown name, reported by the table
    sendScanCode(scanCode, press, release);
}

void IOHandlerTavrinUtilsImpl::sendAbsoluteMouseMove(float x, float y) {
    mouseAndKeyboard::sendAbsoluteMouseMove(x, y);
}

void IOHandlerTavrinUtilsImpl::sendRelativeMouseMove(float dx, float dy) {
    mouseAndKeyboard::sendRelativeMouseMove(dx, dy);
}

void IOHandlerTavrinUtilsImpl::getMousePos(int* x, int* y) {
    mouseAndKeyboard::getMousePos(x, y);
}

void IOHandlerTavrinUtilsImpl::getPrimaryScreenResolution(int* width, int* height) {
    mouseAndKeyboard::getPrimaryScreenResolution(width, height);
}

int IOHandlerTavrinUtilsImpl::getForegroundWindowText(wchar_t* buffer, int capacity) {
    return velkaro::output::foregroundWindowText(buffer, capacity);
}

int IOHandlerTavrinUtilsImpl::virtualKeyCodeFromString(const char* keyName) {
    const std::string_view name = keyName != nullptr ? std::string_view(keyName) : std::string_view();
    return velkaro::keys::virtualKeyCodeFromString(name);
}
