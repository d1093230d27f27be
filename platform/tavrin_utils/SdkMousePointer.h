// The utility library's pointer: where a controller points becomes a position
// in a region (the primary screen, for the engine), as fractions of the
// region: x 0 at the left to 1 at the right, y 0 at the bottom to 1 at the top,
// (0.5, 0.5) the centre.
//
// Mapping. The pointing direction (the record's rotation matrix applied to
// (0, 0, -1)) gives a yaw (positive to the right, continuous over whole
// turns) and a pitch (positive up), in degrees. Relative to the centre
// direction:
//   x = centre.x + sensitivity * (yaw - centreYaw) / kFieldWidthDegrees
//   y = centre.y + sensitivity * (pitch - centrePitch) / kFieldHeightDegrees
// so at sensitivity 1 the region spans 60 by 33.75 degrees (the same degrees
// per pixel across and up on a 16:9 screen); a higher sensitivity needs less
// turning. The centre direction starts straight ahead and level, the centre
// point at (0.5, 0.5). When the controller points straight up or down its yaw
// keeps its last value; a record whose pointing direction has length 0
// changes nothing and returns the last position.
//
// Acceleration (0 = off): each update's turn, a step of s degrees, moves the
// position by its plain share plus acceleration * s times it, so fast turns
// go further than slow ones. The extra shifts the centre point, like a
// mouse's acceleration shifts where the hand meets the cursor.
//
// Limits. With slide disabled (absolute output) the position is held inside
// the region: it stays at an edge until the controller points back inside.
// With slide enabled (relative output) it is not limited, so relative motion
// follows the controller past the screen's edges; but while
// setLockRelativeToWindow is on, the sides slide at the window's rectangle
// (the client rectangle when setLockRelativeToClientBounds is also on), given
// with setWindowBounds: pointing past an edge keeps the position at the edge
// and drags the centre point along, so turning back moves the pointer at once.
//
// Re-centring: setCenter makes the current direction the centre direction and
// puts the centre point at (0.5, 0.5); setWindowCenter does the same with the
// centre point at the window's centre (of the client rectangle when locked to
// client bounds). Both use the direction of the latest update (straight
// ahead before the first), so the position is the centre point at once.
#pragma once

#include "platform/tavrin/tavrin.h"
#include "platform/tavrin_utils/tavrinMath.h"

namespace tavrinUtils {

class MousePointer {
public:
    // A rectangle in fractions of the region, y upwards.
    struct Bounds {
        float left = 0.0f;
        float bottom = 0.0f;
        float right = 1.0f;
        float top = 1.0f;
    };

    static constexpr float kFieldWidthDegrees = 60.0f;
    static constexpr float kFieldHeightDegrees = 33.75f;

    // Returns the position for the record (see above).
    tavrinMath::Vector2 update(const _tavrinControllerData& record);
    // The position of the latest update; (0.5, 0.5) before the first.
    tavrinMath::Vector2 getPosition() const { return _position; }

    // 1 at the start.
    void setSensitivity(float sensitivity) { _sensitivity = sensitivity; }
    float getSensitivity() const { return _sensitivity; }
    // 0 (off) at the start; negative values count as 0.
    void setAcceleration(float acceleration) { _acceleration = acceleration; }
    float getAcceleration() const { return _acceleration; }
    // Off at the start.
    void setSlideEnabled(bool enabled) { _slide = enabled; }
    bool getSlideEnabled() const { return _slide; }
    // Off at the start.
    void setLockRelativeToWindow(bool lock) { _lock_to_window = lock; }
    bool getLockRelativeToWindow() const { return _lock_to_window; }
    // Off at the start.
    void setLockRelativeToClientBounds(bool lock) { _lock_to_client = lock; }
    bool getLockRelativeToClientBounds() const { return _lock_to_client; }
    // The foreground window's outer and client rectangles; both the whole
    // region at the start.
    void setWindowBounds(const Bounds& window, const Bounds& client);

    void setCenter();
    void setWindowCenter();

private:
    // The window rectangle that locks and window centring use.
    const Bounds& lockBounds() const { return _lock_to_client ? _client : _window; }
    void recentre(float x, float y);

    float _sensitivity = 1.0f;
    float _acceleration = 0.0f;
    bool _slide = false;
    bool _lock_to_window = false;
    bool _lock_to_client = false;
    Bounds _window;
    Bounds _client;

    // Direction of the latest update, degrees; yaw continuous.
    bool _has_direction = false;
    double _last_raw_yaw = 0.0;
    double _yaw = 0.0;
    double _pitch = 0.0;
    // Centre direction (degrees) and centre point.
    double _centre_yaw = 0.0;
    double _centre_pitch = 0.0;
    float _centre_x = 0.5f;
    float _centre_y = 0.5f;
    tavrinMath::Vector2 _position{0.5f, 0.5f};
};

}  // namespace tavrinUtils
