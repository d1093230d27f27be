/*
 * Maps stored condition words to entry numbers of the dialogs' drop-down lists, and turns raw
 * controller readings into a joystick direction or a trigger hand. Each EntryOf function has its
 * own rule for empty or unknown text. Some fall back to a fixed entry; others return kNoEntry, so
 * the list shows nothing and the stored word survives OK.
 */
#include "editor/dialogs/conditions/ConditionWords.h"

#include <cmath>
#include <cstdlib>
#include <numbers>

namespace velkaro::editor {
namespace {

template <std::size_t N>
int entryOfWord(const std::array<const char*, N>& entries, const std::string& word) {
    for (std::size_t i = 0; i < N; ++i) {
        // The comparison is exact and case-sensitive, and the first matching entry wins.
        if (word == entries[i]) return static_cast<int>(i);
    }
    return kNoEntry;
}

// The entry at the text's leading whole number minus one (read as atoi reads
// it), or none when that is no entry.
int entryOfLeadingNumber(const std::string& text, int entryCount) {
    const long number = std::strtol(text.c_str(), nullptr, 10);
    // For example, "3" or "3x" gives entry 2. "0", text without leading digits, or a number above
    // the count gives kNoEntry.
    return number >= 1 && number <= entryCount ? static_cast<int>(number - 1) : kNoEntry;
}

enum Direction { kUp, kDown, kLeft, kRight, kUpLeft, kUpRight, kDownLeft, kDownRight };

}  // namespace

int buttonEntryOf(const std::string& which) {
    if (which.empty()) return 0;
    if (which == "bumper") return 4;
    if (which == "joystick") return 5;
    if (which == "start") return 6;
    return entryOfLeadingNumber(which, static_cast<int>(kButtonEntries.size()));
}

// Only these single mask values map to an entry; any other value, including two of them combined,
// gives kNoEntry.
int buttonEntryOfMask(std::uint16_t mask) {
    switch (mask) {
    case 0x20: return 0;
    case 0x40: return 1;
    case 0x08: return 2;
    case 0x10: return 3;
    case 0x80: return 4;
    case 0x100: return 5;
    case 0x01: return 6;
    default: return kNoEntry;
    }
}

int joystickDirectionEntryOf(const std::string& direction) {
    if (direction.empty()) return kUp;
    const int entry = entryOfWord(kJoystickDirectionEntries, direction);
    // An unknown word selects the last entry rather than none.
    return entry == kNoEntry ? static_cast<int>(kJoystickDirectionEntries.size()) - 1 : entry;
}

std::optional<int> capturedJoystickDirection(float x, float y) {
    // The negated test also rejects NaN readings. A stick at (0.6, 0.6) has a length of about 0.85
    // and is ignored.
    if (!(std::sqrt(x * x + y * y) > 0.9f)) return std::nullopt;
    const float angle = std::atan2(y, x);
    // Windows of half a radian either side of each diagonal and axis; they
    // overlap, and the first that holds the angle wins.
    constexpr float kQuarter = std::numbers::pi_v<float> / 4.0f;
    const auto within = [angle](float centre) { return angle >= centre - 0.5f && angle <= centre + 0.5f; };
    // Trace: x 0.7 and y 0.7 give a length of 0.99 and an angle of about 0.785. That is outside
    // right's open window, so the up-right window around pi/4 takes it. Together the windows cover
    // every angle from about -2.86 to 2.86, so only angles beyond that reach the left fallback.
    if (angle > -0.5f && angle < 0.5f) return kRight;
    if (within(kQuarter)) return kUpRight;
    if (within(2.0f * kQuarter)) return kUp;
    if (within(3.0f * kQuarter)) return kUpLeft;
    if (within(-2.0f * kQuarter)) return kDown;
    if (within(-3.0f * kQuarter)) return kDownLeft;
    if (within(-kQuarter)) return kDownRight;
    return kLeft;
}

std::string openingTriggerThreshold(const std::string& threshold) {
    if (threshold.empty() || threshold <= "0" || threshold >= "1") return "-1";
    return threshold;
}

// Ties go to the right hand (1), including both triggers at zero.
int triggerHandOf(float left, float right) { return right >= left ? 1 : 0; }

int axisEntryOf(const std::string& axis) {
    if (axis == "x") return 0;
    if (axis == "y") return 1;
    if (axis == "z") return 2;
    return 3;
}

int pointDirectionEntryOf(const std::string& direction) {
    return direction.empty() ? kUp : entryOfWord(kPointDirectionEntries, direction);
}

int activateButtonEntryOf(const std::string& which) {
    if (which == "bumper") return 4;
    if (which == "joystick") return 5;
    if (which == "start") return 6;
    // An empty word opens as the trigger entry, the same as "trigger" itself.
    if (which == "trigger" || which.empty()) return 7;
    return entryOfLeadingNumber(which, static_cast<int>(kActivateButtonEntries.size()));
}

int activateButtonHandOf(const std::string& buttonController, const std::string& controller) {
    // A stored button controller decides alone: only P1R and P2R mean right, so any other
    // non-empty text means left.
    if (!buttonController.empty()) return buttonController == "P1R" || buttonController == "P2R" ? 1 : 0;
    const std::string fallback = controller.empty() ? "P1L" : controller;
    return fallback == "P1L" || fallback == "P2L" ? 0 : 1;
}

int tiltDirectionEntryOf(const std::string& direction) {
    const int entry = entryOfWord(kTiltDirectionEntries, direction);
    return entry == kNoEntry ? kUp : entry;
}

bool isRotationEntry(int entry) { return entry == 4 || entry == 5; }

int velocityDirectionEntryOf(const std::string& direction) {
    if (direction.empty()) return kUp;
    if (direction == "back") return 5;
    return entryOfWord(kVelocityDirectionEntries, direction);
}

}  // namespace velkaro::editor
