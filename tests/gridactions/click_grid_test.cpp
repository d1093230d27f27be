// click_grid: the cursor jumps to the cell's stored position, corrected for
// the client area's size and aspect by pin and scale mode; the release
// clicks where the cursor stands (press on that frame, release on the next),
// and four frames after the press a relative pointer is put back where it
// was and the pointer runs again.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "GridScene.h"

namespace gridtest {
namespace {


std::string clickGrid(int cols, int rows, const std::string& positions, const std::string& extra = "",
                      const std::string& listExtra = "")
{
    return "<click_grid><num_cols>" + std::to_string(cols) + "</num_cols><num_rows>" + std::to_string(rows) +
           "</num_rows>" + extra + "<click_pos_list>" + listExtra + positions + "</click_pos_list></click_grid>";
}

std::string pos(const char* xy)
{
    return std::string("<pos>") + xy + "</pos>";
}

std::string mode(const char* keyword)
{
    return std::string("<change_aspect_mode>") + keyword + "</change_aspect_mode>";
}

std::string pin(const char* keyword)
{
    return std::string("<pin>") + keyword + "</pin>";
}

const std::string kLeft = "<mouse_button>left</mouse_button>";

struct PositionCase {
    const char* name;
    std::string setup;
    std::string grid;  // one cell
    std::vector<std::string> expected;
    const char* logLine;  // the scale mode's log line at level 1
};

void PrintTo(const PositionCase& c, std::ostream* os) { *os << c.name; }

class ClickPositionTest : public ::testing::TestWithParam<PositionCase> {};

TEST_P(ClickPositionTest, MovesToTheCorrectedPositionAndClicksThere)
{
    const PositionCase& c = GetParam();
    GridScene scene(kPointerOff + onButton1(c.grid));
    const std::vector<std::string> lines =
        scene.play("call setDebugMode 1\n" + c.setup + frames({{10, true}, {20, false}}, 35));
    EXPECT_EQ(events(lines, {"abs", "click"}), c.expected);
    EXPECT_NE(std::find(lines.begin(), lines.end(), c.logLine), lines.end()) << c.logLine;
}

const std::string kNarrowScreen = "screen 1440 1080\n";
const std::vector<std::string> kClicks = {"20 click 1 0", "25 click 0 1"};

std::vector<std::string> movedTo(const char* xy)
{
    std::vector<std::string> lines = {std::string("10 abs ") + xy};
    lines.insert(lines.end(), kClicks.begin(), kClicks.end());
    return lines;
}

const PositionCase kPositionCases[] = {
    {"ReferenceSizedScreen", "", clickGrid(1, 1, pos("0.25 0.5"), kLeft + pin("bottom_left")),
     movedTo("0.2500 0.5000"), "scale_horiz correction 0.25 1"},
    // A 4:3 window on a 4:3 screen, laid out for 1920 x 1080.
    {"ScaleHoriz", kNarrowScreen, clickGrid(1, 1, pos("0.5 0.5"), kLeft + pin("bottom_left"), mode("scale_horiz")),
     movedTo("0.5000 0.3750"), "scale_horiz correction 0.5 1.33333"},
    {"ScaleVert", kNarrowScreen, clickGrid(1, 1, pos("0.5 0.5"), kLeft + pin("bottom_left"), mode("scale_vert")),
     movedTo("0.6667 0.5000"), "scale correction"},
    {"ScaleByVertical", kNarrowScreen,
     clickGrid(1, 1, pos("0.5 0.5"), kLeft + pin("bottom_left"), mode("scale_by_vertical")),
     movedTo("0.6667 0.5000"), "scale correction"},
    {"ScaleUniform", kNarrowScreen,
     clickGrid(1, 1, pos("0.5 0.5"), kLeft + pin("bottom_left"), mode("scale_uniform")), movedTo("0.5000 0.5000"),
     "uniform pixel correction"},
    {"ScaleFixed", kNarrowScreen, clickGrid(1, 1, pos("0.5 0.5"), kLeft + pin("bottom_left"), mode("scale_fixed")),
     movedTo("0.5000 0.5000"), "fixed_pixel"},
    // Pins: the position is scaled from the pinned corner or edge centre.
    {"PinTopRight", kNarrowScreen, clickGrid(1, 1, pos("0.9 0.8"), kLeft + pin("top_right")),
     movedTo("0.9000 0.8500"), "scale_horiz correction 0.1 1.33333"},
    {"PinTopLeft", kNarrowScreen, clickGrid(1, 1, pos("0.2 0.9"), kLeft + pin("top_left")),
     movedTo("0.2000 0.9250"), "scale_horiz correction 0.2 1.33333"},
    {"PinTopCenter", kNarrowScreen, clickGrid(1, 1, pos("0.6 0.9"), kLeft + pin("top_center")),
     movedTo("0.6000 0.9250"), "scale_horiz correction 0.1 1.33333"},
    {"PinBottomCenter", kNarrowScreen,
     clickGrid(1, 1, pos("0.6 0.2"), kLeft + pin("bottom_center"), mode("scale_vert")), movedTo("0.6333 0.2000"),
     "scale correction"},
    {"PinBottomRightByDefault", kNarrowScreen, clickGrid(1, 1, pos("0.75 0.5"), kLeft), movedTo("0.7500 0.3750"),
     "scale_horiz correction 0.25 1.33333"},
    {"OwnReferenceResolution", "",
     clickGrid(1, 1, pos("0.5 0.5"), kLeft + pin("bottom_left"),
               "<horizontal_resolution>1440</horizontal_resolution><vertical_resolution>1080</vertical_resolution>"),
     movedTo("0.5000 0.6667"), "scale_horiz correction 0.5 0.75"},
    // Windows smaller than the screen: fractions of the window, placed on
    // the screen.
    {"PartialWindowUniform", "client 480 270 960 540\n",
     clickGrid(1, 1, pos("0.25 0.75"), kLeft + pin("bottom_left"), mode("scale_uniform")),
     movedTo("0.3750 0.6250"), "uniform pixel correction"},
    {"HalfWidthWindowScaleHoriz", "client 0 0 960 1080\n",
     clickGrid(1, 1, pos("0.5 0.5"), kLeft + pin("bottom_left")), movedTo("0.2500 0.2500"),
     "scale_horiz correction 0.5 2"},
    // Nothing holds the result inside the window.
    {"NarrowWindowScaleVertLeavesTheWindow", "client 0 0 480 1080\n",
     clickGrid(1, 1, pos("0.5 0.5"), kLeft + pin("bottom_left"), mode("scale_vert")), movedTo("0.5000 0.5000"),
     "scale correction"},
    // A reference width of 0 gives no position: no cursor move, the click
    // still happens where the cursor stands.
    {"ZeroReferenceWidthDoesNotMove", "",
     clickGrid(1, 1, pos("0.5 0.5"), kLeft + pin("bottom_left"), "<horizontal_resolution>0</horizontal_resolution>"),
     kClicks, "scale_horiz correction 0.5 0"},
};

INSTANTIATE_TEST_SUITE_P(Positions, ClickPositionTest, ::testing::ValuesIn(kPositionCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The lines at or after ms.
std::vector<std::string> since(const std::vector<std::string>& lines, int ms)
{
    std::vector<std::string> found;
    for (const std::string& line : lines) {
        if (std::stoi(line) >= ms)
            found.push_back(line);
    }
    return found;
}

struct ClickCase {
    const char* name;
    std::string body;
    std::string script;
    std::vector<std::string> expected;  // abs and click lines from 10 ms on
};

void PrintTo(const ClickCase& c, std::ostream* os) { *os << c.name; }

class ClickTest : public ::testing::TestWithParam<ClickCase> {};

TEST_P(ClickTest, ClicksAndGivesThePointerBack)
{
    const ClickCase& c = GetParam();
    GridScene scene(c.body);
    EXPECT_EQ(since(events(scene.play(c.script), {"abs", "click"}), 10), c.expected);
}

const std::string kHalves = clickGrid(2, 1, pos("0.25 0.5") + pos("0.75 0.5"), kLeft + pin("bottom_left"));
const std::string kRightHalf = frames({{10, true, 0.8, 0.5}, {40, false, 0.8, 0.5}}, 70);

std::string withButton(const char* button)
{
    return clickGrid(2, 1, pos("0.25 0.5") + pos("0.75 0.5"), button);
}

const ClickCase kClickCases[] = {
    // The relative pointer is put back (60) and re-synchronises once it runs
    // again (65).
    {"RelativePointerIsPutBack", "<mouse_pointer><absolute>false</absolute></mouse_pointer>" + onButton1(kHalves),
     kRightHalf, {"10 abs 0.7500 0.5000", "40 click 1 0", "45 click 0 1", "60 abs 0.8000 0.5000", "65 abs 0.8000 0.5000"}},
    // The absolute pointer's own line comes first in a frame; it stops while
    // the grid is held and runs again from 65.
    {"AbsolutePointerIsNotMovedBack", "<mouse_pointer></mouse_pointer>" + onButton1(kHalves), kRightHalf,
     {"10 abs 0.8000 0.5000", "10 abs 0.7500 0.5000", "40 click 1 0", "45 click 0 1", "65 abs 0.8000 0.5000",
      "70 abs 0.8000 0.5000"}},
    {"RightButton", kPointerOff + onButton1(withButton("<mouse_button>right</mouse_button>")), kRightHalf,
     {"10 abs 0.7500 0.5000", "40 click 2 0", "45 click 0 2", "60 abs 0.8000 0.5000", "65 abs 0.8000 0.5000"}},
    {"MiddleButton", kPointerOff + onButton1(withButton("<mouse_button>middle</mouse_button>")), kRightHalf,
     {"10 abs 0.7500 0.5000", "40 click 3 0", "45 click 0 3", "60 abs 0.8000 0.5000", "65 abs 0.8000 0.5000"}},
    {"ExtraButtonClicksNothing", kPointerOff + onButton1(withButton("<mouse_button>xbutton1</mouse_button>")),
     kRightHalf, {"10 abs 0.7500 0.5000", "60 abs 0.8000 0.5000", "65 abs 0.8000 0.5000"}},
    {"NoButtonClicksNothing", kPointerOff + onButton1(withButton("")), kRightHalf,
     {"10 abs 0.7500 0.5000", "60 abs 0.8000 0.5000", "65 abs 0.8000 0.5000"}},
    // A cell without a position: no cursor move, the click where it stands.
    {"CellWithoutPosition", kPointerOff + onButton1(clickGrid(2, 1, pos("0.25 0.5"), kLeft)), kRightHalf,
     {"40 click 1 0", "45 click 0 1", "60 abs 0.8000 0.5000", "65 abs 0.8000 0.5000"}},
    // Stopped while held: the release clicks and lets go at once; the pointer
    // stays off while the game is stopped.
    {"GameStopsWhileHeld", kPointerOff + onButton1(kHalves),
     frames({{10, true, 0.8, 0.5}}, 20) + "call setActiveGame -1\n" + frames({{0, false, 0.8, 0.5}}, 70, 25),
     {"10 abs 0.7500 0.5000", "20 click 1 0", "20 click 0 1"}},
};

INSTANTIATE_TEST_SUITE_P(Clicks, ClickTest, ::testing::ValuesIn(kClickCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace gridtest
