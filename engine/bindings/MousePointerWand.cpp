// The wand (absolute or relative pointer from where the controller points,
// inside a region that can be locked to the foreground window) and
// mouselook_plus (the wand's pixel position turned into relative motion).
#include <algorithm>
#include <cmath>

#include "engine/bindings/MousePointer.h"
#include "engine/core/GlobalParams.h"
#include "engine/core/IOHandlerBase.h"

namespace {

// The value held inside [low, high]; low wins when the range is empty.
float hold(float value, float low, float high)
{
    return std::max(low, std::min(value, high));
}

}  // namespace

void MousePointer::wandStep(const FrameContext& context)
{
    // The absolute flag is recorded every frame; switchMode restores it when the pointer goes back
    // to wand mode.
    saved_absolute_valid = true;
    saved_absolute = absolute;

    // Only the first frame with the pointer on can schedule the automatic calibration.
    if (on && first_frame) {
        first_frame = false;
        if (auto_calibrate)
            calibrate_pending = true;
    }

    // After a long gap between frames the cursor may be anywhere.
    if (context.dt > 1.0f) {
        // just_enabled makes this frame resynchronise and output no motion. The window locks are
        // re-armed from their client-bounds settings.
        just_enabled = true;
        sdk_pointer.setSlideEnabled(!absolute && slide_sides);
        if (lock_absolute_client_bounds)
            lock_absolute_cursor_to_window = true;
        if (lock_relative_client_bounds) {
            lock_relative_cursor_to_window = true;
            sdk_pointer.setLockRelativeToWindow(true);
        }
    }
    if (just_enabled || sync_requested)
        sdk_pointer.resynchronise();

    tavrinMath::Vector2 p = sdk_pointer.update(*context.record);
    if (context.params != nullptr) {
        // The multiplier scales the position about the centre 0.5: p.x 0.7 with multiplier 2
        // becomes 0.9.
        p.x = (p.x - 0.5f) * sensitivity_multiplier + 0.5f;
        p.y = (p.y - 0.5f) * sensitivity_multiplier + 0.5f;
        // The new SDK sensitivity is set after update, so it applies from the next frame.
        sdk_pointer.setSensitivity(context.params->wand_scale * sensitivity);
    }
    abs_x = last_abs_x = p.x;
    abs_y = last_abs_y = p.y;

    // The region, screen pixels with y downwards. The virtual screen starts at
    // the origin on this system.
    const float W = static_cast<float>(context.width);
    const float H = static_cast<float>(context.height);
    const float vx = 0.0f;
    const float vy = 0.0f;
    float left = 0.0f;
    float top = 0.0f;
    float right = W;
    float bottom = H;
    // The region shrinks to the window only when a lock matching the current absolute/relative
    // output is on and the window's edges are known. The client area moves top down by one pixel,
    // and left always moves in by one.
    if ((lock_absolute_cursor_to_window || lock_relative_cursor_to_window) && _window_known) {
        const bool absoluteLock = absolute && lock_absolute_cursor_to_window;
        const bool relativeLock = !absolute && lock_relative_cursor_to_window;
        const bool clientArea = (absoluteLock && lock_absolute_client_bounds) ||
                                (relativeLock && lock_relative_client_bounds);
        const bool windowArea = (absoluteLock && !lock_absolute_client_bounds) ||
                                (relativeLock && !lock_relative_client_bounds);
        if (clientArea || windowArea) {
            left = std::max(static_cast<float>(_window_left + 1), vx);
            top = static_cast<float>(clientArea ? _window_top + 1 : _window_top);
            right = static_cast<float>(_window_right);
            bottom = static_cast<float>(_window_bottom);
        }
    }

    const float w = right - left;
    const float h = bottom - top;
    // A fixed pixel size centres a region of that size in the computed one. For example, w 1920
    // with fixed width 1600 moves left in by 160, and bottom moves up by half the height
    // difference.
    const int wi = fixed_pixel_width > 0 ? fixed_pixel_width : static_cast<int>(w);
    const int hi = fixed_pixel_height > 0 ? fixed_pixel_height : static_cast<int>(h);
    left = std::trunc(left + (w - static_cast<float>(wi)) * 0.5f);
    right = left + static_cast<float>(wi);
    bottom = std::trunc(bottom - (h - static_cast<float>(hi)) * 0.5f);
    top = bottom - static_cast<float>(hi);

    // Active pixels trim each side by half the difference, truncated: wi 1600 with 1000 active
    // trims 300 from each side. The trim is skipped while calibrating, so calibration uses the
    // whole region.
    if (!calibrate_pending) {
        if (active_horiz_pixels >= 0) {
            const float d = std::trunc(static_cast<float>(wi - active_horiz_pixels) * 0.5f);
            right -= d;
            left += d;
        }
        if (active_vert_pixels >= 0) {
            const float d = std::trunc(static_cast<float>(hi - active_vert_pixels) * 0.5f);
            bottom -= d;
            top += d;
        }
    }

    // Pixel position, y upwards.
    float x = W * p.x;
    // The region bounds run y downwards while x and y here run upwards, so the y bounds below are
    // flipped with H minus the bound.
    float y = H * p.y;
    if (!absolute) {
        if (lock_relative_cursor_to_window) {
            // A relative pointer locked to the window stays in the region. Without sliding sides,
            // it stays between the virtual-screen origin and the region's right and bottom edges.
            x = hold(x, left, right);
            y = hold(y, H - bottom, H - top);
        } else if (!slide_sides) {
            x = hold(x, vx, right);
            y = hold(y, H - bottom, H - vy);
        }
    }

    if (absolute && lock_absolute_cursor_to_window) {
        // Absolute output is clamped in normalised coordinates, with the region converted by
        // dividing by W and H.
        abs_x = hold(abs_x, left / W, right / W);
        abs_y = hold(abs_y, 1.0f - bottom / H, 1.0f - top / H);
    }

    // On a resync, a relative pointer moves the system cursor to the pointer's position. The
    // output is zeroed and prev_x_px is reset, so the next frame does not jump by the whole
    // distance.
    if (on && (just_enabled || sync_requested)) {
        if (!absolute) {
            float cursorX = abs_x;
            float cursorY = abs_y;
            if (lock_relative_cursor_to_window) {
                cursorX = hold(cursorX, left / W, right / W);
                cursorY = hold(cursorY, 1.0f - bottom / H, 1.0f - top / H);
            }
            context.io->sendAbsoluteMouseMove(cursorX, cursorY);
        }
        setRelative(0.0f, 0.0f);
        prev_x_px = x;
        just_enabled = false;
        sync_requested = false;
    } else if (calibrate_pending) {
        // Re-centre, park the cursor in the top-left corner for a few steps,
        // then move it to the middle of the region.
        if (context.nowMs - calibration_time_ms > calibration_rate) {
            calibration_time_ms = context.nowMs;
            // Count 0 recentres. Counts up to calibration_steps send the cursor to absolute (0,
            // 1), and the step after that moves it by half the region and ends calibration. Each
            // step waits calibration_rate ms after the last.
            if (calibration_count == 0) {
                if (center_to_window)
                    sdk_pointer.setWindowCenter();
                else
                    sdk_pointer.setCenter();
            } else if (static_cast<float>(calibration_count) <= calibration_steps) {
                context.io->sendAbsoluteMouseMove(0.0f, 1.0f);
            } else {
                context.io->sendRelativeMouseMove(static_cast<float>(wi) * 0.5f, -static_cast<float>(hi) * 0.5f);
                calibrate_pending = false;
            }
            // The count resets to 0 once calibration ends, so a later calibration starts with a
            // recentre.
            calibration_count = calibrate_pending ? calibration_count + 1 : 0;
        }
        setRelative(0.0f, 0.0f);
        prev_x_px = x;
    } else if (!on) {
        // While the pointer is off, the previous pixel position is not updated.
        return;
    } else {
        // Relative motion is the pixel change since the last frame, in the y-up space.
        setRelative(x - prev_x_px, y - prev_y_px);
        prev_x_px = x;
    }
    prev_y_px = y;
}

void MousePointer::mouselookPlusStep(const FrameContext& context)
{
    // mouselook_plus always outputs relative motion. Recording saved_absolute as false makes a
    // later switch to wand mode come back relative.
    slide_sides = false;
    absolute = false;
    saved_absolute = false;
    saved_absolute_valid = true;

    if (on && first_frame)
        first_frame = false;

    if (context.dt > 1.0f) {
        just_enabled = true;
        slide_sides = false;
        sdk_pointer.setSlideEnabled(false);
    }
    if (just_enabled || sync_requested)
        sdk_pointer.resynchronise();

    tavrinMath::Vector2 p = sdk_pointer.update(*context.record);
    if (context.params != nullptr) {
        // The full sensitivity is applied here to the position, while the SDK pointer only gets
        // mouselook_scale.
        const float s = sensitivity * context.params->mouselook_scale * sensitivity_multiplier;
        p.x = (p.x - 0.5f) * s + 0.5f;
        p.y = (p.y - 0.5f) * s + 0.5f;
        sdk_pointer.setSensitivity(context.params->mouselook_scale);
    }
    abs_x = last_abs_x = p.x;
    abs_y = last_abs_y = p.y;
    const float x = static_cast<float>(context.width) * p.x;
    const float y = static_cast<float>(context.height) * p.y;

    // A disabled mouselook behaves like a resync every frame: zero motion with prev_x_px kept
    // current, so re-enabling does not jump.
    if ((on && (just_enabled || sync_requested)) || mouselook_disabled) {
        setRelative(0.0f, 0.0f);
        prev_x_px = x;
        just_enabled = false;
        sync_requested = false;
    } else if (!on) {
        return;
    } else {
        setRelative(x - prev_x_px, y - prev_y_px);
        prev_x_px = x;
    }
    prev_y_px = y;
}
