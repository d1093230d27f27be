#include "platform/tavrin_utils/VirtualCursor.h"

#include <algorithm>
#include <cmath>

namespace tavrinUtils {
namespace {

int clampToPixels(double value, int size) {
    if (value <= 0.0) return 0;
    if (value >= size - 1) return size - 1;
    return static_cast<int>(value);
}

}  // namespace

void VirtualCursor::moveAbsolute(float x, float y) {
    if (!std::isfinite(x) || !std::isfinite(y)) return;
    _x = clampToPixels(std::round(static_cast<double>(x) * _width), _width);
    _y = clampToPixels(std::round((1.0 - static_cast<double>(y)) * _height), _height);
}

void VirtualCursor::moveRelative(float dx, float dy) {
    if (!std::isfinite(dx) || !std::isfinite(dy)) return;
    // The sender already carries sub-pixel remainders into the values it
    // sends, so the cursor moves by the whole pixels only (truncated toward
    // zero, as a real relative move is), and dy counts upwards.
    _x = clampToPixels(_x + std::trunc(static_cast<double>(dx)), _width);
    _y = clampToPixels(_y - std::trunc(static_cast<double>(dy)), _height);
}

void VirtualCursor::setPosition(int x, int y) {
    _x = std::clamp(x, 0, _width - 1);
    _y = std::clamp(y, 0, _height - 1);
}

void VirtualCursor::setScreenSize(int width, int height) {
    _width = std::max(width, 1);
    _height = std::max(height, 1);
    _x = std::clamp(_x, 0, _width - 1);
    _y = std::clamp(_y, 0, _height - 1);
}

}  // namespace tavrinUtils
