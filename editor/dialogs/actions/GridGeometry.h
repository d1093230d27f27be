// Where the grid editors put things: the picture area for the size a grid
// was laid out in, the cell buttons over it, the counts of rows and columns
// they show and store, and the conversion between a point of the area and a
// stored click position. No Qt here.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace velkaro::editor {

struct AreaSize {
    int width = 0;
    int height = 0;
    bool operator==(const AreaSize&) const = default;
};

struct CellRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    bool operator==(const CellRect&) const = default;
};

// The height of every cell button.
inline constexpr int kCellButtonHeight = 24;
// The largest area the editors show; a larger picture is shown scaled down
// to fit it (click positions are fractions of the area, so they do not
// change).
inline constexpr AreaSize kLargestShownArea{1024, 768};

// The area for the size a grid was laid out in (its texts read as whole
// numbers): 16:9, 16:10 and 4:3 are shown 640 wide; another ratio keeps its
// size; a size that reads as 0 or less is the default 640 x 360.
AreaSize pictureAreaFor(const std::string& referenceWidth, const std::string& referenceHeight);
// The size the area is shown at: the area itself, or scaled down to fit
// kLargestShownArea keeping its ratio.
AreaSize shownAreaFor(AreaSize area);

// The cell buttons, row by row, each `buttonWidth` x 24 centred on its cell;
// none when rows or columns are 0 or less.
std::vector<CellRect> cellButtonRects(AreaSize shown, int rows, int columns, int buttonWidth);

// A Rows or Columns count as its box shows it: above 25 it shows 25.
std::string shownCount(const std::string& stored);
// The count to store after OK: the stored one while the box still shows what
// it showed at opening (a count above 25 from a file stays until the user
// changes it), else the box's text.
std::string countToStore(const std::string& boxText, const std::string& stored);
// A count text as the editors read it (C integer conversion).
int countOf(const std::string& text);

// Click positions: x the fraction of the area's width from its left edge, y
// of its height from its bottom edge.
using ClickPosition = std::pair<float, float>;
struct AreaPoint {
    int x = 0;
    int y = 0;
    bool operator==(const AreaPoint&) const = default;
};

// The position of a point of the shown area (pixels from its top left).
ClickPosition positionAt(AreaPoint point, AreaSize shown);
// Where a position is shown; a position that is no finite number, or lies
// far outside the area, is shown at the nearest point a window can have.
AreaPoint pointOf(ClickPosition position, AreaSize shown);

// The top left corners of the markers that Auto Populate lays out: from the
// first marker's corner, `horizontal` pixels between columns and `vertical`
// between rows, row by row.
std::vector<AreaPoint> latticeCorners(AreaPoint first, int rows, int columns, int horizontal, int vertical);

}  // namespace velkaro::editor
