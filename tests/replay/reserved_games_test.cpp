// The games that velkaro-replay makes global and default after loading.
#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <vector>

#include "ReplayProcess.h"
#include "engine/core/IGame.h"
#include "engine/core/VelkaroEngine.h"
#include "tools/replay/ReplayHost.h"

namespace replay_test {
namespace {

// One row of the table: the configuration files to load in order, and the game names expected
// afterwards as global and as default. An empty string expects no game, because nameOf maps a null
// game to "".
struct ReservedCase {
    const char* name;
    std::vector<std::string> configs;  // files under tests/replay/cases/
    const char* global;                // full name; "" for none
    const char* defaultGame;
};

// Lets gtest print a failing parameter by its case name instead of by its raw bytes.
void PrintTo(const ReservedCase& c, std::ostream* os) { *os << c.name; }

const ReservedCase kReservedCases[] = {
    {"ByExecutableName", {"games.zvk"}, "Everywhere", "Desktop"},
    {"GlobalAndDefaultBecomesGlobalOnly", {"global_and_default.zvk"}, "Tools", "Desktop"},
    {"NewerSchemaIsNeither", {"newer_schema.zvk"}, "", ""},
    {"NoConfiguration", {}, "", ""},
};

// A null game becomes the empty string, so a case can write "" to expect that the engine reports
// no game.
std::string nameOf(IGame* game) { return game != nullptr ? game->getGameName() : std::string(); }

class ReservedGames : public ::testing::TestWithParam<ReservedCase> {};

TEST_P(ReservedGames, FollowTheReservedExecutableNames) {
    const ReservedCase& c = GetParam();
    std::FILE* sink = std::tmpfile();
    ASSERT_NE(sink, nullptr);
    {
        replay::EventLog log(sink);
        replay::ReplayHost host(log);
        // Each load must return an empty result. The reserved games are applied only after every
        // listed file is loaded, and for NoConfiguration straight away on the empty host.
        for (const std::string& config : c.configs) EXPECT_TRUE(host.loadConfiguration(casePath(config)).empty());
        host.applyReservedGames();

        // The engine mutex is held while both games are read.
        std::lock_guard<std::recursive_mutex> lock(VelkaroEngine::engineMutex());
        EXPECT_EQ(nameOf(host.engine().getGlobalGame()), c.global);
        EXPECT_EQ(nameOf(host.engine().getDefaultGame()), c.defaultGame);
    }
    std::fclose(sink);
}

// Each case is named after its name field, e.g.
// Replay/ReservedGames.FollowTheReservedExecutableNames/NoConfiguration.
INSTANTIATE_TEST_SUITE_P(Replay, ReservedGames, ::testing::ValuesIn(kReservedCases),
                         [](const ::testing::TestParamInfo<ReservedCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace replay_test
