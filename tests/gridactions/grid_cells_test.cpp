// The cell a grid picks: the pointer's position inside the foreground
// window's client area, the cursor's jump to each new cell's centre, the
// vibration at every change after the first cell, and no cell at all for a
// grid or a client area without size. A key grid is the vehicle: the key it
// presses on release names the cell. The pointer starts off; the grid
// switches it on after the release, and being relative it shows itself with
// one "abs" line, its re-synchronisation, on the next frame.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GridScene.h"

namespace gridtest {
namespace {


std::string keyGrid(int cols, int rows, const std::string& keys)
{
    std::string list;
    for (char key : keys)
        list += std::string("<key>") + key + "</key>";
    return "<key_grid><num_cols>" + std::to_string(cols) + "</num_cols><num_rows>" + std::to_string(rows) +
           "</num_rows><key_list>" + list + "</key_list></key_grid>";
}

struct CellCase {
    const char* name;
    std::string grid;
    std::string setup;  // script lines before the frames
    std::vector<Step> steps;
    int endMs;
    std::vector<std::string> expected;  // abs, vibrate and key lines
    bool withPointer = true;
};

void PrintTo(const CellCase& c, std::ostream* os) { *os << c.name; }

class GridCellTest : public ::testing::TestWithParam<CellCase> {};

TEST_P(GridCellTest, PicksTheCellUnderThePointer)
{
    const CellCase& c = GetParam();
    GridScene scene((c.withPointer ? kPointerOff : "") + onButton1(c.grid));
    const std::vector<std::string> lines = scene.play(c.setup + frames(c.steps, c.endMs));
    EXPECT_EQ(events(lines, {"abs", "vibrate", "key"}), c.expected);
}

const CellCase kCellCases[] = {
    {"FullScreenThreeByTwo", keyGrid(3, 2, "abcdef"), "",
     {{10, true, 0.1, 0.2}, {20, true, 0.9, 0.9}, {40, false, 0.9, 0.9}}, 60,
     {"10 abs 0.1667 0.7500", "20 abs 0.8333 0.2500", "20 vibrate 0 8 0", "40 key f 1 0", "45 abs 0.9000 0.1000", "55 key f 0 1"}},
    // Outside the client area the nearest cell counts.
    {"ClientAreaOffsetAndOutside", keyGrid(2, 2, "abcd"), "client 480 270 960 540\n",
     {{10, true, 0.3, 0.3}, {20, true, 0.05, 0.95}, {40, false, 0.05, 0.95}}, 60,
     {"10 abs 0.3750 0.6250", "20 abs 0.3750 0.3750", "20 vibrate 0 8 0", "40 key c 1 0", "45 abs 0.0500 0.0500", "55 key c 0 1"}},
    {"PointerPastTheRightEdge", keyGrid(3, 1, "abc"), "", {{10, true, 1.2, 0.5}, {40, false, 1.2, 0.5}}, 60,
     {"10 abs 0.8333 0.5000", "40 key c 1 0", "45 abs 1.2000 0.5000", "55 key c 0 1"}},
    {"MovingInsideOneCellVibratesNothing", keyGrid(3, 1, "abc"), "",
     {{10, true, 0.1, 0.5}, {20, true, 0.2, 0.5}, {30, true, 0.3, 0.5}, {40, false, 0.3, 0.5}}, 60,
     {"10 abs 0.1667 0.5000", "40 key a 1 0", "45 abs 0.3000 0.5000", "55 key a 0 1"}},
    {"EachChangeVibratesOnce", keyGrid(3, 1, "abc"), "",
     {{10, true, 0.1, 0.5}, {20, true, 0.5, 0.5}, {30, true, 0.1, 0.5}, {40, true, 0.9, 0.5}, {50, false, 0.9, 0.5}},
     70,
     {"10 abs 0.1667 0.5000", "20 abs 0.5000 0.5000", "20 vibrate 0 8 0", "30 abs 0.1667 0.5000",
      "30 vibrate 0 8 0", "40 abs 0.8333 0.5000", "40 vibrate 0 8 0", "50 key c 1 0", "55 abs 0.9000 0.5000", "65 key c 0 1"}},
    // The first cell after a new press moves the cursor without vibrating.
    {"NewPressStartsWithoutVibration", keyGrid(3, 1, "abc"), "",
     {{10, true, 0.1, 0.5}, {20, true, 0.5, 0.5}, {30, false, 0.5, 0.5}, {40, true, 0.5, 0.5}, {50, false, 0.5, 0.5}},
     70,
     {"10 abs 0.1667 0.5000", "20 abs 0.5000 0.5000", "20 vibrate 0 8 0", "30 key b 1 0", "35 abs 0.5000 0.5000",
      "40 abs 0.5000 0.5000", "45 key b 0 1", "50 key b 1 0", "55 abs 0.5000 0.5000", "65 key b 0 1"}},
    {"WithoutPointerTheTopLeftCell", keyGrid(3, 2, "abcdef"), "", {{10, true, 0.9, 0.9}, {40, false, 0.9, 0.9}}, 60,
     {"10 abs 0.1667 0.7500", "40 key a 1 0", "55 key a 0 1"}, false},
    // No cell: no cursor move, no vibration, no key; only the pointer comes
    // back.
    {"NoColumns", keyGrid(0, 1, "a"), "", {{10, true, 0.5, 0.5}, {20, true, 0.9, 0.5}, {40, false}}, 60,
     {"45 abs 0.5000 0.5000"}},
    {"NegativeRows", keyGrid(2, -1, "ab"), "", {{10, true, 0.5, 0.5}, {20, true, 0.9, 0.5}, {40, false}}, 60,
     {"45 abs 0.5000 0.5000"}},
    {"ClientAreaWithoutWidth", keyGrid(3, 1, "abc"), "client 100 0 0 1080\n",
     {{10, true, 0.5, 0.5}, {20, true, 0.9, 0.5}, {40, false}}, 60, {"45 abs 0.5000 0.5000"}},
};

INSTANTIATE_TEST_SUITE_P(Cells, GridCellTest, ::testing::ValuesIn(kCellCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace gridtest
