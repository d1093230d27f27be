#include "runtime/output/IOHandlerTavrinUtilsImpl.h"

#include <limits>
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

void sendScanCode(tavrinUtils::Holder holder, std::uint8_t tableCode, int press, int release) {
    mouseAndKeyboard::sendKeyStateFor(holder, velkaro::keys::prefixedScanCode(tableCode), press, release);
}

// The character's key on the US layout. Its modifier is pressed only when
// no key that gives it is down already, and then released at once: a shift
// that another binding holds stays held.
void sendUsLayoutCharacter(tavrinUtils::Holder holder, unsigned char character, int press, int release) {
    const velkaro::keys::CharacterKey key = velkaro::keys::usLayoutKeyForCharacter(character);
    if (key.scanCode == 0) return;  // no key types it
    const ModifierKeys modifier = modifierKeys(key.shiftState);
    const bool pressModifier = modifier.pressed != nullptr && !heldThroughTheOutput(modifier.pressed) &&
                               !heldThroughTheOutput(modifier.alsoGivesIt);
    const std::uint8_t pressedModifier = pressModifier ? velkaro::keys::keyCodeFromString(modifier.pressed) : 0;
    if (pressedModifier != 0) sendScanCode(holder, pressedModifier, kPressOnly, 0);
    sendScanCode(holder, key.scanCode, press, release);
    if (pressedModifier != 0) sendScanCode(holder, pressedModifier, 0, kReleaseOnly);
}

tavrinUtils::Holder holderOf(const void* holder) {
    if (holder == IOHandlerBase::kEveryHolder) return tavrinUtils::kEveryHolder;
    return reinterpret_cast<tavrinUtils::Holder>(holder);
}

// What a character of a text is typed as: a character that arrives as
// written (a line feed as the Return key, as a carriage return is), or none
// for the control characters without a key of their own, which go to their
// US key combination (Ctrl+C for character 3, Ctrl+Backspace for Delete).
std::optional<char32_t> typedAsCharacter(char32_t character) {
    switch (character) {
    case U'\n':
    case U'\r':
        return U'\r';
    case U'\t':
    case U'\b':
    case 0x1B:  // Escape
        return character;
    default:
        if (character < 0x20 || character == 0x7F) return std::nullopt;
        return character;
    }
}

}  // namespace

void IOHandlerTavrinUtilsImpl::sendMouseClick(int press, int release) {
    sendMouseClickFor(nullptr, press, release);
}

void IOHandlerTavrinUtilsImpl::sendMouseClickFor(const void* holder, int press, int release) {
    mouseAndKeyboard::sendMouseClickFor(holderOf(holder), press, release);
}

void IOHandlerTavrinUtilsImpl::sendMouseWheelMove(int notches) {
    mouseAndKeyboard::sendMouseWheelMove(notches);
}

void IOHandlerTavrinUtilsImpl::sendKeyState(const char* keyName, int press, int release) {
    sendKeyStateFor(nullptr, keyName, press, release);
}

void IOHandlerTavrinUtilsImpl::sendKeyStateFor(const void* holder, const char* keyName, int press, int release) {
    const std::string_view name = keyName != nullptr ? std::string_view(keyName) : std::string_view();

    if (name.size() == 1) {
        sendUsLayoutCharacter(holderOf(holder), static_cast<unsigned char>(name[0]), press, release);
        return;
    }
    if (velkaro::keys::isMediaKey(name)) {
        const std::uint8_t virtualKey = velkaro::keys::virtualKeyCodeFromString(name);
        mouseAndKeyboard::sendVirtualKeyStateFor(holderOf(holder), virtualKey, press, release);
        return;
    }
    const std::uint8_t scanCode = velkaro::keys::keyCodeFromString(name);
    if (scanCode == 0) return;  // unknown name, reported by the table
    sendScanCode(holderOf(holder), scanCode, press, release);
}

bool IOHandlerTavrinUtilsImpl::sendTextCharacter(const char* character, int press, int release) {
    const std::optional<char32_t> codePoint =
        velkaro::output::singleCharacter(character != nullptr ? std::string_view(character) : std::string_view());
    if (!codePoint) return true;
    if (const std::optional<char32_t> typed = typedAsCharacter(*codePoint)) {
        return mouseAndKeyboard::sendCharacter(*typed, press, release);
    }
    sendUsLayoutCharacter(tavrinUtils::kNoHolder, static_cast<unsigned char>(*codePoint), press, release);
    return true;
}

double IOHandlerTavrinUtilsImpl::prepareTextCharacter(const char* character) {
    const std::optional<char32_t> codePoint =
        velkaro::output::singleCharacter(character != nullptr ? std::string_view(character) : std::string_view());
    if (!codePoint) return 0.0;
    const std::optional<char32_t> typed = typedAsCharacter(*codePoint);
    return typed ? mouseAndKeyboard::prepareCharacter(*typed) : 0.0;
}

double IOHandlerTavrinUtilsImpl::longestTextPress() {
    const int longest = mouseAndKeyboard::longestTypedPress();
    return longest == tavrinUtils::IMouseAndKeyboardBackend::kNoPressLimit ? std::numeric_limits<double>::infinity()
                                                                          : static_cast<double>(longest);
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
