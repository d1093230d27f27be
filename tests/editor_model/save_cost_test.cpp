// A read and a save cost the same per entry at the thousandth entry as at the
// first: a file with 8 times the entries takes about 8 times the CPU time to
// read, and to save.
// The limit of 20 times leaves room for a loaded machine and the sanitizer
// build; work that grows with the square of the entries takes about 64 times.
#include "GameFileSupport.h"
#include "ModelTestSupport.h"

#include "editor/model/EditorGame.h"
#include "editor/model/GameFileLoader.h"
#include "editor/model/GameFileWriter.h"

#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <functional>
#include <limits>

using namespace velkaro::editor;
using modeltest::TempFolder;

namespace {

// The sanitizer build, whose reads take many times as long, reads an eighth
// of the units: there the read guard only has to hold.
#if defined(__SANITIZE_ADDRESS__)
constexpr int kReadUnitDivisor = 8;
#else
constexpr int kReadUnitDivisor = 1;
#endif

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
    const auto games = modeltest::loadGames(folder.write("in.zvk", text));
    const std::vector<EditorGame*> list = modeltest::gamePointers(games);
    std::string error;
    double least = std::numeric_limits<double>::max();
    for (int run = 0; run < 3; ++run) {
        const double start = cpuSeconds();
        EXPECT_TRUE(saveGameConfigurationFile(list, folder.file("out.zvk"), error)) << error;
        least = std::min(least, cpuSeconds() - start);
    }
    return least;
}

// The CPU time of a read of the file and the release of its records, in a
// child process, so that no read works in the memory an earlier one left
// behind: reading where a larger file was freed costs the C library's
// allocator far more than reading fresh, whatever the reader does. Negative
// when the read failed.
double readSecondsOnce(const std::string& path) {
    auto* shared = static_cast<double*>(
        mmap(nullptr, sizeof(double), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0));
    if (shared == MAP_FAILED) return -1;
    *shared = -1;
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child == 0) {
        const double start = cpuSeconds();
        bool read = false;
        {
            std::vector<std::unique_ptr<EditorGame>> games;
            std::string error;
            read = loadGameConfigurationFile(path, games, error);
        }
        if (read) *shared = cpuSeconds() - start;
        _exit(0);
    }
    int status = 0;
    while (child > 0 && waitpid(child, &status, 0) < 0) {
    }
    const double seconds = child > 0 && WIFEXITED(status) ? *shared : -1;
    munmap(shared, sizeof(double));
    return seconds;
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

// One binding whose conditions and actions are `count` units each.
std::string bindingOf(const std::function<std::string(int)>& condition,
                      const std::function<std::string(int)>& action, int count) {
    std::string conditions;
    std::string actions;
    for (int i = 0; i < count; ++i) {
        conditions += condition(i);
        actions += action(i);
    }
    return gameOf([&](int) { return "<binding><conditions>" + conditions + "</conditions><actions>" + actions +
                                    "</actions></binding>"; },
                  1);
}

TEST(ReadCost, EightTimesTheEntriesTakeAboutEightTimesTheTime) {
    const auto units = [](std::function<std::string(int)> unit) {
        return [unit](int count) { return gameOf(unit, count); };
    };
    const struct {
        const char* shape;
        std::function<std::string(int)> file;  // the file of `count` units
        int count;                             // units at the smaller size
    } cases[] = {
        {"games",
         units([](int i) {
             // Ends the game before and begins the next one.
             return "</game><game><full_name>G" + std::to_string(i) + "</full_name><exe_name>g" + std::to_string(i) +
                    ".exe</exe_name>";
         }),
         2000},
        {"bindings", units(binding), 1000},
        {"quick bindings",
         units([](int i) {
             return "<quick_bindings><controller><which>P1L</which><name>q" + std::to_string(i) +
                    "</name><button>bumper</button><key>c</key><button>1</button><key>d</key></controller>"
                    "</quick_bindings>";
         }),
         1000},
        // With generated bindings and without.
        {"joystick configurations",
         units([](int i) {
             return i % 2 ? "<joystick_config><controller>P1L</controller><auto_bind>wasd</auto_bind></joystick_config>"
                          : "<joystick_config><controller>P1R</controller><mode>mouse_move</mode></joystick_config>";
         }),
         2000},
        {"mouse pointers",
         units([](int) { return "<mouse_pointer><controller>P1R</controller><mode>mouselook+</mode></mouse_pointer>"; }),
         2000},
        {"groups",
         units([](int i) {
             return "<binding_group><name>g" + std::to_string(i % 50) + "</name>" + binding(i) + "</binding_group>";
         }),
         1000},
        {"nested unnamed groups",
         units([](int i) { return "<binding_group>" + binding(i) + "<binding_group>" + binding(i) + "</binding_group></binding_group>"; }),
         500},
        {"conditions and actions of one binding",
         [](int count) {
             return bindingOf([](int i) { return "<button>" + std::to_string(i % 16) + "</button>"; },
                              [](int) { return std::string("<key>a</key>"); }, count);
         },
         2000},
        {"executable names",
         units([](int i) { return "<exe_name>program" + std::to_string(i) + ".exe</exe_name>"; }), 4000},
    };
    for (const auto& c : cases) {
        const int count = c.count / kReadUnitDivisor;
        TempFolder folder;
        const std::string smaller = folder.write("smaller.zvk", c.file(count));
        const std::string larger = folder.write("larger.zvk", c.file(8 * count));
        // Each file's least CPU time of reads in rounds, one read of each
        // file a round, so that a spell of other work on the machine slows
        // both alike, and the least is the read it disturbed least. Three
        // rounds, and more while the larger file seems slow: other work
        // does not slow every read, whereas work that grows with the square
        // of the entries makes every read of the larger file about 64 times
        // as long.
        constexpr int kRounds = 3;
        constexpr int kMostRounds = 8;
        double once = std::numeric_limits<double>::max();
        double eightTimes = std::numeric_limits<double>::max();
        int rounds = 0;
        while (rounds < kRounds || (eightTimes >= 20 * once && rounds < kMostRounds)) {
            const double smallerRead = readSecondsOnce(smaller);
            const double largerRead = readSecondsOnce(larger);
            ASSERT_GE(smallerRead, 0) << c.shape << ": the read failed";
            ASSERT_GE(largerRead, 0) << c.shape << ": the read failed";
            once = std::min(once, smallerRead);
            eightTimes = std::min(eightTimes, largerRead);
            ++rounds;
        }
        if (rounds > kRounds && eightTimes < 20 * once)
            std::printf("%s: other work slowed the reads; after %d rounds of reads %g s, then %g s (%.1f times)\n",
                        c.shape, rounds, once, eightTimes, eightTimes / once);
        EXPECT_LT(eightTimes, 20 * once) << c.shape << ": " << once << " s, then " << eightTimes << " s, the least of "
                                         << rounds << " reads each";
    }
}

}  // namespace
