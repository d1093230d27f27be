// How the Windows-style mouse speed and acceleration map onto the X pointer
// control (acceleration factor numerator/denominator and one threshold).
//
// Speed s stands for the Windows pointer-speed multiplier m(s), in 32nds:
//   s    1  2  3  4  5   6   7   8   9  10  11  12  13  14  15  16  17  18   19   20
//   32*m 1  2  4  8  12  16  20  24  28 32  40  48  56  64  72  80  88  96  104  112
// Level L stands for the factor a(L) = 1, 2, 4 for L = 0, 1, 2.
//
// Settings to X:   factor = m(s) * a(L) (as a reduced fraction over 32),
//                  threshold = threshold1.
// X to settings:   f = numerator / denominator (1 when not positive);
//                  L = 0 when f <= 1, 1 when f < 4, else 2;
//                  s = the speed whose m(s) is nearest to f / a(L) (the lower
//                  one on a tie); threshold1 = the X threshold (0 when
//                  negative); threshold2 = threshold1 at level 2, else 0.
// X applies its factor to pointer motion past the threshold, so speed 10 with
// acceleration off gives 1/1, unscaled motion. Speed and level scale the same
// factor, so reading explains a factor by the level first: speed 11 without
// acceleration is written as 5/4 and, taken alone, reads as speed 7 at level 1. The X server's own defaults
// (2/1, threshold 4) read as speed 10, acceleration (4, 0, 1), which maps back
// to the same values. Values that the mapping cannot carry through X (a
// threshold2 below level 2, say) are kept by the backend so that reading
// back gives what was set (see X11MouseSettings.h).
#pragma once

#include "platform/os/MouseSettings.h"

namespace velkaro::os {

struct PointerControl {
    int accelNumerator = 1;
    int accelDenominator = 1;
    int threshold = 0;

    friend bool operator==(const PointerControl&, const PointerControl&) = default;
};

struct MouseSettingsValues {
    int speed = kUnscaledMouseSpeed;
    MouseAcceleration acceleration;

    friend bool operator==(const MouseSettingsValues&, const MouseSettingsValues&) = default;
};

// Pointer-speed multiplier of a valid speed, in 32nds.
int speedMultiplierIn32nds(int speed);

// Valid values only (see MouseSettings.h).
PointerControl pointerControlForSettings(const MouseSettingsValues& values);
MouseSettingsValues settingsForPointerControl(const PointerControl& control);

}  // namespace velkaro::os
