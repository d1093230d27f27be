// action_grid: the action of the cell under the pointer is turned on in the
// frame in which the binding lets go and off by the same frame's update; a
// text cell types with the grid's interval and text delay, and while it types
// the grid neither follows cells nor switches the pointer off.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "GridScene.h"

namespace gridtest {
namespace {

const std::string kRelativePointer = "<mouse_pointer><absolute>false</absolute></mouse_pointer>";

std::string actionGrid(const std::string& cells, const std::string& extra = "")
{
    return "<action_grid><num_cols>2</num_cols><num_rows>1</num_rows>" + extra + "<action_list>" + cells +
           "</action_list></action_grid>";
}

// "Hi" typed with the cell's own interval of 50 ms and no carriage return.
const std::string kTextCell = "<type_string><string>Hi</string><interval>50</interval></type_string>";
const std::string kTextCellNoEnter =
    "<type_string><auto_enter>false</auto_enter><string>Hi</string><interval>50</interval></type_string>";

struct ActionCase {
    const char* name;
    std::string grid;
    std::string script;
    std::vector<std::string> expected;  // key lines
};

void PrintTo(const ActionCase& c, std::ostream* os) { *os << c.name; }

class ActionGridTest : public ::testing::TestWithParam<ActionCase> {};

TEST_P(ActionGridTest, RunsTheCellsAction)
{
    const ActionCase& c = GetParam();
    GridScene scene(kPointerOff + onButton1(c.grid));
    EXPECT_EQ(events(scene.play(c.script), {"key"}), c.expected);
}

const std::vector<Step> kTapLeftCell = {{10, true, 0.2, 0.5}, {40, false, 0.2, 0.5}};
const std::vector<Step> kTapRightCell = {{10, true, 0.8, 0.5}, {40, false, 0.8, 0.5}};

const ActionCase kActionCases[] = {
    {"KeyCellPressAndReleaseInOneFrame", actionGrid("<key>a</key><key>b</key>"), frames(kTapRightCell, 80),
     {"40 key b 1 0", "40 key b 0 1"}},
    // The cell's own delay is not asked: the cell is turned on directly.
    {"CellDelayIsNotAsked", actionGrid("<key>a</key><key><which>b</which><delay_on>100</delay_on></key>"),
     frames(kTapRightCell, 200), {"40 key b 1 0", "40 key b 0 1"}},
    {"CellBeyondTheListDoesNothing", actionGrid("<key>a</key>"), frames(kTapRightCell, 80), {}},
    // The grid's interval (20) and text delay (35) replace the cell's 50:
    // H held 35 ms (the character before the last), i pressed 20 ms after
    // its release and released 35 ms after its press.
    {"TextCellTakesTheGridsTiming", actionGrid(kTextCellNoEnter + "<key>b</key>"), frames(kTapLeftCell, 200),
     {"40 key H 1 0", "80 key H 0 1", "100 key i 1 0", "140 key i 0 1"}},
    // A text delay of 0: both characters (the last two) go up with their
    // press.
    {"TextCellWithTheGridsOwnValues",
     actionGrid(kTextCellNoEnter + "<key>b</key>", "<interval>10</interval><delay_string>0</delay_string>"),
     frames(kTapLeftCell, 200), {"40 key H 1 1", "50 key i 1 1"}},
    // Values that are no finite number count as 0.
    {"InfiniteGridValuesStillRelease",
     actionGrid(kTextCellNoEnter + "<key>b</key>", "<interval>inf</interval><delay_string>inf</delay_string>"),
     frames(kTapLeftCell, 200), {"40 key H 1 1", "50 key i 1 1"}},
    // Negative values leave the cell's interval and set no text delay.
    {"NegativeGridValuesKeepTheCells",
     actionGrid(kTextCellNoEnter + "<key>b</key>", "<interval>-1</interval><delay_string>-1</delay_string>"),
     frames(kTapLeftCell, 250), {"40 key H 1 0", "95 key H 0 1", "125 key i 1 0", "180 key i 0 1"}},
    // Stopped while a character is down: it goes up, and the text does not
    // go on when the game runs again.
    {"GameStopsWhileTyping", actionGrid(kTextCell + "<key>b</key>"),
     withCallAfter(kTapLeftCell, 45, "setActiveGame -1", 60) + "call setActiveGame 0\n" + frames(kTapLeftCell, 300, 65),
     {"40 key H 1 0", "45 key H 0 1"}},
    {"GameStopsWhileHeld", actionGrid("<key>a</key><key>b</key>"), withCallAfter(kTapRightCell, 20, "setActiveGame -1", 80),
     {"20 key b 1 0", "20 key b 0 1"}},
};

INSTANTIATE_TEST_SUITE_P(Cells, ActionGridTest, ::testing::ValuesIn(kActionCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The times of the lines with the event word.
std::vector<int> timesOf(const std::vector<std::string>& lines, const std::string& word)
{
    std::vector<int> times;
    for (const std::string& line : events(lines, {word}))
        times.push_back(std::stoi(line));
    return times;
}

bool hasTime(const std::vector<int>& times, int ms)
{
    return std::find(times.begin(), times.end(), ms) != times.end();
}

TEST(ActionGridTyping, APressWhileTypingNeitherFollowsCellsNorStopsThePointer)
{
    // Typing runs from 40 to 140; the binding is pressed again from 60 to 70
    // over the other cell.
    GridScene scene(kRelativePointer + onButton1(actionGrid(kTextCellNoEnter + "<key>b</key>")));
    const std::vector<std::string> lines =
        scene.play(frames({{10, true, 0.2, 0.5}, {40, false, 0.2, 0.5}, {60, true, 0.8, 0.5}, {70, false, 0.8, 0.5}},
                          200));
    EXPECT_EQ(events(lines, {"key"}),
              (std::vector<std::string>{"40 key H 1 0", "80 key H 0 1", "100 key i 1 0", "140 key i 0 1"}));
    const std::vector<int> moves = timesOf(lines, "abs");
    EXPECT_TRUE(hasTime(moves, 10)) << "the grid's first cell";
    EXPECT_FALSE(hasTime(moves, 60)) << "no cell while typing";
    const std::vector<int> motion = timesOf(lines, "rel");
    EXPECT_TRUE(hasTime(motion, 65) && hasTime(motion, 70)) << "the pointer runs on while typing";
}

TEST(ActionGridTyping, HeldUntilTypingEndsTheGridTakesOver)
{
    // The last character goes down at 100: typing has ended for the grid,
    // which switches the pointer off and follows the cells again.
    GridScene scene(kRelativePointer + onButton1(actionGrid(kTextCellNoEnter + "<key>b</key>")));
    const std::vector<std::string> lines =
        scene.play(frames({{10, true, 0.2, 0.5}, {40, false, 0.2, 0.5}, {60, true, 0.8, 0.5}, {200, false, 0.8, 0.5}},
                          230));
    EXPECT_EQ(events(lines, {"key"}), (std::vector<std::string>{"40 key H 1 0", "80 key H 0 1", "100 key i 1 0",
                                                                "140 key i 0 1", "200 key b 1 0", "200 key b 0 1"}));
    EXPECT_NE(std::find(lines.begin(), lines.end(), "100 abs 0.7500 0.5000"), lines.end());
    const std::vector<int> motion = timesOf(lines, "rel");
    EXPECT_TRUE(hasTime(motion, 100));
    EXPECT_TRUE(std::none_of(motion.begin(), motion.end(), [](int ms) { return ms > 100 && ms <= 200; }))
        << "the pointer is off from 100 while the grid is held";
}

TEST(ActionGridReader, ReportsACountThatDiffersFromTheGrid)
{
    GridScene scene(onButton1(actionGrid("<key>a</key>")));
    EXPECT_EQ(scene.errors(),
              std::vector<std::string>{"Error parsing action_grid action list, expected 2 cells. Got 1\n"});
}

}  // namespace
}  // namespace gridtest
