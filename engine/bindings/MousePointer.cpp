#include "engine/bindings/MousePointer.h"

#include "engine/core/GameParseErrorStatus.h"
#include "platform/tavrin_utils/Time.h"
#include "xml/tavrinXML.h"

MousePointer::MousePointer()
    : controller(tavrinUtils::P1R),
      second_controller(tavrinUtils::P1R),
      on(true),
      enabled(true),
      just_enabled(true),
      mode(MODE_WAND),
      slide_sides(true),
      absolute(true),
      saved_absolute(true),
      saved_absolute_valid(true),
      freelook_restart(false),
      spin_calibrating(false),
      lock_relative_cursor_to_window(false),
      lock_absolute_cursor_to_window(false),
      lock_relative_client_bounds(false),
      lock_absolute_client_bounds(false),
      fps_stick_enabled(false),
      fps_invert_pitch(false),
      auto_calibrate(false),
      center_to_window(true),
      calibrate_pending(false),
      app_recenters_mouse(false),
      first_frame(false),
      sync_relative_to_absolute(true),
      settings_saved(false),
      freelook_disabled(false),
      mouselook_disabled(false),
      use_mouselook_plus(false),
      fixed_pixel_width(-1),
      fixed_pixel_height(-1),
      active_horiz_pixels(-1),
      active_vert_pixels(-1),
      sensitivity(1.0f),
      vert_sensitivity_scale(1.0f),
      horiz_sensitivity_scale(1.0f),
      acceleration(0.0f),
      fps_stick_speed(1.0f),
      freelook_max_angle(45.0f),
      freelook_max_speed(35.0f),
      freelook_horiz_sensitivity_scale(1.0f),
      freelook_vert_sensitivity_scale(1.0f),
      freelook_exponent(1.25f),
      freelook_dead_zone_radius(0.0f),
      freelook_max_blend_time(1.0f),
      blend_time(0.0f),
      sensitivity_multiplier(1.0f),
      saved_mouse_speed(0),
      saved_mouse_params{0, 0, 0},
      mouse_speed_to_set(10),
      mouse_params_to_set{0, 0, 0},
      spin_calibration_start_s(0.0),
      blend_start_ms(0.0),
      calibration_rate(1.0),
      calibration_steps(2.0f),
      calibration_time_ms(tavrinUtils::Time::getTimeInMilliseconds()),
      prev_x_px(0.0f),
      prev_y_px(0.0f),
      angle_mode_offset{0.0f, 0.0f, 0.0f},
      view_prev{0.0f, 0.0f, 0.0f},
      stick_offset{0.0f, 0.0f, 0.0f},
      view_angles(nullptr),
      abs_x(0.0f),
      abs_y(0.0f),
      last_abs_x(0.0f),
      last_abs_y(0.0f),
      rel_dx(0.0f),
      rel_dy(0.0f),
      rem_x(0.0f),
      rem_y(0.0f),
      calibration_count(0),
      spin_end_ms(0.0),
      spin_speed(0.0f),
      spin_view_active(false),
      spin_multiplier(1.0f),
      sync_requested(false)
{
}

MousePointer::~MousePointer()
{
    if (settings_saved)
        setSystemMouseSettings(false);
}

// Only the keys the game itself needs for now; the tuning keys join with the
// pointer modes.
void MousePointer::parseXML(tavrinXML::Node* element, GameParseErrorStatus& status)
{
    for (tavrinXML::Node* child : element->children) {
        const std::string& key = child->name;
        const std::string& text = child->text;
        if (key == "controller") {
            controller = tavrinUtils::controller_manager::controllerDescFromString(text);
        } else if (key == "mode") {
            mode = modeFromString(text, status);
            if (mode == MODE_MOUSELOOK_PLUS)
                use_mouselook_plus = true;
        } else if (key == "use_mouselook_plus") {
            use_mouselook_plus = text == "true";
        } else if (key == "enabled") {
            enabled = text == "true";
            on = enabled;
        }
    }
}

int MousePointer::modeFromString(const std::string& text, GameParseErrorStatus& status)
{
    struct ModeWord {
        const char* word;
        int mode;
    };
    static const ModeWord kWords[] = {
        {"wand", MODE_WAND},
        {"position", MODE_POSITION},
        {"orientation", MODE_ORIENTATION},
        {"mouselook", MODE_MOUSELOOK},
        {"fps", MODE_MOUSELOOK},
        {"mouselook_plus", MODE_MOUSELOOK_PLUS},
        {"mouselook+", MODE_MOUSELOOK_PLUS},
        {"flight_stick", MODE_FLIGHT_STICK},
        {"wheel", MODE_WHEEL},
        {"direct_angle", MODE_DIRECT_ANGLE},
        {"freelook", MODE_FREELOOK},
        {"hybrid", MODE_HYBRID},
        {"two_controller", MODE_AKIMBO},
        {"akimbo", MODE_AKIMBO},
        {"debug", MODE_DEBUG},
    };
    for (const ModeWord& word : kWords) {
        if (text == word.word)
            return word.mode;
    }
    status.addError("ERROR: unknown mouse pointer mode \"" + text + "\"\n");
    return MODE_WAND;
}

void MousePointer::setAbsolute(bool absoluteOutput)
{
    absolute = absoluteOutput;
}

// The system mouse speed and acceleration join with the pointer modes; until
// then switching on only records that the settings count as saved.
void MousePointer::setSystemMouseSettings(bool switchOn)
{
    if (switchOn)
        settings_saved = true;
}

// The mode steps and the output step join with the pointer modes; until then
// the pointer sends nothing.
void MousePointer::update(_tavrinAllControllerData* frame, Game* game, GlobalParams* params)
{
}

void MousePointer::startSpinView(Game* game, float degrees, float durationMs)
{
    spin_view_active = true;
}

void MousePointer::startSpinCalibration(float multiplier)
{
    spin_calibrating = true;
    spin_multiplier = multiplier;
}

void MousePointer::finishSpinCalibration(Game* game)
{
    spin_calibrating = false;
}
