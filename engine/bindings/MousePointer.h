// A game's mouse pointer: turns the orientation or position of one controller
// into absolute positions or relative motion, in one of twelve modes, and
// switches the system mouse speed and acceleration while it is on.
#pragma once

#include <string>

#include "platform/tavrin/tavrin.h"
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

    // Reads a mouse_pointer element.
    void parseXML(tavrinXML::Node* element, GameParseErrorStatus& status);
    // The mode keyword's value; other texts are reported and give wand.
    static int modeFromString(const std::string& text, GameParseErrorStatus& status);
    void setAbsolute(bool absoluteOutput);
    // On: save the system mouse speed and acceleration and set the pointer's
    // own. Off: restore what was saved.
    void setSystemMouseSettings(bool switchOn);
    // Once per frame while the pointer is the game's current one.
    void update(_tavrinAllControllerData* frame, Game* game, GlobalParams* params);
    void startSpinView(Game* game, float degrees, float durationMs);
    void startSpinCalibration(float multiplier);
    void finishSpinCalibration(Game* game);

    tavrinUtils::controller_desc controller;
    tavrinUtils::controller_desc second_controller;
    // Output enabled now.
    bool on;
    // Configured state, applied at every game start.
    bool enabled;
    // The next output step re-synchronises instead of moving.
    bool just_enabled;
    int mode;
    bool slide_sides;
    bool absolute;
    bool saved_absolute;
    bool saved_absolute_valid;
    bool freelook_restart;
    bool spin_calibrating;
    bool lock_relative_cursor_to_window;
    bool lock_absolute_cursor_to_window;
    bool lock_relative_client_bounds;
    bool lock_absolute_client_bounds;
    bool fps_stick_enabled;
    bool fps_invert_pitch;
    bool auto_calibrate;
    bool center_to_window;
    bool calibrate_pending;
    bool app_recenters_mouse;
    bool first_frame;
    bool sync_relative_to_absolute;
    // The system mouse settings have been saved.
    bool settings_saved;
    bool freelook_disabled;
    bool mouselook_disabled;
    bool use_mouselook_plus;
    int fixed_pixel_width;
    int fixed_pixel_height;
    int active_horiz_pixels;
    int active_vert_pixels;
    float sensitivity;
    float vert_sensitivity_scale;
    float horiz_sensitivity_scale;
    float acceleration;
    float fps_stick_speed;
    float freelook_max_angle;
    float freelook_max_speed;
    float freelook_horiz_sensitivity_scale;
    float freelook_vert_sensitivity_scale;
    float freelook_exponent;
    float freelook_dead_zone_radius;
    float freelook_max_blend_time;
    float blend_time;
    float sensitivity_multiplier;
    int saved_mouse_speed;
    int saved_mouse_params[3];
    int mouse_speed_to_set;
    int mouse_params_to_set[3];
    double spin_calibration_start_s;
    double blend_start_ms;
    double calibration_rate;
    float calibration_steps;
    double calibration_time_ms;
    float prev_x_px;
    float prev_y_px;
    float angle_mode_offset[3];
    float view_prev[3];
    float stick_offset[3];
    // Owned; created with the pointer modes.
    tavrinUtils::FPSViewAngles* view_angles;
    float abs_x;
    float abs_y;
    float last_abs_x;
    float last_abs_y;
    float rel_dx;
    float rel_dy;
    float rem_x;
    float rem_y;
    int calibration_count;
    double spin_end_ms;
    float spin_speed;
    bool spin_view_active;
    float spin_multiplier;
    bool sync_requested;
};
