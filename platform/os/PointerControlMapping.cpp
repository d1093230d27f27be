/*
 * Converts between speed-and-level values and the X acceleration fraction through one multiplier
 * table: writing multiplies and reduces, while reading picks the level from the factor first and
 * then the nearest speed.
 */
#include "platform/os/PointerControlMapping.h"

#include <array>
#include <cmath>
#include <numeric>

namespace velkaro::os {
namespace {

constexpr std::array<int, 21> kSpeedIn32nds = {0,  1,  2,  4,  8,  12, 16, 20, 24,  28, 32,
                                               40, 48, 56, 64, 72, 80, 88, 96, 104, 112};

int levelFactor(int level) {
    return level <= 0 ? 1 : (level == 1 ? 2 : 4);
}

}  // namespace

int speedMultiplierIn32nds(int speed) {
    // An invalid speed gets 32, the unscaled multiplier, so index 0 of the table is never reached.
    return isValidMouseSpeed(speed) ? kSpeedIn32nds[static_cast<std::size_t>(speed)] : 32;
}

PointerControl pointerControlForSettings(const MouseSettingsValues& values) {
    int numerator = speedMultiplierIn32nds(values.speed) * levelFactor(values.acceleration.level);
    int denominator = 32;
    // Example: speed 11 at level 0 gives 40/32; gcd 8 reduces it to 5/4.
    int divisor = std::gcd(numerator, denominator);
    PointerControl control;
    control.accelNumerator = numerator / divisor;
    control.accelDenominator = denominator / divisor;
    control.threshold = values.acceleration.threshold1;
    return control;
}

MouseSettingsValues settingsForPointerControl(const PointerControl& control) {
    double factor = 1.0;
    if (control.accelNumerator > 0 && control.accelDenominator > 0) {
        factor = static_cast<double>(control.accelNumerator) / control.accelDenominator;
    }
    MouseSettingsValues values;
    // Example: 2/1 gives factor 2, level 1, wanted 32, so speed 10; a factor of exactly 4 counts
    // as level 2.
    int level = factor <= 1.0 ? 0 : (factor < 4.0 ? 1 : 2);
    double wanted = factor / levelFactor(level) * 32.0;
    int best = kUnscaledMouseSpeed;
    double bestDistance = -1.0;
    for (int speed = kMinMouseSpeed; speed <= kMaxMouseSpeed; ++speed) {
        double distance = std::fabs(kSpeedIn32nds[static_cast<std::size_t>(speed)] - wanted);
        // Strict less-than keeps the lower speed on a tie.
        if (bestDistance < 0.0 || distance < bestDistance) {
            best = speed;
            bestDistance = distance;
        }
    }
    values.speed = best;
    values.acceleration.level = level;
    values.acceleration.threshold1 = control.threshold > 0 ? control.threshold : 0;
    // At level 2 both thresholds come from the one X threshold.
    values.acceleration.threshold2 = level == 2 ? values.acceleration.threshold1 : 0;
    return values;
}

}  // namespace velkaro::os
