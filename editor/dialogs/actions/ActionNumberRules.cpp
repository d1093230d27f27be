/*
 * rule() builds each field rule from a step, two limit pairs and a decimals flag. unsetBelowZero
 * adds the "-1" texts on top of that. kNone, the zero pair, is used as the leave limits by every
 * rule except kDeadZone.
 */
#include "editor/dialogs/actions/ActionNumberRules.h"

namespace velkaro::editor::actionrules {
namespace {

constexpr NumberLimits kNone{0.0f, 0.0f};

NumberFieldRule rule(float step, NumberLimits onStep, NumberLimits onLeave, bool threeDecimals) {
    NumberFieldRule made;
    made.step = step;
    made.onStep = onStep;
    made.onLeave = onLeave;
    made.threeDecimals = threeDecimals;
    return made;
}

// "-1" stands for "not set": a negative result is "-1", except that a step up
// from it starts at zero.
NumberFieldRule unsetBelowZero(NumberFieldRule made) {
    made.negativeOnStep = "-1";
    made.negativeOnStepUp = "0.000";
    made.negativeOnLeave = "-1";
    return made;
}

}  // namespace

const NumberFieldRule kSpinMultiplier = rule(0.005f, {0.0f, 32767.0f}, kNone, true);
const NumberFieldRule kMultiplier = rule(0.005f, {-16383.0f, 16383.0f}, kNone, true);
const NumberFieldRule kActivePixels = rule(1.0f, {-1.0f, 32767.0f}, kNone, false);
// Only the dead zone has leave limits. For example, a step down from "0.000" by 0.005 goes below
// zero and shows "-1"; a step up from "-1" shows "0.000".
const NumberFieldRule kDeadZone = unsetBelowZero(rule(0.005f, {-1.0f, 1.0f}, {-1.0f, 1.0f}, true));
const NumberFieldRule kSpinSpeed = unsetBelowZero(rule(0.005f, {-16383.5f, 16383.5f}, kNone, true));
const NumberFieldRule kSpinDegrees = rule(1.0f, {-16383.5f, 16383.5f}, kNone, false);
const NumberFieldRule kSpinDuration = rule(1.0f, {0.0f, 32767.0f}, kNone, false);
const NumberFieldRule kDisableDuration = rule(1.0f, {-1.0f, 32767.0f}, kNone, false);
const NumberFieldRule kTypeInterval = rule(1.0f, {0.0f, 32767.0f}, kNone, false);

}  // namespace velkaro::editor::actionrules
