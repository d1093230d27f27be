// The engine-wide tuning record, handed to every game update and from there to
// every pointer, joystick, binding, condition and action. A negative scale
// means "not set": its readers then use mouselook_scale.
#pragma once

#include <string>

class GlobalParams {
public:
    // Pitch offset in radians for tilt gestures (and freelook): taken off the
    // controller's pitch before the gesture thresholds are compared.
    float tilt_gesture_pitch_offset = 0.0f;
    // Position filter: near range (mm), near value, far range (mm), far value.
    float filter_params[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    float mouselook_scale = 1.0f;
    float freelook_scale = -1.0f;
    float freelook_mouselook_scale = -1.0f;
    float hybrid_mouselook_scale = -1.0f;
    float hybrid_freelook_scale = -1.0f;
    float akimbo_mouselook_scale = -1.0f;
    float akimbo_freelook_scale = -1.0f;
    // Joystick sensitivity of dual-analog games.
    float dual_analog_scale = -1.0f;
    float dual_analog_mouselook_scale = -1.0f;
    float wand_scale = 1.0f;
    float gesture_scale = 1.0f;
    bool invert_dual_analog_pitch = false;

    // Reads a global configuration file (root global_config) into this record.
    // 1 when the file could not be read (nothing changes), else 0. A value
    // whose text does not begin with a number leaves its field as it was.
    int readConfigFile(const std::string& path);
};
