// The rules of the number boxes of the action dialogs: the arrows' step, the
// limits after a step and after leaving the box, the decimals, and what a
// result below zero becomes where "-1" means "not set" (dead zone, speed).
#pragma once

#include "editor/dialogs/RuledNumberBox.h"

namespace velkaro::editor {

namespace actionrules {

// Calibrate Spin: Spin Multiplier.
extern const NumberFieldRule kSpinMultiplier;
// Sensitivity Multiplier: Multiplier.
extern const NumberFieldRule kMultiplier;
// Set Active Pixels: Horizontal and Vertical.
extern const NumberFieldRule kActivePixels;
// Set Joystick Mode: Dead Zone, -1 to 1; below zero is "-1" ("0.000" after a
// step up).
extern const NumberFieldRule kDeadZone;
// Spin View: Speed (below zero as the dead zone), Degrees and Duration.
extern const NumberFieldRule kSpinSpeed;
extern const NumberFieldRule kSpinDegrees;
extern const NumberFieldRule kSpinDuration;
// The free texts with arrows: the Duration of Disable Binding and Disable
// Binding Group (-1: until enabled again) and the Type Interval of Type
// String step whole milliseconds; what is typed is stored as typed.
extern const NumberFieldRule kDisableDuration;
extern const NumberFieldRule kTypeInterval;

}  // namespace actionrules

}  // namespace velkaro::editor
