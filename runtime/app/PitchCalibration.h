// Pitch calibration: which controller is measured and the pitch of its
// neutral position. The calibrated hand is the one that does not hold the
// pointer: the right one (P1R) when the active game's pointer is on "P1L",
// the left one (P1L) otherwise (no active game included).
#pragma once

#include <QString>
#include <optional>
#include <string>

#include "platform/tavrin/tavrin.h"
#include "platform/tavrin_utils/controller_manager.h"

tavrinUtils::controller_desc calibrationController(const std::string& pointerController);

// "Put the left controller in a neutral position and press calibrate." or
// the same for the right one.
QString calibrationPrompt(tavrinUtils::controller_desc controller);

// The controller's pitch in radians: pi/2 minus the angle between its
// forward direction (its rotation applied to (0, 0, -1)) and straight up.
// Nothing when the record has no forward direction (a rotation of length 0
// or not finite), so a broken frame never yields a pitch that is not a
// number.
std::optional<float> measuredPitch(const _tavrinControllerData& record);

// Radians as whole degrees, cut toward zero (the pitch slider's position).
int wholeDegrees(float radians);
