// The rules of the grid editors without a window: the picture area for a
// reference size, the size it is shown at, the cell buttons over it, the
// counts shown and stored, click positions and the Auto Populate lattice,
// the captions of action grid cells, and handing edited cells to a grid.
#include <gtest/gtest.h>

#include "editor/dialogs/actions/ActionGridCells.h"
#include "editor/dialogs/actions/GridGeometry.h"
#include "editor/model/GridActions.h"
#include "editor/model/TextActions.h"
#include "tests/editor_model/ModelTestSupport.h"

#include <cmath>
#include <limits>

namespace actiontest {
namespace {

using namespace velkaro::editor;

// The table expects 1920x1080, 1280x800 and 1024x768 to become 640-wide areas of the same shape.
// Other positive sizes are kept, with 200.9 cut to 200, and zero, negative or unreadable text
// falls back to 640x360. The shown size fits inside 1024x768 with the same shape: 1366x768 scales
// by 0.75 to 1024x576, and 500x2000 scales by 768/2000 to 192x768.
TEST(GridRules, ThePictureAreaFollowsTheReferenceSize) {
    const struct {
        const char* width;
        const char* height;
        AreaSize area;
        AreaSize shown;
    } cases[] = {
        {"1920", "1080", {640, 360}, {640, 360}},  {"1280", "800", {640, 400}, {640, 400}},
        {"1024", "768", {640, 480}, {640, 480}},   {"1366", "768", {1366, 768}, {1024, 576}},
        {"500", "2000", {500, 2000}, {192, 768}},  {"0", "0", {640, 360}, {640, 360}},
        {"-640", "360", {640, 360}, {640, 360}},   {"abc", "", {640, 360}, {640, 360}},
        {"300", "200.9", {300, 200}, {300, 200}},
    };
    for (const auto& c : cases) {
        const AreaSize area = pictureAreaFor(c.width, c.height);
        EXPECT_EQ(area, c.area) << c.width << " x " << c.height;
        // shownAreaFor takes the resolved area, so a fallback or cut size is the one that gets
        // scaled.
        EXPECT_EQ(shownAreaFor(area), c.shown) << c.width << " x " << c.height;
    }
}

// On 640x360 with two rows and three columns, each cell is about 213.3 by 180, so the first centre
// is near (106.7, 90) and a 24-wide button spans 94..118 across and 78..102 down.
TEST(GridRules, CellButtonsAreCentredOnTheirCells) {
    const std::vector<CellRect> twoByThree = cellButtonRects({640, 360}, 2, 3, 24);
    ASSERT_EQ(twoByThree.size(), 6u);
    EXPECT_EQ(twoByThree.front(), (CellRect{94, 78, 118, 102}));
    // Buttons come in row-major order, so with three columns index 4 is row 1, column 1: one cell
    // width (213) to the right and one cell height (180) down.
    EXPECT_EQ(twoByThree[4], (CellRect{94 + 213, 78 + 180, 118 + 213, 102 + 180}));  // row 1, column 1
    // The last argument widens the button only across: at 60 it spans 76..136 while its vertical
    // extent stays 78..102.
    EXPECT_EQ(cellButtonRects({640, 360}, 2, 3, 60).front(), (CellRect{76, 78, 136, 102}));
    EXPECT_TRUE(cellButtonRects({640, 360}, 0, 3, 24).empty());
    EXPECT_TRUE(cellButtonRects({640, 360}, 2, -1, 24).empty());
}

// shownCount caps the shown count at 25. countToStore keeps the stored value while the box still
// holds what shownCount made of it, so 30 left at 25 stays 30, but a box changed to 20 stores 20.
TEST(GridRules, CountsAbove25ShowAs25AndAreKeptUntilChanged) {
    const struct {
        const char* stored;
        const char* shows;
        const char* box;  // what the box holds at OK
        const char* stores;
    } cases[] = {
        {"30", "25", "25", "30"}, {"30", "25", "20", "20"}, {"3", "3", "3", "3"},
        {"3", "3", "5", "5"},     {"", "", "", ""},         {"25", "25", "25", "25"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(shownCount(c.stored), c.shows) << c.stored;
        EXPECT_EQ(countToStore(c.box, c.stored), c.stores) << c.stored << " with the box at " << c.box;
    }
}

TEST(GridRules, ClickPositionsAreFractionsOfTheShownArea) {
    EXPECT_EQ(positionAt({320, 180}, {640, 360}), (ClickPosition{0.5f, 0.5f}));
    // The vertical fraction counts up from the bottom: 90 down in a 360-high area gives 1 − 90/360
    // = 0.75.
    EXPECT_EQ(positionAt({160, 90}, {640, 360}), (ClickPosition{0.25f, 0.75f}));
    EXPECT_EQ(positionAt({-160, 450}, {640, 360}), (ClickPosition{-0.25f, -0.25f}));  // outside: not clamped
    // pointOf inverts positionAt: 0.25·640 = 160 across and (1 − 0.75)·360 = 90 down.
    EXPECT_EQ(pointOf({0.25f, 0.75f}, {640, 360}), (AreaPoint{160, 90}));
    EXPECT_EQ(pointOf({0.25f, 0.75f}, {1024, 576}), (AreaPoint{256, 144}));

    // A position from a file that is no finite number, or lies far away,
    // still has a place a window can have.
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // NaN lands on (0, 0), and infinite or huge fractions are held to ±32767. Because y is
    // flipped, −infinity and +1e30 on the vertical axis end at +32767 and −32767.
    EXPECT_EQ(pointOf({nan, nan}, {640, 360}), (AreaPoint{0, 0}));
    EXPECT_EQ(pointOf({inf, -inf}, {640, 360}), (AreaPoint{32767, 32767}));
    EXPECT_EQ(pointOf({-1e30f, 1e30f}, {640, 360}), (AreaPoint{-32767, -32767}));
    // A zero-sized area must still yield finite fractions.
    const ClickPosition placed = positionAt({3, 5}, {0, 0});
    EXPECT_TRUE(std::isfinite(placed.first) && std::isfinite(placed.second));
}

// Corners run row-major from the first marker: x steps by the column step (50) and y by the row
// step (40), giving x of 100, 150, 200 at y 100 and again at y 140.
TEST(GridRules, AutoPopulateLaysALatticeFromTheFirstMarker) {
    EXPECT_EQ(latticeCorners({100, 100}, 2, 3, 50, 40),
              (std::vector<AreaPoint>{{100, 100}, {150, 100}, {200, 100}, {100, 140}, {150, 140}, {200, 140}}));
    // A negative step goes left, from 300 to 240, and zero rows give an empty lattice.
    EXPECT_EQ(latticeCorners({300, 200}, 1, 2, -60, 0), (std::vector<AreaPoint>{{300, 200}, {240, 200}}));
    EXPECT_TRUE(latticeCorners({0, 0}, 0, 3, 10, 10).empty());
}

// The table expects buttons other than right and middle, xbutton1 included, to read LMB. Only the
// exact direction "up" reads Scroll Up, so "Up" reads Scroll Dwn, and a disable-by-name action has
// no caption.
TEST(GridRules, CellsAreCaptionedAfterTheirAction) {
    KeyPressAction key;
    key.setWhich("F3");
    MouseButtonAction right, middle, extra;
    right.setWhich("right");
    middle.setWhich("middle");
    extra.setWhich("xbutton1");
    MouseWheelAction up, down, odd;
    up.setDirection("up");
    down.setDirection("down");
    odd.setDirection("Up");
    TypeStringAction typing;
    typing.setString("gg wp");
    DisableByNameAction other;
    other.setName("Fire");
    const std::pair<const CZVKAction*, const char*> cases[] = {
        {&key, "F3"},          {&right, "RMB"},        {&middle, "MMB"},       {&extra, "LMB"},  {&up, "Scroll Up"},
        {&down, "Scroll Dwn"}, {&odd, "Scroll Dwn"},   {&typing, "gg wp"},     {&other, ""},
    };
    for (const auto& [action, caption] : cases) EXPECT_EQ(cellCaption(*action), caption) << action->getTypeName();
    EXPECT_FALSE(isEditableCell(other));
    EXPECT_TRUE(isEditableCell(typing));
}

// Returns null when the XML yields an action that is not an ActionGridAction; callers assert on
// the result.
std::unique_ptr<ActionGridAction> readGrid(const char* xml) {
    std::unique_ptr<CZVKAction> read = createEditorAction(*modeltest::parse(xml));
    return std::unique_ptr<ActionGridAction>(dynamic_cast<ActionGridAction*>(read.release()));
}

TEST(GridRules, HandingCellsOverKeepsUntouchedCellsAndReplacesTheRest) {
    std::unique_ptr<ActionGridAction> grid = readGrid(
        "<action_grid><num_rows>1</num_rows><num_cols>3</num_cols><action_list>"
        "<key><which>1</which></key><key><which>2</which></key><mouse_wheel>up</mouse_wheel>"
        "</action_list></action_grid>");
    ASSERT_TRUE(grid);
    const std::vector<CZVKAction*> before = grid->getActionList();

    // Untouched copies: the grid keeps its own cells and stays as read.
    ActionGridCells untouched = ActionGridCells::copiesOf(*grid);
    ASSERT_EQ(untouched.size(), 3u);
    // copiesOf makes separate objects, so edits to them reach the grid only through handOver.
    EXPECT_NE(&untouched.at(0), before[0]);
    untouched.handOver(*grid);
    // Handing over unchanged copies leaves the grid's own pointers and its read state in place.
    EXPECT_EQ(grid->getActionList(), before);
    EXPECT_TRUE(grid->unchangedSinceRead());

    // One cell edited, one replaced, one added.
    ActionGridCells edited = ActionGridCells::copiesOf(*grid);
    static_cast<KeyPressAction&>(edited.at(0)).setWhich("q");
    auto button = std::make_unique<MouseButtonAction>();
    button->setWhich("right");
    edited.replace(2, std::move(button));
    edited.fillTo(4);
    edited.handOver(*grid);
    const std::vector<CZVKAction*> after = grid->getActionList();
    ASSERT_EQ(after.size(), 4u);
    // Only the edited cell gets a new object; the untouched key "2" keeps its original pointer.
    EXPECT_NE(after[0], before[0]);
    EXPECT_EQ(after[1], before[1]);
    EXPECT_EQ(static_cast<KeyPressAction*>(after[0])->getWhich(), "q");
    EXPECT_EQ(cellCaption(*after[2]), "RMB");
    EXPECT_EQ(cellCaption(*after[3]), "a");
    EXPECT_FALSE(grid->unchangedSinceRead());

    // Dropped copies leave the grid as it was.
    ActionGridCells dropped = ActionGridCells::copiesOf(*grid);
    static_cast<KeyPressAction&>(dropped.at(1)).setWhich("z");
    // These copies are changed and cut but never handed over, so the grid's cells remain as they
    // were.
    dropped.truncate(1);
    EXPECT_EQ(grid->getActionList(), after);
    EXPECT_EQ(static_cast<KeyPressAction*>(after[1])->getWhich(), "2");
}

}  // namespace
}  // namespace actiontest
