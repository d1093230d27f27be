// A cursor kept in memory for backends without a real screen: absolute and
// relative moves move it as a real cursor moves, clamped to the screen.
// Starts at the centre of a 1920x1080 screen.
#pragma once

namespace tavrinUtils {

class VirtualCursor {
public:
    // Fractions 0..1 of the screen, y measured from the bottom; the pixel is
    // the nearest one, clamped to the screen. Non-finite values are ignored.
    void moveAbsolute(float x, float y);
    // Pixels, y upwards; truncated toward zero (the sender carries the
    // fractions itself). Non-finite values are ignored.
    void moveRelative(float dx, float dy);
    // Places the cursor (clamped).
    void setPosition(int x, int y);
    int x() const { return _x; }
    int y() const { return _y; }

    // Sizes below 1 become 1; the cursor is clamped into the new screen.
    void setScreenSize(int width, int height);
    int width() const { return _width; }
    int height() const { return _height; }

private:
    int _width = 1920;
    int _height = 1080;
    int _x = 960;
    int _y = 540;
};

}  // namespace tavrinUtils
