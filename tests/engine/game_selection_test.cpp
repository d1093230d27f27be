// Choosing the active game: best game by mode and title, the foreground
// window and its title poll, the default game, forcing, schema versions and
// the listeners' notifications.
#include "EngineTestSupport.h"

namespace enginetest {
namespace {

using SelectionTest = EngineTest;

// Two games for one executable: the first freelook without title matches, the
// second mouselook matching "Level".
const char* const kTwoGames =
    "<game_list>"
    "<game><full_name>Free</full_name><exe_name>game.exe</exe_name><game_mode>freelook</game_mode></game>"
    "<game><full_name>Look</full_name><exe_name>game.exe</exe_name>"
    "<window_title_match>Level</window_title_match></game>"
    "</game_list>";

TEST_F(SelectionTest, BestGamePassesByModeThenTitle)
{
    load("two.zvk", kTwoGames);
    load("plain.zvk", gameList({"<full_name>Plain</full_name><exe_name>other.exe</exe_name>",
                                "<full_name>Hybrid</full_name><exe_name>other.exe</exe_name>"
                                "<game_mode>hybrid</game_mode>"}));
    auto game = [&](const std::string& name) {
        for (IGame* g : engine->getGameList()) {
            if (g->getGameName() == name)
                return static_cast<Game*>(g);
        }
        return static_cast<Game*>(nullptr);
    };
    const std::vector<Game*> pair = {game("Free"), game("Look")};
    const std::vector<Game*> plainFirst = {game("Plain"), game("Hybrid")};

    struct Case {
        const std::vector<Game*>* games;
        int preferredMode;
        const char* title;
        const char* winner;
    };
    const Case cases[] = {
        {&pair, 2, "Level 3", "Free"},  // pass 1 already has a candidate
        {&pair, 2, "Main Menu", "Free"},
        {&pair, 3, "Level 3", "Look"},  // pass 2: mouselook with a title match
        {&pair, 3, "Main Menu", "Free"},  // pass 3: the game without matches
        {&pair, 1, "Level 3", "Look"},
        {&pair, 1, "", "Free"},
        // An empty title takes a game without matches only in pass 3, where
        // a later one replaces an earlier one.
        {&plainFirst, 3, "", "Hybrid"},
        {&plainFirst, 3, "x", "Plain"},
        {&plainFirst, 4, "", "Hybrid"},
    };
    for (const Case& c : cases) {
        Game* best = engine->getBestGame(*c.games, c.title, static_cast<IGame::GameMode>(c.preferredMode));
        ASSERT_NE(best, nullptr);
        EXPECT_EQ(best->getGameName(), c.winner) << "mode " << c.preferredMode << " title '" << c.title << "'";
    }

    // Disabled games are never chosen.
    game("Free")->setEnabled(false);
    EXPECT_EQ(engine->getBestGame(pair, "Main Menu", IGame::FREELOOK), nullptr);
    EXPECT_EQ(engine->getBestGame(pair, "Level 1", IGame::FREELOOK)->getGameName(), "Look");
}

TEST_F(SelectionTest, ForegroundWindowChoosesAndAnnouncesTheGame)
{
    load("two.zvk", kTwoGames);
    engine->setPreferredFPSMode(IGame::DUAL_ANALOG);

    showWindow("game.exe", "Main Menu");
    ASSERT_NE(engine->getActiveGame(), nullptr);
    EXPECT_EQ(engine->getActiveGame()->getGameName(), "Free");

    // Executable names are compared exactly.
    showWindow("GAME.EXE", "Level 1");
    EXPECT_EQ(engine->getActiveGame(), nullptr);

    showWindow("game.exe", "Level 1");
    EXPECT_EQ(engine->getActiveGame()->getGameName(), "Look");

    // The same game again changes nothing and announces nothing.
    showWindow("game.exe", "Level 2");
    EXPECT_EQ(listener.events, (std::vector<std::string>{"active Free", "active Look"}));
}

TEST_F(SelectionTest, TitlePollRunsAfterMoreThanOneSecond)
{
    load("two.zvk", kTwoGames);
    showWindow("game.exe", "Main Menu");
    EXPECT_EQ(engine->getActiveGame()->getGameName(), "Free");

    tick(0);  // first poll: remembers "Main Menu"
    windows.setTitle("Level 1");
    tick(500);
    tick(1000);  // exactly 1000 ms after the last poll: not yet
    EXPECT_EQ(engine->getActiveGame()->getGameName(), "Free");
    tick(1001);
    EXPECT_EQ(engine->getActiveGame()->getGameName(), "Look");

    // A window whose title reads as empty is not taken as a change.
    windows.setTitle("");
    tick(2500);
    EXPECT_EQ(engine->getActiveGame()->getGameName(), "Look");
}

TEST_F(SelectionTest, UnknownWindowFallsBackToTheDefaultGame)
{
    engine->setDebugMode(0);
    struct Case {
        const char* name;
        bool withDefault;
        bool defaultEnabled;
        const char* log;
        const char* active;
    };
    const Case cases[] = {
        {"no default", false, true, "NO GAME FOUND, USING DEFAULT GAME\nNO DEFAULT GAME FOUND!!\n", nullptr},
        {"disabled default", true, false, "NO GAME FOUND, USING DEFAULT GAME\nDEFAULT GAME DISABLED!!\n", nullptr},
        {"default", true, true, "NO GAME FOUND, USING DEFAULT GAME\n", "Fallback"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine->clearAllGames();
        listener.events.clear();
        load("game.zvk", gameList({"<full_name>Game</full_name><exe_name>game.exe</exe_name>"}));
        if (c.withDefault) {
            Game* fallback = loadOne("default.zvk", "<full_name>Fallback</full_name><exe_name>default</exe_name>");
            fallback->setEnabled(c.defaultEnabled);
        }
        showWindow("game.exe");
        ASSERT_NE(engine->getActiveGame(), nullptr);

        testing::internal::CaptureStdout();
        showWindow("editor.exe");
        EXPECT_EQ(testing::internal::GetCapturedStdout(), c.log);
        if (c.active == nullptr) {
            EXPECT_EQ(engine->getActiveGame(), nullptr);
            EXPECT_EQ(listener.events, (std::vector<std::string>{"active Game"}));
        } else {
            ASSERT_NE(engine->getActiveGame(), nullptr);
            EXPECT_EQ(engine->getActiveGame()->getGameName(), c.active);
            EXPECT_EQ(listener.events, (std::vector<std::string>{"active Game", "active Fallback"}));

            // Already the default: nothing more is logged.
            testing::internal::CaptureStdout();
            showWindow("other.exe");
            EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
        }
    }
}

TEST_F(SelectionTest, WindowLookupFailuresPrintTheFailingStep)
{
    load("game.zvk", gameList({"<full_name>Game</full_name><exe_name>game.exe</exe_name>"}));
    showWindow("game.exe");
    ASSERT_NE(engine->getActiveGame(), nullptr);

    windows.setProcessIdFails(true);
    testing::internal::CaptureStdout();
    showWindow("other.exe");
    EXPECT_EQ(testing::internal::GetCapturedStdout().rfind("GetWindowThreadProcessId error: ", 0), 0u);
    EXPECT_EQ(engine->getActiveGame()->getGameName(), "Game");  // unchanged
    windows.setProcessIdFails(false);

    windows.setExecutableNameFails(true);
    testing::internal::CaptureStdout();
    showWindow("game.exe");
    EXPECT_EQ(testing::internal::GetCapturedStdout().rfind("Process32First error: ", 0), 0u);
    EXPECT_EQ(engine->getActiveGame(), nullptr);  // no name: no game
}

TEST_F(SelectionTest, WindowWithoutProcessAtStartUpGivesTheDefaultGame)
{
    load("game.zvk", gameList({"<full_name>Game</full_name><exe_name>game.exe</exe_name>"}));
    load("fallback.zvk", gameList({"<full_name>Fallback</full_name><exe_name>default</exe_name>"}));
    engine->setDebugMode(0);

    // Nothing is active yet: the window in front has no game of its own.
    windows.setProcessIdFails(true);
    testing::internal::CaptureStdout();
    showWindow("game.exe");
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "GetWindowThreadProcessId error: 0\nNO GAME FOUND, USING DEFAULT GAME\n");
    ASSERT_NE(engine->getActiveGame(), nullptr);
    EXPECT_EQ(engine->getActiveGame()->getGameName(), "Fallback");
    EXPECT_EQ(listener.events, (std::vector<std::string>{"active Fallback"}));

    // Once the window names its process, its game plays.
    windows.setProcessIdFails(false);
    engine->foregroundWindowChanged();
    EXPECT_EQ(engine->getActiveGame()->getGameName(), "Game");
    engine->setDebugMode(-1);
}

TEST_F(SelectionTest, ForcedGameOverridesSelectionUntilReleased)
{
    load("two.zvk", kTwoGames);
    Game* other = loadOne("other.zvk", "<full_name>Other</full_name><exe_name>other.exe</exe_name>");
    showWindow("game.exe", "Level 1");
    listener.events.clear();

    engine->setForceGame(other);
    EXPECT_TRUE(engine->isForcedGame());
    EXPECT_EQ(engine->getActiveGame(), other);

    engine->setDebugMode(1);
    testing::internal::CaptureStdout();
    showWindow("game.exe", "Main Menu");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "New foreground window detected but a game is being forced\n");
    EXPECT_EQ(engine->getActiveGame(), other);
    engine->setDebugMode(-1);

    // Releasing with -1 chooses again at once, for the window in front.
    engine->setForceGame(-1);
    EXPECT_FALSE(engine->isForcedGame());
    ASSERT_NE(engine->getActiveGame(), nullptr);
    EXPECT_EQ(engine->getActiveGame()->getGameName(), "Free");
    // Forcing announces nothing; the selection after the release does.
    EXPECT_EQ(listener.events, (std::vector<std::string>{"active Free"}));

    // Indexes into the game list; an index past the end releases.
    engine->setForceGame(0);
    EXPECT_EQ(engine->getActiveGame(), engine->getGameList()[0]);
    engine->setForceGame(99);
    EXPECT_FALSE(engine->isForcedGame());
}

TEST_F(SelectionTest, ForceGameFromFileIsActiveAndStarted)
{
    Game* running = loadOne("game.zvk", "<full_name>Game</full_name><exe_name>game.exe</exe_name>"
                                        "<binding><name>fire</name></binding>");
    wireButtonToKey(running->getBindingByName("fire"), tavrinUtils::P1R, TAVRIN_BUTTON_1, "f");
    showWindow("game.exe");
    tick(0);
    press(1, TAVRIN_BUTTON_1);
    tick(5);
    ASSERT_EQ(io->events, (std::vector<std::string>{"key f 1 0"}));

    engine->setDebugMode(0);
    testing::internal::CaptureStdout();
    Game* forced = loadOne("forced.zvk", "<full_name>Forced</full_name><exe_name>force</exe_name>"
                                         "<global_zvk_disabled>true</global_zvk_disabled>");
    // The running game is stopped as the forced one takes over: its key
    // action logs its off step.
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "GAME FORCED TO Forced\nAction  Action Off.\n");
    EXPECT_TRUE(engine->isForcedGame());
    EXPECT_EQ(engine->getActiveGame(), forced);
    // The game that ran released its key.
    EXPECT_EQ(io->events, (std::vector<std::string>{"key f 1 0", "key f 0 1"}));

    // Its first update starts it: it suppresses the global game from then on.
    EXPECT_FALSE(VelkaroEngine::_global_game_disabled);
    tick(10);
    EXPECT_TRUE(VelkaroEngine::_global_game_disabled);
}

TEST_F(SelectionTest, NewerSchemaIsListedButNeverActive)
{
    struct Case {
        const char* version;
        bool registered;
    };
    const Case cases[] = {{"1.2", true}, {"1.19", true}, {"1.3", false}, {"1.21", false}, {"2", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version);
        engine->clearAllGames();
        Game* game = loadOne("schema.zvk", std::string("<full_name>S</full_name><exe_name>s.exe</exe_name>"
                                                       "<exe_name>default</exe_name><required_schema_version>") +
                                               c.version + "</required_schema_version>");
        ASSERT_NE(game, nullptr);
        EXPECT_EQ(engine->getGameList().size(), 1u);
        EXPECT_EQ(engine->getGamesByExeName("s.exe").size(), c.registered ? 1u : 0u);
        EXPECT_EQ(engine->getDefaultGame() == game, c.registered);
        showWindow("s.exe");
        EXPECT_EQ(engine->getActiveGame() == game, c.registered);
    }
}

TEST_F(SelectionTest, DefaultGameChangesAnnounceOnlyANewActiveGame)
{
    Game* first = loadOne("first.zvk", "<full_name>First</full_name>");
    Game* second = loadOne("second.zvk", "<full_name>Second</full_name>");

    // Nothing active and no default yet: the new default takes over.
    engine->setDefaultGame(first);
    EXPECT_EQ(engine->getActiveGame(), first);
    engine->setDefaultGame(second);
    EXPECT_EQ(engine->getActiveGame(), second);
    engine->setDefaultGame(nullptr);
    EXPECT_EQ(engine->getActiveGame(), nullptr);
    EXPECT_EQ(listener.events, (std::vector<std::string>{"active First", "active Second"}));

    // A default that is not the active game leaves the active game alone.
    engine->setActiveGame(first);
    engine->setDefaultGame(second);
    EXPECT_EQ(engine->getActiveGame(), first);
    EXPECT_EQ(listener.events.size(), 2u);  // setActiveGame announces nothing
}

TEST_F(SelectionTest, SetActiveGameLogsTheChange)
{
    Game* game = loadOne("shooter.zvk", "<full_name>Shooter</full_name>");
    struct Case {
        int mode;
        const char* log;
    };
    const Case cases[] = {
        {-1, ""},
        {0, "# GAME CHANGED TO Shooter\n"},
        {1, "# GAME CHANGED TO Shooter\n (config \"shooter)\"\n"},
    };
    for (const Case& c : cases) {
        engine->setDebugMode(c.mode);
        testing::internal::CaptureStdout();
        engine->setActiveGame(game);
        EXPECT_EQ(testing::internal::GetCapturedStdout(), c.log) << "mode " << c.mode;
    }
    EXPECT_TRUE(listener.events.empty());
}

TEST_F(SelectionTest, EnablingFollowsTheEnabledLists)
{
    std::vector<Game*> games = load("two.zvk", kTwoGames);
    Game* other = loadOne("other.zvk", "<full_name>Other</full_name><exe_name>game.exe</exe_name>"
                                       "<window_title_match>Level</window_title_match>");

    engine->exclusivelyEnableGame(other);
    EXPECT_FALSE(games[0]->getEnabled());
    EXPECT_FALSE(games[1]->getEnabled());
    EXPECT_TRUE(other->getEnabled());
    showWindow("game.exe", "Level 1");
    EXPECT_EQ(engine->getActiveGame(), other);

    // Auto selection off: the window in front no longer matters.
    engine->setAutoGameSelect(false);
    showWindow("none.exe");
    EXPECT_EQ(engine->getActiveGame(), other);
    engine->setAutoGameSelect(true);

    // A disabled default game that is active stops being active.
    other->setEnabled(false);
    games[1]->setEnabled(true);
    engine->setDefaultGame(games[1]);
    engine->setActiveGame(games[1]);
    games[1]->setEnabled(false);
    EXPECT_EQ(engine->getActiveGame(), nullptr);
    // Enabling the default game again makes it active.
    games[1]->setEnabled(true);
    EXPECT_EQ(engine->getActiveGame(), games[1]);
}

}  // namespace
}  // namespace enginetest
