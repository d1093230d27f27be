// The thirty texts of a mouse pointer that the pointer dialog and its panels
// show and change, by configuration keyword. The dialog owns one set; the
// page copies a pointer's texts in before the dialog runs and back after OK;
// the panels write their changes into it.
#pragma once

#include <array>
#include <string>

namespace velkaro::editor {

class EditorMousePointer;

// Accessor name (EditorMousePointer), keyword, the dialog's default.
#define VELKARO_POINTER_DIALOG_VALUES(X)                                          \
    X(Controller, controller, "P1R")                                              \
    X(Mode, mode, "mouselook")                                                    \
    X(Enabled, enabled, "true")                                                   \
    X(Sensitivity, sensitivity, "1.00")                                           \
    X(HorizSensitivityScale, horiz_sensitivity_scale, "1.00")                     \
    X(VertSensitivityScale, vert_sensitivity_scale, "1.00")                       \
    X(Acceleration, acceleration, "0.00")                                         \
    X(CalibrationRate, calibration_rate, "1")                                     \
    X(CalibrationSteps, calibration_steps, "2")                                   \
    X(Absolute, absolute, "true")                                                 \
    X(CenterToWindow, center_to_window, "true")                                   \
    X(SlideSides, slide_sides, "true")                                            \
    X(SyncRelativeToAbsolute, sync_relative_to_absolute, "true")                  \
    X(LockRelativeClientBounds, lock_relative_client_bounds, "false")             \
    X(LockRelativeCursorToWindow, lock_relative_cursor_to_window, "false")        \
    X(LockAbsoluteClientBounds, lock_absolute_client_bounds, "false")             \
    X(LockAbsoluteCursorToWindow, lock_absolute_cursor_to_window, "false")        \
    X(ActiveHorizPixels, active_horiz_pixels, "-1")                               \
    X(ActiveVertPixels, active_vert_pixels, "-1")                                 \
    X(FixedPixelWidth, fixed_pixel_width, "-1")                                   \
    X(FixedPixelHeight, fixed_pixel_height, "-1")                                 \
    X(AutoCalibrate, auto_calibrate, "false")                                     \
    X(FreelookMaxSpeed, freelook_max_speed, "35.00")                              \
    X(FreelookMaxAngle, freelook_max_angle, "45")                                 \
    X(FreelookExponent, freelook_exponent, "1.25")                                \
    X(FreelookDeadZoneRadius, freelook_dead_zone_radius, "0.00")                  \
    X(FreelookHorizSensitivityScale, freelook_horiz_sensitivity_scale, "1.00")    \
    X(FreelookVertSensitivityScale, freelook_vert_sensitivity_scale, "1.00")      \
    X(FreelookMaxBlendTime, freelook_max_blend_time, "1.00")                      \
    X(UseMouselookPlus, use_mouselook_plus, "")

enum class PointerKey : size_t {
#define VELKARO_POINTER_KEY(Name, keyword, initial) Name,
    VELKARO_POINTER_DIALOG_VALUES(VELKARO_POINTER_KEY)
#undef VELKARO_POINTER_KEY
};
inline constexpr size_t kPointerKeyCount = static_cast<size_t>(PointerKey::UseMouselookPlus) + 1;

class PointerValues {
public:
    // The dialog's defaults.
    PointerValues();

    const std::string& operator[](PointerKey key) const { return m_texts[static_cast<size_t>(key)]; }
    void set(PointerKey key, std::string text) { m_texts[static_cast<size_t>(key)] = std::move(text); }
    // The mode; an empty text becomes "wand".
    void setMode(const std::string& mode);

    // The pointer's thirty texts, as stored (an empty mode becomes "wand").
    static PointerValues of(const EditorMousePointer& pointer);
    // Replaces the pointer's thirty texts; its other texts and its group stay.
    void storeInto(EditorMousePointer& pointer) const;

    static const char* keyword(PointerKey key);

    bool operator==(const PointerValues&) const = default;

private:
    std::array<std::string, kPointerKeyCount> m_texts;
};

}  // namespace velkaro::editor
