// Reading game configuration files: game information, binding order, binding
// groups, configuration names and the texts of the reader's errors.
#include "EngineTestSupport.h"

#include <functional>

#include "engine/bindings/JoystickConfig.h"
#include "engine/bindings/MousePointer.h"

namespace enginetest {
namespace {

// Collects the binding names in the order getBindings returns them, so tests can compare the
// engine's binding order with one vector.
std::vector<std::string> bindingNames(Game* game)
{
    std::vector<std::string> names;
    for (Binding* binding : game->getBindings())
        names.push_back(binding->name);
    return names;
}

using GameReaderTest = EngineTest;

// Each case loads its body into its own file, runs the case's check on the resulting game and then
// requires that reading logged no parse error.
TEST_F(GameReaderTest, ReadsGameInformation)
{
    struct Case {
        const char* body;
        std::function<void(Game*)> check;
    };
    // Keyword values are matched case-sensitively: "Freelook" falls back to MOUSELOOK and "FPS" to
    // OTHER, while "two_controller" and "akimbo" both give AKIMBO. steam_appid keeps only leading
    // digits: "12ab" reads as 12 and "none" as 0.
    const Case cases[] = {
        {"<full_name>Shooter</full_name><author>Ann</author><version>1.5</version>",
         [](Game* g) {
             EXPECT_EQ(g->getGameName(), "Shooter");
             EXPECT_EQ(g->getAuthor(), "Ann");
             EXPECT_FLOAT_EQ(g->getVersion(), 1.5f);
         }},
        {"<exe_name>a.exe</exe_name><window_title_match>Level</window_title_match><exe_name>B.exe</exe_name>"
         "<window_title_match>Menu</window_title_match>",
         [](Game* g) {
             // Exe names and title matches each keep their file order, even when the two tags
             // alternate.
             EXPECT_EQ(g->getExeNames(), (std::vector<std::string>{"a.exe", "B.exe"}));
             EXPECT_EQ(g->getWindowTitleMatches(), (std::vector<std::string>{"Level", "Menu"}));
             // Exe name matching is case-sensitive: "B.exe" matches but "b.exe" does not.
             EXPECT_TRUE(g->isValidForExeName("B.exe"));
             EXPECT_FALSE(g->isValidForExeName("b.exe"));
         }},
        {"<steam_appid>12ab</steam_appid>", [](Game* g) { EXPECT_EQ(g->getSteamAppID(), 12u); }},
        {"<steam_appid>none</steam_appid>", [](Game* g) { EXPECT_EQ(g->getSteamAppID(), 0u); }},
        {"", [](Game* g) {
             // An empty body shows the defaults: mouselook, type OTHER, visible, not an alternate,
             // and enabled.
             EXPECT_EQ(g->getGameMode(), IGame::MOUSELOOK);
             EXPECT_EQ(g->getGameType(), IGame::OTHER);
             EXPECT_FALSE(g->isInvisible());
             EXPECT_FALSE(g->isAlternate());
             EXPECT_TRUE(g->getEnabled());
         }},
        {"<game_mode>freelook</game_mode>", [](Game* g) { EXPECT_EQ(g->getGameMode(), IGame::FREELOOK); }},
        {"<game_mode>Freelook</game_mode>", [](Game* g) { EXPECT_EQ(g->getGameMode(), IGame::MOUSELOOK); }},
        {"<game_mode>dual_analog</game_mode>", [](Game* g) { EXPECT_EQ(g->getGameMode(), IGame::DUAL_ANALOG); }},
        {"<game_mode>hybrid</game_mode>", [](Game* g) { EXPECT_EQ(g->getGameMode(), IGame::HYBRID); }},
        {"<game_mode>two_controller</game_mode>", [](Game* g) { EXPECT_EQ(g->getGameMode(), IGame::AKIMBO); }},
        {"<game_mode>akimbo</game_mode>", [](Game* g) { EXPECT_EQ(g->getGameMode(), IGame::AKIMBO); }},
        {"<game_type>fps</game_type>", [](Game* g) { EXPECT_EQ(g->getGameType(), IGame::FPS); }},
        {"<game_type>FPS</game_type>", [](Game* g) { EXPECT_EQ(g->getGameType(), IGame::OTHER); }},
        {"<invisible>true</invisible><alternate>true</alternate>",
         [](Game* g) {
             EXPECT_TRUE(g->isInvisible());
             EXPECT_TRUE(g->isAlternate());
             EXPECT_FALSE(g->getEnabled());  // an alternate starts disabled
         }},
        {"<invisible>True</invisible><alternate>yes</alternate>",
         [](Game* g) {
             // Only the exact lowercase "true" sets these flags; "True" and "yes" leave both
             // false.
             EXPECT_FALSE(g->isInvisible());
             EXPECT_FALSE(g->isAlternate());
         }},
        {"<required_schema_version>1.2</required_schema_version>",
         [](Game* g) { EXPECT_FLOAT_EQ(g->getRequiredSchemaVersion(), 1.2f); }},
        {"<requires_schema_version>1.1</requires_schema_version>",
         [](Game* g) { EXPECT_FLOAT_EQ(g->getRequiredSchemaVersion(), 1.1f); }},
        {"<full_name>Outer</full_name><binding_group><name>g</name><full_name>Inner</full_name>"
         "<exe_name>inner.exe</exe_name></binding_group>",
         [](Game* g) {
             // Tags inside a binding_group do not change the game's own name or exe list.
             EXPECT_EQ(g->getGameName(), "Outer");
             EXPECT_TRUE(g->getExeNames().empty());
         }},
    };
    // The counter gives each case its own file name: case0.zvk, case1.zvk, and so on.
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        Game* game = loadOne("case" + std::to_string(n++) + ".zvk", c.body);
        // The check dereferences the game, so a failed load must stop the test here.
        ASSERT_NE(game, nullptr);
        c.check(game);
        EXPECT_FALSE(game->getParseErrorStatus().has_error);
    }
}

// Each case lists the exact error lines, in order and with their trailing newlines. has_error must
// be true exactly when that list is non-empty, and no case may produce a warning.
TEST_F(GameReaderTest, ReportsProblemsWithExactTexts)
{
    struct Case {
        const char* body;
        std::vector<std::string> errors;
    };
    // The first case repeats a valid controller_manager_mode and expects no error. In the
    // quick_bindings case, each bad condition gives two lines, the unknown type and then the abort
    // notice, and the second controller is still read after the first one aborts. Action names are
    // case-sensitive ("KEY"), and a description inside actions counts as an unknown action.
    const Case cases[] = {
        {"<controller_manager_mode>1P2C</controller_manager_mode><controller_manager_mode>2P2C"
         "</controller_manager_mode>",
         {}},
        {"<controller_manager_mode>3P</controller_manager_mode>",
         {"Game::parseGame: unknown controller_manager_mode \"3P\"\n"}},
        {"<binding><actions><mouse_click/><description>Fire</description></actions></binding>",
         {"ERROR: unknown action type \"mouse_click\"\n", "ERROR: unknown action type \"description\"\n"}},
        {"<binding><conditions><dance/></conditions></binding>", {"ERROR: unknown condition type \"dance\"\n"}},
        {"<binding><actions><KEY>w</KEY></actions></binding>", {"ERROR: unknown action type \"KEY\"\n"}},
        {"<quick_bindings><controller><which>P1L</which><dance/><key>w</key></controller>"
         "<controller><spin/></controller></quick_bindings>",
         {"ERROR: unknown condition type \"dance\"\n",
          "ERROR: bad condition parsing quick_bindings, aborting parse.\n",
          "ERROR: unknown condition type \"spin\"\n",
          "ERROR: bad condition parsing quick_bindings, aborting parse.\n"}},
        {"<joystick_config><mode>diagonal</mode><auto_bind>Arrows</auto_bind></joystick_config>",
         {"ERROR: unknown joystick config \"diagonal\"\n", "ERROR: unknown joystick auto bind mode \"Arrows\"\n"}},
        {"<mouse_pointer><mode>Wand</mode></mouse_pointer>", {"ERROR: unknown mouse pointer mode \"Wand\"\n"}},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        Game* game = loadOne("errors" + std::to_string(n++) + ".zvk", c.body);
        ASSERT_NE(game, nullptr);
        const GameParseErrorStatus status = game->getParseErrorStatus();
        // Comparing the vectors checks the number, order and exact wording of the errors.
        EXPECT_EQ(status.errors, c.errors);
        EXPECT_EQ(status.has_error, !c.errors.empty());
        EXPECT_TRUE(status.warnings.empty());
    }
}

// Bindings, including those inside a group, come back in reverse file order: A, B (in group g), C,
// D is stored as D, C, B, A.
TEST_F(GameReaderTest, BindingsRunInReverseFileOrder)
{
    Game* game = loadOne("order.zvk",
                         "<binding><name>A</name></binding>"
                         "<binding_group><name>g</name><binding><name>B</name></binding></binding_group>"
                         "<binding><name>C</name><description></description></binding>"
                         "<binding><name>D</name><description>Jump</description><toggle>false</toggle>"
                         "<start_disabled>true</start_disabled><hand>left</hand></binding>");
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(bindingNames(game), (std::vector<std::string>{"D", "C", "B", "A"}));

    Binding* d = game->getBindingByName("D");
    EXPECT_EQ(d->description, "Jump");
    EXPECT_FALSE(d->toggle);
    EXPECT_TRUE(d->start_disabled);
    // hand "left" turns into the prefix "L_".
    EXPECT_EQ(d->hand_prefix, "L_");
    // An empty description tag reads back as the text "NULL".
    EXPECT_EQ(game->getBindingByName("C")->description, "NULL");
    EXPECT_EQ(game->getBindingByName("B")->getBindingGroupName(), "g");
    // A binding outside any group has an empty group name, and an unknown name returns nullptr.
    EXPECT_EQ(game->getBindingByName("A")->getBindingGroupName(), "");
    EXPECT_EQ(game->getBindingByName("missing"), nullptr);
}

// The configuration name drops the folder and the ".zvk" part. "shooter.zvk.bak" keeps what
// follows, giving "shooter.bak", and a name without ".zvk" stays unchanged.
TEST_F(GameReaderTest, ConfigurationNameComesFromTheFileName)
{
    struct Case {
        const char* fileName;
        const char* configName;
    };
    const Case cases[] = {
        {"shooter.zvk", "shooter"},
        {"shooter.zvk.bak", "shooter.bak"},
        {"C:\\Games\\racer.zvk", "racer"},  // a backslash also separates folders
        {"plain", "plain"},
    };
    for (const Case& c : cases) {
        Game* game = loadOne(c.fileName, "<full_name>x</full_name>");
        ASSERT_NE(game, nullptr);
        EXPECT_EQ(game->getConfigName(), c.configName) << c.fileName;
        // getConfigNamePtr hands back a separate C string that the caller frees, which is why the
        // test releases it with free.
        const char* copy = game->getConfigNamePtr();
        EXPECT_STREQ(copy, c.configName);
        free(const_cast<char*>(copy));
    }
}

// With debug mode 0 the loader prints to stdout. A different root element and an empty game_list
// add nothing silently, while malformed XML prints "FAILED LOADING " followed by the folder path,
// a slash and the file name.
TEST_F(GameReaderTest, FilesWithoutGamesAddNothing)
{
    engine->setDebugMode(0);
    struct Case {
        const char* name;
        const char* text;
        const char* log;
    };
    const Case cases[] = {
        {"other_root.zvk", "<games><game><full_name>x</full_name></game></games>", ""},
        {"broken.zvk", "<game_list><game>", "FAILED LOADING "},
        {"empty.zvk", "<game_list/>", ""},
    };
    for (const Case& c : cases) {
        testing::internal::CaptureStdout();
        std::vector<Game*> games = load(c.name, c.text);
        const std::string out = testing::internal::GetCapturedStdout();
        EXPECT_TRUE(games.empty()) << c.name;
        // A non-empty log text marks the case that must print the failure line.
        if (*c.log)
            EXPECT_EQ(out, std::string(c.log) + folder.path() + "/" + c.name + "\n");
        else
            EXPECT_EQ(out, "") << c.name;
    }
    // None of the three files put a game into the engine's list.
    EXPECT_TRUE(engine->getGameList().empty());
}

// The games of a newer file come ahead of older ones but keep their order within the file: Old,
// then First and Second, is listed as First, Second, Old.
TEST_F(GameReaderTest, SeveralGamesOfOneFileKeepFileOrderAheadOfOlderFiles)
{
    load("old.zvk", gameList({"<full_name>Old</full_name>"}));
    load("new.zvk", gameList({"<full_name>First</full_name>", "<full_name>Second</full_name>"}));
    std::vector<std::string> names;
    for (IGame* game : engine->getGameList())
        names.push_back(game->getGameName());
    EXPECT_EQ(names, (std::vector<std::string>{"First", "Second", "Old"}));
}

// The group's enabled value must be exactly "true". With "TRUE" or an empty value, the top-level
// pointer on P1R stays current instead of the group's pointer on P1L.
TEST_F(GameReaderTest, BindingGroupStartsEnabledOnlyForExactTrue)
{
    // The group's pointer becomes the current one only when the group is on.
    struct Case {
        const char* enabled;
        tavrinUtils::controller_desc pointerHand;
    };
    // Each case pairs the enabled text with the controller the current pointer must end on.
    const Case cases[] = {{"true", tavrinUtils::P1L}, {"TRUE", tavrinUtils::P1R}, {"", tavrinUtils::P1R}};
    int n = 0;
    for (const Case& c : cases) {
        // The counter gives every case its own file name: group0.zvk, group1.zvk and group2.zvk.
        Game* game = loadOne("group" + std::to_string(n++) + ".zvk",
                             std::string("<mouse_pointer><controller>P1R</controller></mouse_pointer>"
                                         "<binding_group><name>aim</name><enabled>") +
                                 c.enabled +
                                 "</enabled><mouse_pointer><controller>P1L</controller></mouse_pointer>"
                                 "</binding_group>");
        ASSERT_NE(game, nullptr);
        ASSERT_NE(game->getMousePointer(), nullptr);
        EXPECT_EQ(game->getMousePointer()->controller, c.pointerHand) << "enabled " << c.enabled;
        // Reading a file never touches the system mouse settings.
        EXPECT_FALSE(game->getMousePointer()->settings_saved);
    }
}

// Two top-level configurations for P1L are read and the later one wins, so the mode is 8_way and
// not 4_way. The P1R configuration sits inside the group "drive" and does not apply.
TEST_F(GameReaderTest, JoystickConfigurationsOutsideGroupsAreInUse)
{
    Game* game = loadOne("sticks.zvk",
                         "<joystick_config><controller>P1L</controller><mode>4_way</mode></joystick_config>"
                         "<joystick_config><controller>P1L</controller><mode>8_way</mode></joystick_config>"
                         "<binding_group><name>drive</name>"
                         "<joystick_config><controller>P1R</controller><mode>mouse_move</mode></joystick_config>"
                         "</binding_group>"
                         "<mouse_pointer><controller>P2L</controller></mouse_pointer>"
                         "<mouse_pointer><controller>P2R</controller></mouse_pointer>");
    ASSERT_NE(game, nullptr);
    // Asserted first because the next line reads mode through this pointer.
    ASSERT_NE(game->getJoystickConfig(tavrinUtils::P1L), nullptr);
    EXPECT_EQ(game->getJoystickConfig(tavrinUtils::P1L)->mode, JoystickConfig::MODE_8_WAY);
    EXPECT_EQ(game->getJoystickConfig(tavrinUtils::P1R), nullptr);  // its group is off
    EXPECT_EQ(game->getMouseControllerStr(), "P2R");                // the later pointer replaces
}

}  // namespace
}  // namespace enginetest
