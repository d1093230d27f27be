/*
 * Holds the table of the dialog's eleven scale sliders and the function that passes slider
 * positions to the engine. Each table entry links a control's name and number to a settings field
 * and an engine setter, and the dialog's position array is indexed in the same order. Passing the
 * positions takes the engine lock once for the whole update, so a tick never runs between two of
 * the setters. It then tells the active game about the change, calls each setter through its
 * member pointer with the position divided by 100, and converts the pitch offset from degrees to
 * radians.
 */
#include "runtime/app/LivePreferences.h"

#include "engine/core/Game.h"
#include "engine/core/VelkaroEngine.h"
#include "runtime/app/CAdvancedSettings.h"
#include "runtime/app/EngineLock.h"

namespace {

using A = CAdvancedSettings;
using E = VelkaroEngine;

}  // namespace

// The order of these entries is the order of SliderPositions::scales. Reordering them would send
// positions to the wrong setters.
const std::array<ScaleSlider, 11> kScaleSliders{{
    {"wandSlider", 1059, &A::wandSensitivity, &E::setWandSensitivityMultiplier,
     "Controls cursor sensitivity when using the Wand mode (cursor or non-fps games)."},
    {"mouselookSlider", 1015, &A::mouselookSensitivity, &E::setMouselookSensitivityMultiplier,
     "Controls view sensitivity when using the Mouselook view mode."},
    {"freelookMouselookSlider", 1073, &A::freelookMouselookSensitivity, &E::setFreelookMouselookSensitivityMultiplier,
     "Controls view sensitivity when sighted when using the Freelook view mode."},
    {"freelookSlider", 1072, &A::freelookSensitivity, &E::setFreelookSensitivityMultiplier,
     "Controls view sensitivity when using the Freelook view mode."},
    {"dualAnalogMouselookSlider", 1069, &A::dualAnalogMouselookSensitivity,
     &E::setDualAnalogMouselookSensitivityMultiplier,
     "Controls the Mouselook portion of the view sensitivity when using the Dual Analog view mode"},
    {"dualAnalogJoystickSlider", 1070, &A::dualAnalogJoystickSensitivity,
     &E::setDualAnalogJoystickSensitivityMultiplier,
     "Controls the analog stick view sensitivity for games using the Dual Analog view mode."},
    {"hybridMouselookSlider", 1062, &A::hybridMouselookSensitivity, &E::setHybridMouselookSensitivityMultiplier,
     "Controls the Mouselook portion of the view sensitivity when using the Hybrid view mode"},
    {"hybridFreelookSlider", 1064, &A::hybridFreelookSensitivity, &E::setHybridFreelookSensitivityMultiplier,
     "Controls the Freelook portion of the view sensitivity when using the Hybrid mode"},
    {"akimboMouselookSlider", 1067, &A::akimboMouselookSensitivity, &E::setAkimboMouselookSensitivityMultiplier,
     "Controls the Mouselook portion of the view sensitivity when using the Akimbo mode"},
    {"akimboFreelookSlider", 1068, &A::akimboFreelookSensitivity, &E::setAkimboFreelookSensitivityMultiplier,
     "Controls the Freelook portion of the view sensitivity when using the Akimbo mode"},
    {"gestureSlider", 1058, &A::gestureSensitivity, &E::setGestureSensitivityMultiplier,
     "Controls how sensitive gestures are. A smaller value means that it will take less motion to trigger the "
     "gesture."},
}};

void passSlidersToEngine(VelkaroEngine& engine, const SliderPositions& positions)
{
    // The lock is held for all the setters, so the tick sees either the old scales or the new ones
    // and never a mix.
    EngineLock lock(engineMutex());
    // With no active game no game is touched.
    if (auto* game = dynamic_cast<Game*>(engine.getActiveGame()))
        game->setMousePointerJustEnabled();
    for (size_t i = 0; i < kScaleSliders.size(); ++i)
        (engine.*kScaleSliders[i].setter)(static_cast<float>(positions.scales[i]) / 100.0f);
    // The conversion is done in double and then narrowed; for example, 90 degrees gives about
    // 1.5708.
    engine.setPitchOffsetVal(static_cast<float>(positions.pitchOffset * 3.14159265358979323846 / 180.0));
}
