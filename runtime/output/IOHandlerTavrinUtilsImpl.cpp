#include "runtime/output/IOHandlerTavrinUtilsImpl.h"

#include <optional>
#include <string_view>

#include "platform/tavrin_utils/mouseAndKeyboard.h"
#include "runtime/keys/KeyNameTables.h"
#include "runtime/keys/UsKeyboardLayout.h"
#include "runtime/output/ForegroundWindowText.h"
#include "runtime/output/WideText.h"

using tavrinUtils::mouseAndKeyboard;

namespace {

constexpr int kPressOnly = 1;
constexpr int kReleaseOnly = 1;

// The modifier key pressed for a character that needs exactly one of shift,
// control or alt, and the other key that gives the same modifier; none when
// it needs none or a combination. The right alt key is left out: on many
// layouts it is AltGr.
struct ModifierKeys {
    const char* pressed = nullptr;
    const char* alsoGivesIt = nullptr;
};

ModifierKeys modifierKeys(std::uint8_t shiftState) {
    switch (shiftState) {
    case velkaro::keys::kShiftBit:
        return {"left_shift", "right_shift"};
    case velkaro::keys::kControlBit:
        return {"left_ctrl", "right_ctrl"};
    case velkaro::keys::kAltBit:
        return {"left_alt", nullptr};
    default:
        return {};
    }
}

// The key is held down through the output (by another binding, say).
bool heldThroughTheOutput(const char* keyName) {
    if (keyName == nullptr) return false;
    return mouseAndKeyboard::holdsKey(velkaro::keys::prefixedScanCode(velkaro::keys::keyCodeFromString(keyName)));
}

void sendScanCode(std::uint8_t tableCode, int press, int release) {
    mouseAndKeyboard::sendKeyState(velkaro::keys::prefixedScanCode(tableCode), press, release);
}

// The character's key on the US layout. Its modifier is pressed only when
// no key that gives it is down already, and then released at once: a shift
// that another binding holds stays held.
void sendUsLayoutCharacter(unsigned char character, int press, int release) {
    const velkaro::keys::CharacterKey key = velkaro::keys::usLayoutKeyForCharacter(character);
    if (key.scanCode == 0) return;  // no key types it
    const ModifierKeys modifier = modifierKeys(key.shiftState);
    const bool pressModifier = modifier.pressed != nullptr && !heldThroughTheOutput(modifier.pressed) &&
                               !heldThroughTheOutput(modifier.alsoGivesIt);
    const std::uint8_t pressedModifier = pressModifier ? velkaro::keys::keyCodeFromString(modifier.pressed) : 0;
    if (pressedModifier != 0) sendScanCode(pressedModifier, kPressOnly, 0);
    sendScanCode(key.scanCode, press, release);
    if (pressedModifier != 0) sendScanCode(pressedModifier, 0, kReleaseOnly);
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
        sendUsLayoutCharacter(static_cast<unsigned char>(name[0]), press, release);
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

void IOHandlerTavrinUtilsImpl::sendTextCharacter(const char* character, int press, int release) {
    const std::optional<char32_t> codePoint =
        velkaro::output::singleCharacter(character != nullptr ? std::string_view(character) : std::string_view());
    if (!codePoint) return;
    // Control characters (the return that auto_enter appends, a tab) are keys
    // of their own, in the same place on every layout.
    if (*codePoint < 0x20 || *codePoint == 0x7F) {
        sendUsLayoutCharacter(static_cast<unsigned char>(*codePoint), press, release);
        return;
    }
    mouseAndKeyboard::sendCharacter(*codePoint, press, release);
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
