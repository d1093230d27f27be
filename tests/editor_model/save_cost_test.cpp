// A save costs the same per entry at the thousandth entry as at the first: a
// file with 8 times the entries takes about 8 times the CPU time to save.
// The limit of 20 times leaves room for a loaded machine and the sanitizer
// build; work that grows with the square of the entries takes about 64 times.
#include "ModelTestSupport.h"

#include "editor/model/EditorGame.h"
#include "editor/model/GameFileLoader.h"
#include "editor/model/GameFileWriter.h"

#include <algorithm>
#include <ctime>
#include <functional>
#include <limits>

using namespace velkaro::editor;
using modeltest::TempFolder;

namespace {

double cpuSeconds() {
    timespec now {};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// A game whose content is `count` units.
std::string gameOf(const std::function<std::string(int)>& unit, int count) {
    std::string text = "<game_list><game><full_name>Costs</full_name>\n";
    for (int i = 0; i < count; ++i) text += unit(i) + "\n";
    return text + "</game></game_list>\n";
}

// The least CPU time of a few saves of the games read from the text: the
// least is the one a busy machine disturbed least.
double saveSeconds(const std::string& text) {
    TempFolder folder;
    std::vector<std::unique_ptr<EditorGame>> games;
    std::string error;
    EXPECT_TRUE(loadGameConfigurationFile(folder.write("in.zvk", text), games, error)) << error;
    std::vector<EditorGame*> list;
    for (const auto& game : games) list.push_back(game.get());
    double least = std::numeric_limits<double>::max();
    for (int run = 0; run < 3; ++run) {
        const double start = cpuSeconds();
        EXPECT_TRUE(saveGameConfigurationFile(list, folder.file("out.zvk"), error)) << error;
        least = std::min(least, cpuSeconds() - start);
    }
    return least;
}

std::string binding(int i) {
    return "<binding><name>b" + std::to_string(i) +
           "</name><conditions><button>1</button></conditions><actions><key>a</key></actions></binding>";
}

TEST(SaveCost, EightTimesTheEntriesTakeAboutEightTimesTheTime) {
    const struct {
        const char* shape;
        std::function<std::string(int)> unit;
        int count;  // units at the smaller size
    } cases[] = {
        // One game's executable names and window-title matches.
        {"list entries",
         [](int i) {
             return "<exe_name>program" + std::to_string(i) + ".exe</exe_name><window_title_match>Title " +
                    std::to_string(i) + "</window_title_match>";
         },
         1000},
        // Groups without a name nested in each other, a binding at every
        // level: the game's content to the engine.
        {"nested unnamed groups",
         [](int i) {
             return "<binding_group>" + binding(i) + "<binding_group>" + binding(i) + "<binding_group>" +
                    binding(i) + "</binding_group></binding_group></binding_group>";
         },
         100},
    };
    for (const auto& c : cases) {
        const double once = saveSeconds(gameOf(c.unit, c.count));
        const double eightTimes = saveSeconds(gameOf(c.unit, 8 * c.count));
        EXPECT_LT(eightTimes, 20 * once) << c.shape << ": " << once << " s, then " << eightTimes << " s";
    }
}

}  // namespace
