// A game's mouse pointer: turns the orientation or position of one controller
// into absolute positions or relative motion, in one of twelve modes, and
// switches the system mouse speed and acceleration while it is on.
//
// Each frame update() runs the step of the mode (or of a running spin view or
// spin calibration), which fills abs_x/abs_y (fractions of the primary
// screen, y from the bottom) or rel_dx/rel_dy (pixels, y upwards) and sets
// `absolute`; then, while the pointer is on, it sends the one or the other.
// Relative motion is sent whole, fractions included: the pointer carries the
// fractional part of what it sent (rem_x, rem_y) into the next frame, and the
// output backends drop the fractions they cannot move.
//
// The mode steps live in MousePointerWand.cpp (wand, mouselook_plus),
// MousePointerLook.cpp (mouselook, freelook, hybrid, akimbo),
// MousePointerAngleModes.cpp (flight stick, wheel, direct angle, debug) and
// MousePointerSpin.cpp (spin view, spin calibration); the system mouse
// settings in MousePointerSystemSettings.cpp.
#pragma once

#include <string>

#include "engine/bindings/AxisRotationCache.h"
#include "platform/tavrin/tavrin.h"
#include "platform/tavrin_utils/SdkMousePointer.h"
#include "platform/tavrin_utils/controller_manager.h"

namespace tavrinXML {
class Node;
}

namespace tavrinUtils {
class FPSViewAngles;
}

class Game;
class GameParseErrorStatus;
class GlobalParams;
class IOHandlerBase;

class MousePointer {
public:
    enum Mode {
        MODE_WAND = 0,
        MODE_POSITION = 1,
        MODE_ORIENTATION = 2,
        MODE_MOUSELOOK = 3,
        MODE_MOUSELOOK_PLUS = 4,
        MODE_FLIGHT_STICK = 5,
        MODE_WHEEL = 6,
        MODE_DIRECT_ANGLE = 7,
        MODE_FREELOOK = 8,
        MODE_HYBRID = 9,
        MODE_AKIMBO = 10,
        MODE_DEBUG = 11,
    };

    MousePointer();
    // Restores the system mouse settings when they were saved.
    ~MousePointer();
    MousePointer(const MousePointer&) = delete;
    MousePointer& operator=(const MousePointer&) = delete;

    // Reads a mouse_pointer element: each child whose name is a key sets the
    // field of that name; other children are skipped.
    void parseXML(tavrinXML::Node* element, GameParseErrorStatus& status);
    // The mode keyword's value; other texts are reported and give wand.
    static int modeFromString(const std::string& text, GameParseErrorStatus& status);
    // Absolute or relative output; a relative pointer locked to the window
    // re-synchronises when the cursor is not where the pointer left it.
    void setAbsolute(bool absoluteOutput);
    // On: read and keep the system mouse speed and acceleration (marked saved
    // only when both reads succeed), then set speed 10 with acceleration off.
    // Off: write back what was saved, if anything. A failing call prints its
    // name and the error code and ends the operation.
    void setSystemMouseSettings(bool switchOn);
    // Switches the device's dynamic filter back on when a wand with
    // acceleration switched it off.
    static void restoreDynamicFilter();
    // Once per frame while the pointer is the game's current one.
    void update(_tavrinAllControllerData* frame, Game* game, GlobalParams* params);
    // Turns the view by degrees within durationMs (spin_end_ms is set by the
    // caller) at a speed that suits the mode.
    void startSpinView(Game* game, float degrees, float durationMs);
    // Spins the view at a fixed pixel rate until finishSpinCalibration, which
    // prints the settings that match the game and applies them.
    void startSpinCalibration(float multiplier);
    void finishSpinCalibration(Game* game);

    tavrinUtils::controller_desc controller;
    // The hand of the freelook part.
    tavrinUtils::controller_desc second_controller;
    // Output enabled now.
    bool on;
    // Configured state, applied at every game start.
    bool enabled;
    // The next output step re-synchronises instead of moving.
    bool just_enabled;
    tavrinUtils::MousePointer sdk_pointer;
    int mode;
    bool slide_sides;
    // Output absolute positions, else relative motion.
    bool absolute;
    // `absolute` as the wand mode last had it.
    bool saved_absolute;
    bool saved_absolute_valid;
    // Restart the freelook blend.
    bool freelook_restart;
    bool spin_calibrating;
    bool lock_relative_cursor_to_window;
    bool lock_absolute_cursor_to_window;
    bool lock_relative_client_bounds;
    bool lock_absolute_client_bounds;
    // The joystick adds to the mouselook view.
    bool fps_stick_enabled;
    bool fps_invert_pitch;
    // Calibrate at every game start.
    bool auto_calibrate;
    // Re-centring uses the window's centre.
    bool center_to_window;
    // A calibration is running.
    bool calibrate_pending;
    // Read from the file; no step uses it.
    bool app_recenters_mouse;
    // Set by the game's start for the first-frame work of the mode.
    bool first_frame;
    // Read from the file; no step uses it.
    bool sync_relative_to_absolute;
    // The system mouse settings have been saved.
    bool settings_saved;
    // Set while a disable-freelook action is on.
    bool freelook_disabled;
    // Set while a disable-mouselook action is on.
    bool mouselook_disabled;
    // Hybrid and akimbo use the mouselook_plus step.
    bool use_mouselook_plus;
    // Fixed size of the wand region; not positive means none.
    int fixed_pixel_width;
    int fixed_pixel_height;
    // Active part of the wand region; negative means none.
    int active_horiz_pixels;
    int active_vert_pixels;
    float sensitivity;
    float vert_sensitivity_scale;
    float horiz_sensitivity_scale;
    float acceleration;
    float fps_stick_speed;
    // Degrees.
    float freelook_max_angle;
    float freelook_max_speed;
    float freelook_horiz_sensitivity_scale;
    float freelook_vert_sensitivity_scale;
    float freelook_exponent;
    // Degrees.
    float freelook_dead_zone_radius;
    // Seconds.
    float freelook_max_blend_time;
    // Seconds of the blend in progress.
    float blend_time;
    // Set by the sensitivity-multiplier action.
    float sensitivity_multiplier;
    // System mouse speed and acceleration (threshold 1, threshold 2, level)
    // before the pointer changed them.
    int saved_mouse_speed;
    int saved_mouse_params[3];
    int mouse_speed_to_set;
    int mouse_params_to_set[3];
    double spin_calibration_start_s;
    // 0 means no blend runs.
    double blend_start_ms;
    // Milliseconds between calibration steps.
    double calibration_rate;
    // Four times the file's value.
    float calibration_steps;
    double calibration_time_ms;
    // Wand and mouselook_plus: last pixel position (y upwards).
    float prev_x_px;
    float prev_y_px;
    // Radians.
    float angle_mode_offset[3];
    // Mouselook: last scaled view angles.
    float view_prev[3];
    // Mouselook: accumulated joystick offset.
    float stick_offset[3];
    // Owned.
    tavrinUtils::FPSViewAngles* view_angles;
    // Absolute output, fractions of the primary screen, y from the bottom.
    float abs_x;
    float abs_y;
    // Copy of the unclamped absolute position.
    float last_abs_x;
    float last_abs_y;
    // Relative output, pixels, y upwards.
    float rel_dx;
    float rel_dy;
    // Sub-pixel remainders carried to the next frame.
    float rem_x;
    float rem_y;
    int calibration_count;
    double spin_end_ms;
    float spin_speed;
    bool spin_view_active;
    float spin_multiplier;
    // Set by the sync action: the next output step re-synchronises.
    bool sync_requested;

private:
    // What the steps of one frame work with.
    struct FrameContext {
        _tavrinAllControllerData* frame = nullptr;
        // The record of `controller`.
        const _tavrinControllerData* record = nullptr;
        Game* game = nullptr;
        GlobalParams* params = nullptr;
        IOHandlerBase* io = nullptr;
        int gameMode = 0;
        // Primary screen, pixels.
        int width = 0;
        int height = 0;
        // Seconds since the game's previous update.
        float dt = 0.0f;
        double nowMs = 0.0;
    };

    void runModeStep(const FrameContext& context);
    // The utility pointer and the view angles take the controller's next
    // record as their new starting point.
    void restartTracking();
    void sendOutput(IOHandlerBase* io);
    // Reads the foreground window's rectangle (no window system round trip:
    // the backends keep it) and hands it to sdk_pointer.
    void refreshWindowArea(int width, int height);

    void wandStep(const FrameContext& context);
    void mouselookPlusStep(const FrameContext& context);
    void mouselookStep(const FrameContext& context);
    // Returns the deflection u (0 to 1) of the freelook part.
    float freelookStep(const FrameContext& context, bool freelookMode);
    void hybridStep(const FrameContext& context, bool akimbo);
    void flightStickStep(const FrameContext& context);
    void wheelStep(const FrameContext& context);
    void directAngleStep(const FrameContext& context);
    void debugStep(const FrameContext& context);
    void spinViewStep(const FrameContext& context);
    void spinCalibrationStep(const FrameContext& context);

    // The scales of the game's mode: mouselook_scale unless the game's mode
    // has a scale of its own that is set (not negative). 1 without params.
    float modeMouselookScale(const FrameContext& context) const;
    float modeFreelookScale(const FrameContext& context) const;

    void setRelative(float dx, float dy)
    {
        rel_dx = dx;
        rel_dy = dy;
    }

    // Direct angle's offset rotation (from angle_mode_offset), transposed;
    // built again only when angle_mode_offset changed, bit for bit.
    const Matrix3x3& directAngleOffsetTransposed();

    // Freelook's and the flight stick's levelling turn by the pitch offset.
    AxisRotationCache _level{tavrinMath::Vector3(-1.0f, 0.0f, 0.0f)};
    bool _offset_built = false;
    float _offset_angles[3] = {0.0f, 0.0f, 0.0f};
    Matrix3x3 _offset_transposed;

    // Latest primary screen size seen by update (0 before the first).
    int _screen_width = 0;
    int _screen_height = 0;
    // The foreground window's rectangle in screen pixels (y downwards) as read
    // by the latest update; not known without a foreground window.
    bool _window_known = false;
    int _window_left = 0;
    int _window_top = 0;
    int _window_right = 0;
    int _window_bottom = 0;
};
