/*
 * Turns a controller's motion into cursor output, one frame at a time. parseXML fills the settings
 * from a binding file's child elements and passes some of them straight on to sdk_pointer. Each
 * update then sets the device's dynamic filter, gathers the frame's screen size, window, timing
 * and controller record into a FrameContext, and restarts tracking when needed. It runs one step,
 * picked by calibration, spin or mode, and sends either an absolute position or a relative move
 * that carries its remainders over. All pointers of the process share one flag that records who
 * switched the filter off.
 */
#include "engine/bindings/MousePointer.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Game.h"
#include "engine/core/GameParseErrorStatus.h"
#include "engine/core/GlobalParams.h"
#include "engine/core/IOHandlerBase.h"
#include "platform/os/WindowSystem.h"
#include "platform/tavrin_utils/FPSViewAngles.h"
#include "platform/tavrin_utils/NumberText.h"
#include "platform/tavrin_utils/Time.h"
#include "xml/tavrinXML.h"

namespace {

// The device's dynamic filter fights the wand's acceleration: a wand with
// acceleration switches it off and remembers that here, for every pointer of
// the process; the next update of any other pointer, a pointer going away or
// a game stopping switches it on again.
bool g_dynamic_filter_switched_off = false;

// Turns the file's degrees into radians, as angle_mode_offset needs: 90 becomes about 1.5708.
constexpr float kRadiansPerDegree = 0.01745328f;

// A number of the file truncated to an int; values beyond int's range are
// held at its ends.
int truncatedInt(const std::string& text)
{
    // NaN is the only value that is not equal to itself, so this catches it before the clamp,
    // which could not order it.
    const double value = tavrinUtils::textToDouble(text);
    if (!(value == value))
        return 0;
    const double low = std::numeric_limits<int>::min();
    const double high = std::numeric_limits<int>::max();
    // The cast truncates toward zero after the clamp. "-3.7" gives -3, and "1e12" gives
    // 2147483647.
    return static_cast<int>(std::max(low, std::min(value, high)));
}

// A number of the file as a float; one that is not finite ("nan", "inf",
// "1e999") counts as 0 so the pointer's output stays a number.
float finiteNumber(const std::string& text)
{
    const float value = tavrinUtils::textToFloat(text);
    return std::isfinite(value) ? value : 0.0f;
}

// The three tables pair a key with a member pointer, so one loop per type can store any of their
// keys. parseXML scans every table for every key that its own branches do not handle. A key found
// in none of them is ignored, and no error is reported.
struct FlagKey {
    const char* key;
    bool MousePointer::*field;
};

struct NumberKey {
    const char* key;
    float MousePointer::*field;
};

struct WholeNumberKey {
    const char* key;
    int MousePointer::*field;
};

// Keys that only store their value.
const FlagKey kFlagKeys[] = {
    {"use_mouselook_plus", &MousePointer::use_mouselook_plus},
    {"fps_stick_enabled", &MousePointer::fps_stick_enabled},
    {"lock_absolute_cursor_to_window", &MousePointer::lock_absolute_cursor_to_window},
    {"lock_absolute_client_bounds", &MousePointer::lock_absolute_client_bounds},
    {"center_to_window", &MousePointer::center_to_window},
    {"auto_calibrate", &MousePointer::auto_calibrate},
    {"app_recenters_mouse", &MousePointer::app_recenters_mouse},
    {"sync_relative_to_absolute", &MousePointer::sync_relative_to_absolute},
};

const NumberKey kNumberKeys[] = {
    {"vert_sensitivity_scale", &MousePointer::vert_sensitivity_scale},
    {"horiz_sensitivity_scale", &MousePointer::horiz_sensitivity_scale},
    {"fps_stick_speed", &MousePointer::fps_stick_speed},
    {"freelook_max_angle", &MousePointer::freelook_max_angle},
    {"freelook_max_speed", &MousePointer::freelook_max_speed},
    {"freelook_horiz_sensitivity_scale", &MousePointer::freelook_horiz_sensitivity_scale},
    {"freelook_vert_sensitivity_scale", &MousePointer::freelook_vert_sensitivity_scale},
    {"freelook_dead_zone_radius", &MousePointer::freelook_dead_zone_radius},
    {"freelook_exponent", &MousePointer::freelook_exponent},
    {"freelook_max_blend_time", &MousePointer::freelook_max_blend_time},
};

const WholeNumberKey kWholeNumberKeys[] = {
    {"fixed_pixel_width", &MousePointer::fixed_pixel_width},
    {"fixed_pixel_height", &MousePointer::fixed_pixel_height},
    {"active_horiz_pixels", &MousePointer::active_horiz_pixels},
    {"active_vert_pixels", &MousePointer::active_vert_pixels},
};

}  // namespace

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
      view_angles(new tavrinUtils::FPSViewAngles()),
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
    // The mode and parameters of view_angles are set once here. Parameter 15 starts at 0, matching
    // fps_invert_pitch's default of false, and parseXML rewrites it with that key.
    view_angles->setMode(0);
    view_angles->setParameter(23, 1.0f);
    view_angles->setParameter(13, 0.0f);
    view_angles->setParameter(14, 0.0f);
    view_angles->setParameter(15, 0.0f);
    view_angles->setParameter(1, 1.3f);
    view_angles->setParameter(2, 1.3f);
}

void MousePointer::restoreDynamicFilter()
{
    if (!g_dynamic_filter_switched_off)
        return;
    // Only a filter that this process switched off is switched on again, so a filter that was off
    // before any pointer ran stays off.
    tavrinSetDynamicFilterEnabled(1);
    g_dynamic_filter_switched_off = false;
}

MousePointer::~MousePointer()
{
    // The pointer owns view_angles, allocated in the constructor. Destroying any pointer restores
    // the shared dynamic filter, even if another pointer's wand turned it off.
    delete view_angles;
    restoreDynamicFilter();
    if (settings_saved)
        setSystemMouseSettings(false);
}

void MousePointer::parseXML(tavrinXML::Node* element, GameParseErrorStatus& status)
{
    for (tavrinXML::Node* child : element->children) {
        const std::string& key = child->name;
        const std::string& text = child->text;
        // Only the exact text "true" sets a flag. "True", "1" or "yes" all give false.
        const bool flag = text == "true";

        if (key == "controller") {
            controller = tavrinUtils::controller_manager::controllerDescFromString(text);
        } else if (key == "slide_sides") {
            slide_sides = flag;
            // slide_sides reads absolute as it stands at this point. An "absolute" key later in
            // the file recomputes the slide through setAbsolute, so the result does not depend on
            // the order of the keys.
            sdk_pointer.setSlideEnabled(flag && !absolute);
        } else if (key == "mode") {
            mode = modeFromString(text, status);
            // A later "use_mouselook_plus" key from the flag table can still set this back to
            // false, because keys are applied in file order.
            if (mode == MODE_MOUSELOOK_PLUS)
                use_mouselook_plus = true;
        } else if (key == "sensitivity") {
            sensitivity = finiteNumber(text);
            sdk_pointer.setSensitivity(sensitivity);
        } else if (key == "acceleration") {
            acceleration = finiteNumber(text);
            sdk_pointer.setAcceleration(acceleration);
        } else if (key == "fps_invert_pitch") {
            fps_invert_pitch = flag;
            view_angles->setParameter(15, flag ? 1.0f : 0.0f);
        } else if (key == "absolute") {
            setAbsolute(flag);
        } else if (key == "angle_mode_offset") {
            // Up to three numbers separated by white space; missing ones are 0.
            size_t pos = 0;
            // Each of the three angles takes the next token, or 0 once the text has run out. With
            // "10 20" the angles become 10°, 20° and 0, in radians. A fourth token is never read.
            for (float& angle : angle_mode_offset) {
                pos = text.find_first_not_of(" \t\r\n", pos);
                const size_t end = pos == std::string::npos ? pos : text.find_first_of(" \t\r\n", pos);
                const float degrees = pos == std::string::npos ? 0.0f : finiteNumber(text.substr(pos, end - pos));
                angle = degrees * kRadiansPerDegree;
                pos = end;
            }
        } else if (key == "enabled") {
            enabled = flag;
            // Both the configured state and the current on state start from this key.
            on = flag;
        } else if (key == "lock_relative_cursor_to_window") {
            lock_relative_cursor_to_window = flag;
            sdk_pointer.setLockRelativeToWindow(flag);
        } else if (key == "lock_relative_client_bounds") {
            lock_relative_client_bounds = flag;
            sdk_pointer.setLockRelativeToClientBounds(flag);
        } else if (key == "calibration_rate") {
            calibration_rate = finiteNumber(text);
        } else if (key == "calibration_steps") {
            // The file's value is multiplied by four, so "2.5" stores 10. The finiteness check
            // comes after the multiplication because a finite value near float's largest can
            // overflow to infinity here.
            calibration_steps = finiteNumber(text) * 4.0f;
            if (!std::isfinite(calibration_steps))
                calibration_steps = 0.0f;
        } else {
            for (const FlagKey& entry : kFlagKeys) {
                if (key == entry.key)
                    this->*entry.field = flag;
            }
            for (const NumberKey& entry : kNumberKeys) {
                if (key == entry.key)
                    this->*entry.field = finiteNumber(text);
            }
            for (const WholeNumberKey& entry : kWholeNumberKeys) {
                if (key == entry.key)
                    this->*entry.field = truncatedInt(text);
            }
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
    // Matching is exact and case-sensitive. Several words are aliases ("fps" for mouselook,
    // "akimbo" and "two_controller"), and an unknown word is reported and falls back to wand mode.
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
    sdk_pointer.setSlideEnabled(!absoluteOutput && slide_sides);
    // Only a switch to relative output with lock_relative_cursor_to_window set can force a
    // re-synchronisation. Absolute output never does.
    if (absoluteOutput || !lock_relative_cursor_to_window)
        return;
    // Before the first frame the screen is not known: re-synchronise.
    if (_screen_width <= 0 || _screen_height <= 0 ||
        prev_x_px / static_cast<float>(_screen_width) != abs_x ||
        prev_y_px / static_cast<float>(_screen_height) != abs_y)
        just_enabled = true;
}

void MousePointer::update(_tavrinAllControllerData* frame, Game* game, GlobalParams* params)
{
    // Without a controller or a frame, nothing at all happens, not even the filter handling below.
    if (controller < 0 || frame == nullptr)
        return;

    // Only a wand with acceleration switches the filter off, and only when it reads as on. Any
    // other mode, or a wand with no acceleration, switches it back on if this process had switched
    // it off.
    if (mode == MODE_WAND && acceleration != 0.0f) {
        int state = 0;
        tavrinGetDynamicFilterEnabled(&state);
        if (state == 1) {
            tavrinSetDynamicFilterEnabled(0);
            g_dynamic_filter_switched_off = true;
        }
    } else {
        restoreDynamicFilter();
    }

    IOHandlerBase* io = game != nullptr ? game->getIOHandler() : nullptr;
    // Without an output handler, no step runs and no output is sent. The filter has already been
    // handled.
    if (io == nullptr)
        return;

    FrameContext context;
    context.frame = frame;
    context.game = game;
    context.params = params;
    context.io = io;
    context.gameMode = static_cast<int>(game->getGameMode());
    int width = 0;
    int height = 0;
    io->getPrimaryScreenResolution(&width, &height);
    // A reported size of 0 is raised to 1, so the divisions by the screen size in later steps
    // never divide by zero.
    context.width = std::max(width, 1);
    context.height = std::max(height, 1);
    _screen_width = context.width;
    _screen_height = context.height;
    context.dt = game->getDeltaTime();
    context.nowMs = tavrinUtils::Time::getTimeInMilliseconds();
    tavrinUtils::controller_manager* manager = tavrinUtils::controller_manager::getInstance();
    context.record = &frame->controllers[manager->getIndex(controller)];
    // The window's bounds are refreshed before the step, so the step and sdk_pointer work against
    // this frame's foreground window.
    refreshWindowArea(context.width, context.height);

    // A pointer that re-synchronises, or is off, follows the controller
    // afresh: no motion from before (another hand, a pause, the turns made
    // while another pointer was current) reaches its output.
    if (just_enabled || !on)
        restartTracking();

    // Spin calibration comes first, then the spin view. The mode's own step runs only when neither
    // is active.
    if (spin_calibrating)
        spinCalibrationStep(context);
    else if (spin_view_active)
        spinViewStep(context);
    else
        runModeStep(context);

    // A pointer that is off still runs its step and restarts its tracking every frame, but sends
    // nothing.
    if (on)
        sendOutput(io);
}

void MousePointer::runModeStep(const FrameContext& context)
{
    switch (mode) {
    case MODE_WAND:
        wandStep(context);
        break;
    case MODE_MOUSELOOK:
        mouselookStep(context);
        break;
    case MODE_MOUSELOOK_PLUS:
        mouselookPlusStep(context);
        break;
    case MODE_FLIGHT_STICK:
        flightStickStep(context);
        break;
    case MODE_WHEEL:
        wheelStep(context);
        break;
    case MODE_DIRECT_ANGLE:
        directAngleStep(context);
        break;
    case MODE_FREELOOK:
        // Freelook reads one controller for both roles, so this overwrites any second controller
        // set before.
        second_controller = controller;
        freelookStep(context, true);
        break;
    case MODE_HYBRID:
        hybridStep(context, false);
        break;
    case MODE_AKIMBO:
        // Akimbo shares the hybrid step; the true argument is the only thing that tells the two
        // apart.
        hybridStep(context, true);
        break;
    case MODE_DEBUG:
        debugStep(context);
        break;
    default:
        // Position, orientation and unknown modes have no step: the last
        // output goes out again.
        break;
    }
}

void MousePointer::restartTracking()
{
    sdk_pointer.resynchronise();
    view_angles->restart();
}

void MousePointer::sendOutput(IOHandlerBase* io)
{
    if (absolute) {
        io->sendAbsoluteMouseMove(abs_x, abs_y);
        return;
    }
    // The remainders join the motion that is sent, not the mode's own
    // motion, so an output sent again unchanged moves as far as the first.
    float dx = rel_dx + rem_x;
    // If dx is 0.4 plus a remainder of 0.7, the move is 1.1. What fractionOf keeps of 1.1 is added
    // to the next frame's output.
    float dy = rel_dy + rem_y;
    if (!std::isfinite(dx) || !std::isfinite(dy)) {
        // A motion that is not finite is dropped, and it also clears the remainders, which keeps
        // NaN from carrying into later frames.
        dx = 0.0f;
        dy = 0.0f;
    }
    rem_x = tavrinMath::fractionOf(dx);
    rem_y = tavrinMath::fractionOf(dy);
    io->sendRelativeMouseMove(dx, dy);
}

void MousePointer::refreshWindowArea(int width, int height)
{
    velkaro::os::IWindowSystem& windows = velkaro::os::windowSystem();
    const velkaro::os::WindowId window = windows.foregroundWindow();
    velkaro::os::WindowRect rect;
    // The window counts as known only when there is a foreground window, its client rectangle can
    // be read, and both sides are positive.
    _window_known = window != 0 && windows.clientRect(window, rect) && rect.width > 0 && rect.height > 0;

    tavrinUtils::MousePointer::Bounds outer;
    tavrinUtils::MousePointer::Bounds client;
    if (_window_known) {
        // The window system knows only the client rectangle, so it stands for
        // the window's outer rectangle too.
        _window_left = rect.x;
        _window_top = rect.y;
        _window_right = rect.x + rect.width;
        _window_bottom = rect.y + rect.height;
        const float w = static_cast<float>(width);
        const float h = static_cast<float>(height);
        // Bounds are fractions of the primary screen, with y measured from the bottom. For a
        // 1920×1080 screen and a rectangle at (100, 50) of 800×600, left is 101/1920 ≈ 0.0526 and
        // right is 900/1920 = 0.46875. Bottom is 1 − 650/1080 ≈ 0.398 and top is 1 − 50/1080 ≈
        // 0.954.
        outer.left = static_cast<float>(std::max(_window_left + 1, 0)) / w;
        outer.right = static_cast<float>(_window_right) / w;
        outer.bottom = 1.0f - static_cast<float>(_window_bottom) / h;
        outer.top = 1.0f - static_cast<float>(_window_top) / h;
        client = outer;
        // The client's top sits one pixel lower than the outer top, at 1 − 51/1080 in the example
        // above.
        client.top = 1.0f - static_cast<float>(_window_top + 1) / h;
    }
    // The bounds are passed on even when the window is unknown, in which case both are left as
    // default-constructed.
    sdk_pointer.setWindowBounds(outer, client);
}

float MousePointer::modeMouselookScale(const FrameContext& context) const
{
    const GlobalParams* params = context.params;
    // Without global parameters the scale is neutral.
    if (params == nullptr)
        return 1.0f;
    float own = -1.0f;
    switch (context.gameMode) {
    case IGame::DUAL_ANALOG:
        own = params->dual_analog_mouselook_scale;
        break;
    case IGame::FREELOOK:
        own = params->freelook_mouselook_scale;
        break;
    case IGame::HYBRID:
        own = params->hybrid_mouselook_scale;
        break;
    case IGame::AKIMBO:
        own = params->akimbo_mouselook_scale;
        break;
    default:
        break;
    }
    // A per-mode value of 0 or more wins. A negative one, and every other game mode, fall back to
    // the global mouselook scale.
    return own >= 0.0f ? own : params->mouselook_scale;
}

float MousePointer::modeFreelookScale(const FrameContext& context) const
{
    const GlobalParams* params = context.params;
    if (params == nullptr)
        return 1.0f;
    float own = -1.0f;
    switch (context.gameMode) {
    case IGame::FREELOOK:
        own = params->freelook_scale;
        break;
    case IGame::HYBRID:
        own = params->hybrid_freelook_scale;
        break;
    case IGame::AKIMBO:
        own = params->akimbo_freelook_scale;
        break;
    default:
        break;
    }
    // The fallback here is the global mouselook scale as well, since no global freelook scale is
    // read.
    return own >= 0.0f ? own : params->mouselook_scale;
}
