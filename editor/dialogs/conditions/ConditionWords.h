// The words of the condition dialogs' drop-down lists and how a stored text
// picks an entry. Each list's entries stand in a fixed order, since a word is
// mapped to an entry position; what a list stores on OK is its selected
// entry lower-cased. Also the rules by which live controller input picks an
// entry. No Qt here.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace velkaro::editor {

// Entries of the lists, in their order.
inline constexpr std::array<const char*, 7> kButtonEntries = {"1", "2", "3", "4", "BUMPER", "JOYSTICK", "START"};
inline constexpr std::array<const char*, 8> kActivateButtonEntries = {"1",        "2",     "3",      "4",
                                                                      "BUMPER", "JOYSTICK", "START", "TRIGGER"};
inline constexpr std::array<const char*, 9> kJoystickDirectionEntries = {
    "up", "down", "left", "right", "up_left", "up_right", "down_left", "down_right", "any"};
inline constexpr std::array<const char*, 4> kAxisEntries = {"X", "Y", "Z", "MAGNITUDE"};
inline constexpr std::array<const char*, 4> kPointDirectionEntries = {"up", "down", "left", "right"};
inline constexpr std::array<const char*, 6> kTiltDirectionEntries = {"up", "down", "left", "right", "cw", "ccw"};
inline constexpr std::array<const char*, 7> kVelocityDirectionEntries = {"up",      "down",     "left", "right",
                                                                         "forward", "backward", "any"};

// No entry selected.
inline constexpr int kNoEntry = -1;

// The button dialog's Button list: empty "1", "bumper", "joystick", "start"
// their entries, any other text the entry of its leading whole number (1 to
// 7), else none.
int buttonEntryOf(const std::string& which);
// The Button entry of a controller button mask; none for any other mask.
int buttonEntryOfMask(std::uint16_t mask);

// The joystick dialog's Direction list: each word its entry, empty "up", any
// other text "any".
int joystickDirectionEntryOf(const std::string& direction);
// The direction entry a stick pushed to (x, y) selects (y positive up), or
// nothing while it is pushed no further than 0.9 from the centre. "any" is
// never the result.
std::optional<int> capturedJoystickDirection(float x, float y);

// The trigger dialog's threshold as it opens: "-1" (no custom threshold) for
// an empty text and for one that, compared as text, is not above "0" or not
// below "1"; otherwise the text itself.
std::string openingTriggerThreshold(const std::string& threshold);
// The hand whose trigger the capture shows: 1 (right) when its value is at
// least the left one's, else 0 (left).
int triggerHandOf(float left, float right);

// The distance dialogs' Axis list: "x", "y", "z" their entries, any other
// text MAGNITUDE.
int axisEntryOf(const std::string& axis);

// The point gesture's Direction list: its four words and empty ("up");
// anything else none.
int pointDirectionEntryOf(const std::string& direction);
// The point gesture's activate-button list: "bumper", "joystick", "start",
// "trigger" and empty (TRIGGER), any other text the entry of its leading
// whole number (1 to 8), else none.
int activateButtonEntryOf(const std::string& which);
// The hand (0 left, 1 right) of the activate button: its own controller
// text when it has one (right for "P1R" and "P2R"), else the condition's
// controller, or "P1L" when both are empty (left for "P1L" and "P2L").
int activateButtonHandOf(const std::string& buttonController, const std::string& controller);

// The tilt gesture's Direction list: "down", "left", "right", "cw", "ccw"
// their entries, anything else "up".
int tiltDirectionEntryOf(const std::string& direction);
// Whether a tilt direction entry is a rotation (cw or ccw), which alone may
// disable the exclusive check.
bool isRotationEntry(int entry);

// The velocity gesture's Direction list: its seven words, "back"
// (backward) and empty (up); anything else none.
int velocityDirectionEntryOf(const std::string& direction);

}  // namespace velkaro::editor
