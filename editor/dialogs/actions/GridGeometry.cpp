/*
 * Pixel geometry for the grid editors: the laid-out area and its scaled-down shown size, where
 * each cell button sits, the row and column texts that are shown and stored, and conversion
 * between shown pixels and 0-to-1 click positions measured up from the bottom. Every float-derived
 * coordinate is clamped through pixel().
 */
#include "editor/dialogs/actions/GridGeometry.h"

#include "editor/model/GridActions.h"
#include "platform/tavrin_utils/NumberText.h"

#include <algorithm>
#include <cmath>

namespace velkaro::editor {
namespace {

constexpr AreaSize kDefaultArea{640, 360};
// Pixel coordinates stay within what a window system can place.
constexpr float kFarthestPixel = 32767.0f;

// NaN becomes 0, and any other value is clamped to ±32767 before the cast, so the int conversion
// cannot overflow.
int pixel(float value) {
    if (std::isnan(value)) return 0;
    return static_cast<int>(std::clamp(value, -kFarthestPixel, kFarthestPixel));
}

}  // namespace

AreaSize pictureAreaFor(const std::string& referenceWidth, const std::string& referenceHeight) {
    const int width = tavrinUtils::textToInt(referenceWidth);
    const int height = tavrinUtils::textToInt(referenceHeight);
    if (width <= 0 || height <= 0) return kDefaultArea;
    const float ratio = static_cast<float>(width) / static_cast<float>(height);
    // These are exact float comparisons. 1920x1080 gives the same float as 16.0f/9.0f and is shown
    // as 640x360, while a ratio only near one of these three keeps its own size.
    if (ratio == 16.0f / 9.0f) return {640, 360};
    if (ratio == 1.6f) return {640, 400};
    if (ratio == 4.0f / 3.0f) return {640, 480};
    return {width, height};
}

AreaSize shownAreaFor(AreaSize area) {
    if (area.width <= 0 || area.height <= 0) return kDefaultArea;
    // Takes the smallest of 1 and the two ratios to kLargestShownArea, so the area shrinks evenly
    // and never grows. Each side stays at least 1 pixel.
    const double scale = std::min({1.0, static_cast<double>(kLargestShownArea.width) / area.width,
                                   static_cast<double>(kLargestShownArea.height) / area.height});
    if (scale >= 1.0) return area;
    return {std::max(1, static_cast<int>(std::lround(area.width * scale))),
            std::max(1, static_cast<int>(std::lround(area.height * scale)))};
}

std::vector<CellRect> cellButtonRects(AreaSize shown, int rows, int columns, int buttonWidth) {
    std::vector<CellRect> rects;
    if (rows <= 0 || columns <= 0) return rects;
    const int cellWidth = shown.width / columns;
    const int cellHeight = shown.height / rows;
    const int halfWidth = cellWidth / 2;
    const int halfHeight = cellHeight / 2;
    rects.reserve(static_cast<size_t>(rows) * static_cast<size_t>(columns));
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            // Each button is centred in its cell. For example, 640 wide with 3 columns gives
            // cellWidth 213, and with buttonWidth 24 column 1 starts at x = 213 - 12 + 106 = 307.
            // Remainder pixels are left on the right.
            const int x = static_cast<int>(column * cellWidth - buttonWidth * 0.5 + halfWidth);
            const int y = static_cast<int>(row * cellHeight - kCellButtonHeight / 2.0 + halfHeight);
            rects.push_back({x, y, x + buttonWidth, y + kCellButtonHeight});
        }
    }
    return rects;
}

std::string shownCount(const std::string& stored) {
    // A stored count above kMaxCells is shown as kMaxCells. countToStore keeps the stored text
    // while the box still shows that value, so an unchanged OK does not rewrite it.
    return countOf(stored) > GridAction::kMaxCells ? std::to_string(GridAction::kMaxCells) : stored;
}

std::string countToStore(const std::string& boxText, const std::string& stored) {
    return boxText == shownCount(stored) ? stored : boxText;
}

int countOf(const std::string& text) { return tavrinUtils::textToInt(text); }

ClickPosition positionAt(AreaPoint point, AreaSize shown) {
    const auto width = static_cast<float>(std::max(1, shown.width));
    const auto height = static_cast<float>(std::max(1, shown.height));
    // The point is divided by the shown size, and y is flipped so the bottom is 0. A zero size
    // counts as 1.
    return {static_cast<float>(point.x) / width, 1.0f - static_cast<float>(point.y) / height};
}

AreaPoint pointOf(ClickPosition position, AreaSize shown) {
    const auto width = static_cast<float>(shown.width);
    const auto height = static_cast<float>(shown.height);
    // Works as the inverse of positionAt. For example, (0.5, 0.25) in 640x360 gives (320, 270).
    return {pixel(width * position.first), pixel(height - height * position.second)};
}

std::vector<AreaPoint> latticeCorners(AreaPoint first, int rows, int columns, int horizontal, int vertical) {
    std::vector<AreaPoint> corners;
    if (rows <= 0 || columns <= 0) return corners;
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            // Corners are made row by row from the first one. For example, a first corner of (10,
            // 20) with spacing 50 puts row 1, column 2 at (110, 70).
            corners.push_back({pixel(static_cast<float>(first.x) + static_cast<float>(column) * horizontal),
                               pixel(static_cast<float>(first.y) + static_cast<float>(row) * vertical)});
        }
    }
    return corners;
}

}  // namespace velkaro::editor
