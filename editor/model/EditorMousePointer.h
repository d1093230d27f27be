// The editor's record of one mouse_pointer element: the pointer mode, the
// controller that drives it and the tuning values of every mode, as texts,
// with the name of the binding group that holds it.
#pragma once

#include "editor/model/CarriedElement.h"
#include "editor/model/FileForm.h"
#include "editor/model/KeyedTexts.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace tavrinXML {
class Node;
}

namespace velkaro::editor {

// Every text of the record: accessor name, file key.
#define VELKARO_POINTER_TEXTS(X)                                              \
    X(Controller, controller)                                                 \
    X(SlideSides, slide_sides)                                                \
    X(Mode, mode)                                                             \
    X(UseMouselookPlus, use_mouselook_plus)                                   \
    X(Sensitivity, sensitivity)                                               \
    X(VertSensitivityScale, vert_sensitivity_scale)                           \
    X(HorizSensitivityScale, horiz_sensitivity_scale)                         \
    X(Acceleration, acceleration)                                             \
    X(FpsStickEnabled, fps_stick_enabled)                                     \
    X(FpsInvertPitch, fps_invert_pitch)                                       \
    X(FpsStickSpeed, fps_stick_speed)                                         \
    X(Absolute, absolute)                                                     \
    X(AngleModeOffset, angle_mode_offset)                                     \
    X(Enabled, enabled)                                                       \
    X(FreelookMaxAngle, freelook_max_angle)                                   \
    X(FreelookMaxSpeed, freelook_max_speed)                                   \
    X(FreelookHorizSensitivityScale, freelook_horiz_sensitivity_scale)        \
    X(FreelookVertSensitivityScale, freelook_vert_sensitivity_scale)          \
    X(FreelookDeadZoneRadius, freelook_dead_zone_radius)                      \
    X(FreelookExponent, freelook_exponent)                                    \
    X(FreelookMaxBlendTime, freelook_max_blend_time)                          \
    X(FixedPixelWidth, fixed_pixel_width)                                     \
    X(FixedPixelHeight, fixed_pixel_height)                                   \
    X(ActiveHorizPixels, active_horiz_pixels)                                 \
    X(ActiveVertPixels, active_vert_pixels)                                   \
    X(LockRelativeCursorToWindow, lock_relative_cursor_to_window)             \
    X(LockAbsoluteCursorToWindow, lock_absolute_cursor_to_window)             \
    X(LockAbsoluteClientBounds, lock_absolute_client_bounds)                  \
    X(LockRelativeClientBounds, lock_relative_client_bounds)                  \
    X(CenterToWindow, center_to_window)                                       \
    X(AutoCalibrate, auto_calibrate)                                          \
    X(CalibrationRate, calibration_rate)                                      \
    X(CalibrationSteps, calibration_steps)                                    \
    X(SyncRelativeToAbsolute, sync_relative_to_absolute)                      \
    X(AppRecentersMouse, app_recenters_mouse)

class EditorMousePointer {
public:
    EditorMousePointer();
    ~EditorMousePointer();

    // A new record with every text, the group included.
    std::unique_ptr<EditorMousePointer> clone() const;
    // Fills the record from the children of a mouse_pointer element.
    void parseXML(const tavrinXML::Node& node);
    // Adds the record's value elements to the parent and returns it: the
    // content of the element it was read from while no text has changed
    // since, else the values by the editor's rules.
    tavrinXML::Node* writeXML(tavrinXML::Node* parent) const;
    // True when the record was read from a file and no text has changed
    // since.
    bool unchangedSinceRead() const { return m_texts.unchangedSinceRead(); }
    // (file key, text) pairs of the values the Mouse Pointer page lists.
    std::vector<std::pair<std::string, std::string>> getSummary() const;

#define VELKARO_DECLARE_TEXT(Name, fileKey) \
    std::string get##Name() const;          \
    void set##Name(const std::string& text);
    VELKARO_POINTER_TEXTS(VELKARO_DECLARE_TEXT)
#undef VELKARO_DECLARE_TEXT

    std::string getGroup() const { return m_group; }
    void setGroup(const std::string& group) { m_group = group; }

    const CarriedElements& getCarriedElements() const { return m_carried; }
    // (key, text) of every text, for diagnostics and comparisons.
    std::vector<std::pair<std::string, std::string>> texts() const { return m_texts.entries(); }

    enum Text : size_t {
#define VELKARO_INDEX(Name, fileKey) k##Name,
        VELKARO_POINTER_TEXTS(VELKARO_INDEX)
#undef VELKARO_INDEX
    };

private:
    KeyedTexts m_texts;
    std::string m_group;
    CarriedElements m_carried;
    FileForm m_fileForm;
};

}  // namespace velkaro::editor
