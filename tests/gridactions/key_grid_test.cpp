// key_grid: the key of the cell under the pointer goes down in the frame in
// which the binding lets go and up three frames later; a cell without a key
// sends nothing, a key still down is released before the next one goes down,
// and a game that stops releases the key at once and leaves the pointer and
// the system mouse settings alone.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GridScene.h"

namespace gridtest {
namespace {


std::string keyGrid(const std::string& keyList, const std::string& extra = "")
{
    return "<key_grid><num_cols>3</num_cols><num_rows>1</num_rows>" + extra + "<key_list>" + keyList +
           "</key_list></key_grid>";
}

const std::string kABC = "<key>a</key><key>b</key><key>c</key>";

struct KeyCase {
    const char* name;
    std::string grid;
    std::string script;
    std::vector<std::string> expected;  // key lines
};

void PrintTo(const KeyCase& c, std::ostream* os) { *os << c.name; }

class KeyGridTest : public ::testing::TestWithParam<KeyCase> {};

TEST_P(KeyGridTest, PressesTheCellsKey)
{
    const KeyCase& c = GetParam();
    GridScene scene(kPointerOff + onButton1(c.grid));
    EXPECT_EQ(events(scene.play(c.script), {"key"}), c.expected);
}

const std::vector<Step> kMiddleThird = {{10, true, 0.5, 0.5}, {40, false, 0.5, 0.5}};
const std::vector<Step> kRightThird = {{10, true, 0.9, 0.5}, {40, false, 0.9, 0.5}};

const KeyCase kKeyCases[] = {
    {"MiddleThirdPressesB", keyGrid(kABC), frames(kMiddleThird, 80), {"40 key b 1 0", "55 key b 0 1"}},
    // Two keys for three cells: the right third has none.
    {"CellBeyondTheListSendsNothing", keyGrid("<key>a</key><key>b</key>"), frames(kRightThird, 80), {}},
    {"EmptyKeySendsNothing", keyGrid("<key>a</key><key></key><key>c</key>"), frames(kMiddleThird, 80), {}},
    {"HeldKeyIsReleasedBeforeTheNext", keyGrid(kABC),
     frames({{10, true, 0.1, 0.5}, {20, false, 0.1, 0.5}, {25, true, 0.5, 0.5}, {30, false, 0.5, 0.5}}, 80),
     {"20 key a 1 0", "30 key a 0 1", "30 key b 1 0", "45 key b 0 1"}},
    // The delayed off step comes from the grid's own timer step.
    {"DelayedOff", keyGrid(kABC, "<delay_off>20</delay_off>"), frames(kMiddleThird, 100),
     {"65 key b 1 0", "80 key b 0 1"}},
    {"GameStopsWhileTheKeyIsDown", keyGrid(kABC), withCallAfter(kRightThird, 45, "setActiveGame -1", 80),
     {"40 key c 1 0", "45 key c 0 1"}},
    {"GameStopsWhileHeld", keyGrid(kABC), withCallAfter(kRightThird, 20, "setActiveGame -1", 80),
     {"20 key c 1 0", "20 key c 0 1"}},
    {"PauseWhileTheKeyIsDown", keyGrid(kABC), withCallAfter(kRightThird, 45, "setPaused true", 80),
     {"40 key c 1 0", "45 key c 0 1"}},
};

INSTANTIATE_TEST_SUITE_P(Keys, KeyGridTest, ::testing::ValuesIn(kKeyCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(KeyGridReader, ReportsACountThatDiffersFromTheGrid)
{
    GridScene scene(onButton1(keyGrid("<key>a</key><key>b</key>")));
    EXPECT_EQ(scene.errors(), std::vector<std::string>{"Error parsing click_grid pos list, expected 3 cells. Got 2\n"});
}

TEST(KeyGridPointer, StaysOffWhileTheGameIsStoppedAndComesBackWithIt)
{
    GridScene scene("<mouse_pointer><absolute>false</absolute></mouse_pointer>" + onButton1(keyGrid(kABC)));
    const velkaro::os::MouseAcceleration user = scene.mouseSettings().acceleration();
    MousePointer& pointer = *scene.game().getMousePointer();

    scene.play(frames({{10, true, 0.9, 0.5}}, 20));
    EXPECT_FALSE(pointer.on) << "off while the grid is held";

    scene.play("call setActiveGame -1\n" + frames({{0, true, 0.9, 0.5}}, 40, 25));
    EXPECT_FALSE(pointer.on);
    EXPECT_EQ(scene.mouseSettings().acceleration(), user) << "the user's settings while the game is stopped";

    const std::vector<std::string> lines = scene.play("call setActiveGame 0\n" + frames({{0, false, 0.9, 0.5}}, 70, 45));
    EXPECT_TRUE(pointer.on);
    EXPECT_NE(scene.mouseSettings().acceleration(), user);
    EXPECT_TRUE(events(lines, {"key"}).empty());
}

}  // namespace
}  // namespace gridtest
