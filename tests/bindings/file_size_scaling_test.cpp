// What the engine does per binding, group or game when it reads a file, makes
// a game active and plays frames costs the same at the thousandth as at the
// first: a file of each shape eight times larger takes about eight times the
// CPU time, not sixty-four. Each shape once grew with the square of its
// count. Each run is velkaro-replay's machinery in a child process of its
// own. Generous limits: the runs share the machine with other work and run
// in the sanitizer build too.
#include <gtest/gtest.h>

#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <time.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>

#include "BindingTestSupport.h"

namespace bindingtest {
namespace {

// Linear growth gives about 8, growth with the square about 64.
constexpr double kRatioLimit = 24.0;
constexpr int kGrowth = 8;
// The sanitizer build, whose runs take many times as long, runs an eighth
// of the units: there the guard only has to hold.
#if defined(__SANITIZE_ADDRESS__)
constexpr int kUnitDivisor = 8;
#else
constexpr int kUnitDivisor = 1;
#endif

// Frames at rest after the game became active: enough that a cost per frame
// counts beside the reading.
const char* const kRestingFrames =
    "frame 0\nframe 5\nframe 10\nframe 15\nframe 20\nframe 25\nframe 30\nframe 35\nframe 40\nframe 45\n";

std::string scaledGame(const std::string& body)
{
    return "<?xml version=\"1.0\"?>\n<game_list><game><full_name>Test</full_name><exe_name>game.exe</exe_name>" + body +
           "</game></game_list>\n";
}

std::string scaledBinding(const std::string& condition, const std::string& key, const std::string& extra = "")
{
    return "<binding>" + extra + "<conditions>" + condition + "</conditions><actions><key>" + key +
           "</key></actions></binding>";
}

const std::string kScalingButton1 = "<button><controller>P1L</controller><which>1</which></button>";
const std::string kScalingExclusiveHold =
    "<button><controller>P1L</controller><which>1</which><filter>hold</filter>"
    "<exclusive_hold>true</exclusive_hold></button>";

std::string repeatedUnits(int count, const std::function<std::string(int)>& unit)
{
    std::string text;
    for (int i = 0; i < count; ++i)
        text += unit(i);
    return text;
}

struct ScalingShape {
    const char* name;
    // Units in the smaller file; the larger one has kGrowth times as many.
    int units;
    std::function<std::string(int units)> configuration;
    std::string script;
};

void PrintTo(const ScalingShape& shape, std::ostream* os) { *os << shape.name; }

const ScalingShape kScalingShapes[] = {
    {"DisabledGroupsOfOneBindingEach", 2000,
     [](int n) {
         return scaledGame(repeatedUnits(n, [](int i) {
             return "<binding_group><name>g" + std::to_string(i) + "</name>" + scaledBinding(kScalingButton1, "a") +
                    "</binding_group>";
         }));
     },
     kRestingFrames},
    // Besides its reading, every action of every frame checks whether an
    // entry of the blocked lists has come due.
    {"OneDisabledGroupOfManyBindings", 2000,
     [](int n) {
         return scaledGame("<binding_group><name>g</name>" +
                           repeatedUnits(n, [](int) { return scaledBinding(kScalingButton1, "a"); }) + "</binding_group>");
     },
     kRestingFrames},
    {"GroupsOfOneNameWithOneBindingEach", 2000,
     [](int n) {
         return scaledGame(repeatedUnits(
             n, [](int) { return "<binding_group><name>g</name>" + scaledBinding(kScalingButton1, "a") + "</binding_group>"; }));
     },
     kRestingFrames},
    {"GamesSharingOneProgram", 2000,
     [](int n) {
         return "<?xml version=\"1.0\"?>\n<game_list>" + repeatedUnits(n, [](int i) {
                    return "<game><full_name>G" + std::to_string(i) + "</full_name><exe_name>game.exe</exe_name></game>";
                }) + "</game_list>\n";
     },
     kRestingFrames},
    {"OneGameOfManyBindings", 2000,
     [](int n) { return scaledGame(repeatedUnits(n, [](int) { return scaledBinding(kScalingButton1, "a"); })); },
     kRestingFrames},
    // Every binding of the name holds the button exclusively: each is
    // checked against the others when the game becomes active.
    {"ExclusiveHoldsOfOneName", 2000,
     [](int n) {
         return scaledGame(
             repeatedUnits(n, [](int) { return scaledBinding(kScalingExclusiveHold, "a", "<name>n</name>"); }));
     },
     kRestingFrames},
    // The others yield: their actions are blocked while the holder holds,
    // and taken out of the lists when the game is destroyed at the end.
    {"ManyBindingsYieldingToOneExclusiveHold", 2000,
     [](int n) {
         return scaledGame(scaledBinding(kScalingExclusiveHold, "h", "<name>n</name>") +
                           repeatedUnits(n, [](int) { return scaledBinding(kScalingButton1, "a", "<name>n</name>"); }));
     },
     "frame 0\nframe 5 P1L buttons=0x20\nframe 300\nframe 305\n"
     "frame 310 P1L buttons=0\nframe 315\nframe 330\n"},
    {"JoystickConfigurationsWithKeySets", 800,
     [](int n) {
         return scaledGame(repeatedUnits(n, [](int) {
             return std::string("<joystick_config><controller>P1L</controller><auto_bind>wasd</auto_bind>"
                                "</joystick_config>");
         }));
     },
     kRestingFrames},
    // Every frame every binding looks up the name again.
    {"BindingChecksOfAMissingBinding", 2000,
     [](int n) {
         return scaledGame(repeatedUnits(n, [](int) {
             return scaledBinding("<binding_check><name>missing</name></binding_check>", "a");
         }));
     },
     kRestingFrames},
    // The group's actions are collected when it is first disabled.
    {"DisablingAGroupOfManyBindings", 2000,
     [](int n) {
         return scaledGame("<binding_group><name>g</name><enabled>true</enabled>" +
                           repeatedUnits(n, [](int) { return scaledBinding(kScalingButton1, "a"); }) + "</binding_group>" +
                           "<binding><conditions><button><controller>P1L</controller><which>2</which></button>"
                           "</conditions><actions><disable_binding_group>g</disable_binding_group></actions>"
                           "</binding>");
     },
     "frame 0\nframe 5 P1L buttons=0x40\nframe 10\nframe 15 P1L buttons=0\nframe 20\n"},
};

double threadCpuSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

// CPU seconds that loading the configuration, making its game active,
// playing the script and ending take, as velkaro-replay does them. Measured
// in a child process, so that no run works in the memory that an earlier run
// left behind: reading a file where a larger one was freed costs the C
// library's allocator far more than reading it fresh, whatever the engine
// does.
double cpuSecondsToPlay(const std::string& configuration, const std::string& script)
{
    auto* shared = static_cast<double*>(
        mmap(nullptr, sizeof(double), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0));
    if (shared == MAP_FAILED) {
        ADD_FAILURE() << "mmap failed";
        return 0.0;
    }
    *shared = -1.0;
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child == 0) {
        const double start = threadCpuSeconds();
        const ReplayRun run = replay(configuration, script);
        *shared = threadCpuSeconds() - start;
        _exit(run.parseTexts.empty() && !linesWith(run.lines, " active ").empty() ? 0 : 1);
    }
    int status = 0;
    while (child > 0 && waitpid(child, &status, 0) < 0) {
    }
    EXPECT_TRUE(child > 0 && WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the run failed: " << status;
    const double seconds = *shared;
    munmap(shared, sizeof(double));
    return seconds;
}

class FileSizeScaling : public ::testing::TestWithParam<ScalingShape> {};

TEST_P(FileSizeScaling, EightTimesTheFileTakesAboutEightTimesTheTime)
{
    const ScalingShape& shape = GetParam();
    const int units = shape.units / kUnitDivisor;
    const std::string small = shape.configuration(units);
    const std::string large = shape.configuration(units * kGrowth);

    // The smaller file's time is the larger of two runs and the larger
    // file's the smaller of up to two, so that a run slowed by other work
    // does not decide alone.
    const double smallSeconds =
        std::max(cpuSecondsToPlay(small, shape.script), cpuSecondsToPlay(small, shape.script));
    double largeSeconds = cpuSecondsToPlay(large, shape.script);
    if (largeSeconds / smallSeconds >= kRatioLimit)
        largeSeconds = std::min(largeSeconds, cpuSecondsToPlay(large, shape.script));

    EXPECT_LT(largeSeconds / smallSeconds, kRatioLimit)
        << units << " units: " << smallSeconds << " s, " << units * kGrowth
        << " units: " << largeSeconds << " s";
}

INSTANTIATE_TEST_SUITE_P(Engine, FileSizeScaling, ::testing::ValuesIn(kScalingShapes),
                         [](const ::testing::TestParamInfo<ScalingShape>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace bindingtest
