// The utility library's pointer: where a controller points becomes a position
// in a region (the primary screen, for the engine), as fractions of the
// region: x 0 at the left to 1 at the right, y 0 at the bottom to 1 at the top,
// (0.5, 0.5) the centre.
//
// Where the controller points. The pointing direction's yaw (positive to
// the right) and elevation (positive up), in degrees, against those of the
// centre direction give
//   x = centre.x + sensitivity * fold(wrap(yaw - centreYaw)) * g / kFieldWidthDegrees
//   y = centre.y + sensitivity * (elevation - centreElevation) / kFieldHeightDegrees
// where wrap takes the difference into (-180, 180], fold turns what lies
// behind back towards the middle (fold(d) = d within a quarter turn of the
// centre direction, 180 - d beyond it to the right, -180 - d to the left), and
//   g = min(1, (cos(elevation) / cos(kFullYawElevation))^2)
// is 1 up to kFullYawElevation (60 degrees) above or below the horizontal
// and falls to 0 straight up and down, where every yaw meets. At sensitivity
// 1 the region spans 60 by 33.75 degrees (the same degrees per pixel across
// and up on a 16:9 screen); a higher sensitivity needs less turning.
// In front of the user this is the plain turn from the centre direction. The
// position depends only on where the controller points now, never on how
// many turns it made, and it is continuous everywhere: passing straight up
// or down, circling there, or turning right round moves it smoothly, and
// what lies behind comes back towards the middle (pointing straight behind,
// level, gives the centre point). The centre direction starts straight ahead
// and level, the centre point at (0.5, 0.5).
//
// Held and sliding. With slide disabled (absolute output) the position is
// the one above, held inside the region: it stays at an edge while the
// controller points past it and leaves it as soon as the controller points
// back inside, whatever happened meanwhile. With slide enabled (relative
// output) the position follows the wrist instead: each update adds the
// controller's motion (PointingMotion.h) to it, scaled as above, without a
// limit, so relative motion follows the controller past the screen's edges
// and over whole turns and through straight up or down without a jump. A
// sliding position starts, and starts again after resynchronise(), from the
// position where the controller points. While setLockRelativeToWindow is on,
// the sides slide at the window's rectangle (the client rectangle when
// setLockRelativeToClientBounds is also on), given with setWindowBounds:
// pointing past an edge keeps the position at the edge and drags the centre
// point along, so turning back moves the pointer at once.
//
// Acceleration (0 = off): each update's motion, a step of s degrees, moves
// the position by its plain share plus acceleration * s times it, so fast
// turns go further than slow ones. The extra shifts the centre point, like a
// mouse's acceleration shifts where the hand meets the cursor; it never
// takes the centre point further outside the region than it already is, so
// a held position cannot be pushed out of reach.
//
// Re-centring: setCenter makes the current direction the centre direction and
// puts the centre point at (0.5, 0.5); setWindowCenter does the same with the
// centre point at the window's centre (of the client rectangle when locked to
// client bounds). Both use the direction of the latest update (straight
// ahead before the first), so the position is the centre point at once.
//
// A record whose pointing direction has length 0 changes nothing and returns
// the last position.
#pragma once

#include "platform/tavrin/tavrin.h"
#include "platform/tavrin_utils/PointingMotion.h"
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
    static constexpr double kFullYawElevation = 60.0;

    // Returns the position for the record (see above).
    tavrinMath::Vector2 update(const _tavrinControllerData& record) { return update(PointingDirection(record)); }
    // The same from the record's direction, read once for every user of the
    // record.
    tavrinMath::Vector2 update(const PointingDirection& direction);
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
    // The next update adds no motion (nor acceleration) and a sliding
    // position starts again from where the controller points: for a pointer
    // that re-synchronises, changes hands or comes back after a pause.
    void resynchronise();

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

    // Degrees from the centre direction across and up to where the latest
    // record points (see above).
    void pointedOffset(double& across, double& up) const;

    PointingMotion _motion;
    bool _fresh = true;
    // The sliding position's offset from the centre point, degrees across
    // and up before the sensitivity.
    double _slide_x = 0.0;
    double _slide_y = 0.0;
    // Centre direction (degrees) and centre point.
    double _centre_yaw = 0.0;
    double _centre_elevation = 0.0;
    float _centre_x = 0.5f;
    float _centre_y = 0.5f;
    tavrinMath::Vector2 _position{0.5f, 0.5f};
};

}  // namespace tavrinUtils
