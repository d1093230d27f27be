// Settings that the device keeps besides the frames: the position filter, the
// dynamic (rotation-speed dependent) filter and the base's orientation offset,
// with the values a freshly started device reports.
#pragma once

namespace tavrin {

// Position filter: the smoothing strength (0 none .. 1 strongest) near the
// base and far from it, with the distances (millimetres) where each applies.
struct FilterParams {
    float nearRange = 350.0f;
    float nearValue = 0.5f;
    float farRange = 1066.0f;
    float farValue = 0.9f;
    bool operator==(const FilterParams&) const = default;
};

// Tuning of the dynamic filter: rotation rate (radians per second) at which
// the filter relaxes, and the strongest and weakest filter it applies.
struct DynamicFilterTuning {
    float rate = 4.0f;
    float maximum = 0.98f;
    float minimum = 0.5f;
    bool operator==(const DynamicFilterTuning&) const = default;
};

// Orientation offset of the base, radians.
struct CoilOffset {
    float pitch = 0.0f;
    float yaw = 0.0f;
    float roll = 0.0f;
    bool operator==(const CoilOffset&) const = default;
};

// A fresh device: the filter and tuning above (the values the preferences
// recommend), the dynamic filter on, no base offset.
inline constexpr bool kDefaultDynamicFilterEnabled = true;

}  // namespace tavrin
