/*
 * Picks the controller to calibrate from the pointer's controller name, words its prompt, and
 * turns a controller record into a pitch and a slider position.
 */
#include "runtime/app/PitchCalibration.h"

#include <cmath>

#include "engine/bindings/VectorMath.h"

tavrinUtils::controller_desc calibrationController(const std::string& pointerController)
{
    // An empty name (no active game) is not "P1L", so it gives P1L.
    return pointerController == "P1L" ? tavrinUtils::P1R : tavrinUtils::P1L;
}

QString calibrationPrompt(tavrinUtils::controller_desc controller)
{
    return controller == tavrinUtils::P1R
               ? QStringLiteral("Put the right controller in a neutral position and press calibrate.")
               : QStringLiteral("Put the left controller in a neutral position and press calibrate.");
}

std::optional<float> measuredPitch(const _tavrinControllerData& record)
{
    tavrinMath::Vector3 forward = Matrix3x3(record.rotationMatrix) * tavrinMath::Vector3{0.0f, 0.0f, -1.0f};
    if (!normalize(forward))
        return std::nullopt;
    // 1.5707964f is pi/2. A forward.y of 0 (level) gives a pitch of 0; a forward.y of 1 (straight
    // up) gives pi/2.
    return 1.5707964f - clampedAcos(forward.y);
}

int wholeDegrees(float radians)
{
    // For example, -0.5 radians is -28.65 degrees and becomes -28.
    return static_cast<int>(radians * 180.0 / 3.14159265358979323846);
}
