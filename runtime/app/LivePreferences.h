// What the preferences dialog hands to the engine while it is open, before
// anything is stored: the sensitivity scales of its sliders and the pitch
// offset. Every call takes the engine lock.
#pragma once

#include <array>

class CAdvancedSettings;
class VelkaroEngine;

// The eleven scale sliders of the dialog (the ten sensitivities and the
// gesture sensitivity): record field, engine setter, control.
struct ScaleSlider {
    const char* name;
    int id;
    int CAdvancedSettings::*field;
    void (VelkaroEngine::*setter)(float);
    const char* toolTip;
};
extern const std::array<ScaleSlider, 11> kScaleSliders;

// Slider positions in the order of kScaleSliders (percent), and the pitch
// offset slider (degrees).
struct SliderPositions {
    std::array<int, 11> scales{};
    int pitchOffset = 0;
};

// The active game (if any) is told that its pointer was just enabled, so it
// starts afresh from the new scales; then every scale (position / 100) and
// the pitch offset (degrees as radians) reach the engine.
void passSlidersToEngine(VelkaroEngine& engine, const SliderPositions& positions);
