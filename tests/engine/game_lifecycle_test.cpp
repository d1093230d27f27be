// A game's start, per-frame update and stop: held output is released whenever
// a running game stops, the global game runs beside the active one, and the
// game's hand, binding groups and exclusive bindings are applied.
#include "EngineTestSupport.h"

#include <algorithm>
#include <functional>

#include "engine/bindings/ActionLists.h"
#include "engine/bindings/JoystickConfig.h"
#include "engine/bindings/MousePointer.h"

namespace enginetest {
namespace {

// The fixture loads a global game, an active game that runs through its game.exe window, and a
// third game that starts only when a test shows its window or sets it.
class LifecycleTest : public EngineTest {
public:
    // The active game holds "f" on P1R button 1; the global game holds "g" on
    // P1L button 1.
    void SetUp() override
    {
        // The base setup runs first because the engine, the recorded output and the helpers used
        // below come from it.
        EngineTest::SetUp();
        global = loadOne("global.zvk", "<full_name>Global</full_name><exe_name>globalZVK</exe_name>"
                                       "<binding><name>g</name></binding>");
        wireButtonToKey(global->getBindingByName("g"), tavrinUtils::P1L, TAVRIN_BUTTON_1, "g");
        engine->setGlobalGame(global);
        game = loadOne("game.zvk", "<full_name>Game</full_name><exe_name>game.exe</exe_name>"
                                   "<binding><name>fire</name></binding>");
        wireButtonToKey(game->getBindingByName("fire"), tavrinUtils::P1R, TAVRIN_BUTTON_1, "f");
        other = loadOne("other.zvk", "<full_name>Other</full_name><exe_name>other.exe</exe_name>");
        // Showing game.exe and ticking once makes that game active and started before any test
        // body runs.
        showWindow("game.exe");
        tick(0);
    }

    // Button 1 on record 0 drives the global "g" (P1L) and on record 1 the active "fire" (P1R); in
    // one frame the global game's key goes down before the active game's.
    void holdBoth()
    {
        press(0, TAVRIN_BUTTON_1);
        press(1, TAVRIN_BUTTON_1);
        tick(5);
        ASSERT_EQ(io->events, (std::vector<std::string>{"key g 1 0", "key f 1 0"}));
        // The recorded presses are cleared so that later checks see only the releases.
        io->events.clear();
    }

    // The order in which the two games release their keys is not asserted, so events are sorted
    // before comparing.
    std::vector<std::string> sorted(std::vector<std::string> events)
    {
        std::sort(events.begin(), events.end());
        return events;
    }

    Game* global = nullptr;
    Game* game = nullptr;
    Game* other = nullptr;
};

// Each case stops the running game in a different way, and each must release both held keys, "f"
// from the active game and "g" from the global game.
TEST_F(LifecycleTest, EveryWayOfStoppingReleasesWhatTheGamesHold)
{
    struct Case {
        const char* name;
        std::function<void(LifecycleTest&)> stop;
    };
    const Case cases[] = {
        {"game switch", [](LifecycleTest& t) { t.showWindow("other.exe"); }},
        {"no game for the window", [](LifecycleTest& t) { t.showWindow("unknown.exe"); }},
        {"set active game", [](LifecycleTest& t) { t.engine->setActiveGame(t.other); }},
        {"force another game", [](LifecycleTest& t) { t.engine->setForceGame(t.other); }},
        {"pause", [](LifecycleTest& t) { t.engine->setPaused(true); }},
        {"docking", [](LifecycleTest& t) {
             // Both records report docked, and only the following tick lets the engine react.
             t.record(0).docked = 1;
             t.record(1).docked = 1;
             t.tick(10);
         }},
        {"exit", [](LifecycleTest& t) { t.engine->exit(); }},
        {"clear all games", [](LifecycleTest& t) { t.engine->clearAllGames(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The fixture is rebuilt for every case so each stop starts from a fresh engine holding
        // both keys; gtest tears down the last one.
        TearDown();
        SetUp();
        holdBoth();
        c.stop(*this);
        EXPECT_EQ(sorted(io->events), (std::vector<std::string>{"key f 0 1", "key g 0 1"}));
    }
}

TEST_F(LifecycleTest, ReleasingAForcedGameReleasesItsKeys)
{
    // The forced game takes over only at the next tick, so both keys are held while it is forced.
    engine->setForceGame(game);
    tick(5);
    holdBoth();
    // Passing -1 releases the force, which stops the forced game and releases what it and the
    // global game hold.
    engine->setForceGame(-1);
    EXPECT_EQ(sorted(io->events), (std::vector<std::string>{"key f 0 1", "key g 0 1"}));
}

TEST_F(LifecycleTest, GlobalGameThatIsAlsoActiveRunsOncePerFrame)
{
    // The condition's test counter shows how often the global binding is evaluated.
    auto* condition = static_cast<FrameButtonCondition*>(global->getBindingByName("g")->conditions.front());
    showWindow("globalZVK");
    ASSERT_EQ(engine->getActiveGame(), global);
    const int before = condition->tests;
    tick(5);
    tick(10);
    // Two ticks raise the count by exactly two: a global game that is also active is not run a
    // second time in the same frame.
    EXPECT_EQ(condition->tests - before, 2);
}

TEST_F(LifecycleTest, GlobalGameRunsUnlessSuppressed)
{
    struct Case {
        const char* name;
        std::function<void(LifecycleTest&)> setup;
        std::vector<std::string> events;
    };
    const Case cases[] = {
        {"both run", [](LifecycleTest&) {}, {"key g 1 0", "key f 1 0"}},
        {"global disabled", [](LifecycleTest& t) { t.global->setEnabled(false); }, {"key f 1 0"}},
        // The active game's bindings pause, its global game's go on.
        {"active game disabled", [](LifecycleTest&) { VelkaroEngine::_active_game_disabled = true; },
         {"key g 1 0"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        c.setup(*this);
        press(0, TAVRIN_BUTTON_1);
        press(1, TAVRIN_BUTTON_1);
        tick(5);
        EXPECT_EQ(io->events, c.events);
    }

    // A game that suppresses the global game does so from its start on.
    TearDown();
    SetUp();
    // A game whose file sets global_zvk_disabled keeps the global "g" silent once it has started.
    Game* alone = loadOne("alone.zvk", "<full_name>Alone</full_name><exe_name>alone.exe</exe_name>"
                                       "<global_zvk_disabled>true</global_zvk_disabled>");
    showWindow("alone.exe");
    // The first tick starts the game; only the press read at the second tick would reach the
    // global binding.
    tick(5);
    press(0, TAVRIN_BUTTON_1);
    tick(10);
    EXPECT_TRUE(io->events.empty());
    EXPECT_EQ(engine->getActiveGame(), alone);
}

TEST_F(LifecycleTest, FirstUpdateStartsTheGameEvenWithoutHandler)
{
    Game* alone = loadOne("alone.zvk", "<full_name>Alone</full_name><global_zvk_disabled>true</global_zvk_disabled>");
    // The engine owns the handler it had, so the test's pointer is dropped to avoid using it after
    // deletion.
    engine->setIOHandler(nullptr);  // the engine deletes the old one
    io = nullptr;
    engine->setActiveGame(alone);
    // The global game is suppressed at the first update that starts the game, not when the game is
    // made active.
    EXPECT_FALSE(VelkaroEngine::_global_game_disabled);
    tick(5);
    EXPECT_TRUE(VelkaroEngine::_global_game_disabled);
    // The started game gets the engine's null handler.
    EXPECT_EQ(alone->getIOHandler(), nullptr);
}

TEST_F(LifecycleTest, DeltaTimeIsTheTimeBetweenUpdates)
{
    tick(5);
    // Updates at 5 and 25 are 20 apart, and the game's delta time comes out as 0.020.
    tick(25);
    EXPECT_NEAR(game->getDeltaTime(), 0.020f, 1e-5f);
}

TEST_F(LifecycleTest, LeftHandedUseSwapsTheHandsOfPlayerOne)
{
    // Setting the hand updates the active game and the global game at once.
    engine->setLeftHanded(true);
    EXPECT_TRUE(game->isLeftHanded());
    EXPECT_TRUE(global->isLeftHanded());

    // "fire" now listens to P1L button 2, the global "g" to P1R button 2.
    press(0, TAVRIN_BUTTON_1);
    press(1, TAVRIN_BUTTON_1);
    tick(5);
    EXPECT_TRUE(io->events.empty());
    press(0, TAVRIN_BUTTON_2);
    tick(10);
    EXPECT_EQ(io->events, (std::vector<std::string>{"key f 1 0"}));
    press(1, TAVRIN_BUTTON_2);
    tick(15);
    EXPECT_EQ(io->events.back(), "key g 1 0");

    // A game that becomes active takes the user's hand.
    showWindow("other.exe");
    EXPECT_TRUE(other->isLeftHanded());
}

TEST_F(LifecycleTest, LeftHandedUseSwapsEveryJoystickConfiguration)
{
    // The file gives P1L a 4-way config, P2R an 8-way config, a pointer on P1R, and a group
    // "drive" with a mouse-move config on P1L.
    Game* sticks = loadOne("sticks.zvk",
                           "<exe_name>sticks.exe</exe_name>"
                           "<joystick_config><controller>P1L</controller><mode>4_way</mode></joystick_config>"
                           "<joystick_config><controller>P2R</controller><mode>8_way</mode></joystick_config>"
                           "<mouse_pointer><controller>P1R</controller></mouse_pointer>"
                           "<binding_group><name>drive</name>"
                           "<joystick_config><controller>P1L</controller><mode>mouse_move</mode></joystick_config>"
                           "</binding_group>");
    ASSERT_NE(sticks, nullptr);
    showWindow("sticks.exe");

    struct Expect {
        tavrinUtils::controller_desc slot;
        int mode;  // -1: none in use
    };
    // A negative mode means no config at that slot; otherwise the config must sit at the slot and
    // also record that slot as its controller.
    auto check = [&](const char* when, std::initializer_list<Expect> expected) {
        for (const Expect& e : expected) {
            JoystickConfig* config = sticks->getJoystickConfig(e.slot);
            if (e.mode < 0) {
                EXPECT_EQ(config, nullptr) << when << " slot " << e.slot;
                continue;
            }
            ASSERT_NE(config, nullptr) << when << " slot " << e.slot;
            EXPECT_EQ(config->mode, e.mode) << when << " slot " << e.slot;
            EXPECT_EQ(config->controller, e.slot) << when;
        }
    };

    // Right-handed, P1L holds mode 0 (4-way), P1R none, and P2R mode 2 (8-way).
    check("right-handed", {{tavrinUtils::P1L, 0}, {tavrinUtils::P1R, -1}, {tavrinUtils::P2R, 2}});
    engine->setLeftHanded(true);
    // Left-handed, the P1L config moves to P1R and the pointer to P1L; P2R stays, since only
    // player one's hands swap.
    check("left-handed", {{tavrinUtils::P1L, -1}, {tavrinUtils::P1R, 0}, {tavrinUtils::P2R, 2}});
    EXPECT_EQ(sticks->getMouseControllerStr(), "P1L");

    // A group switched on later fits the hand in use.
    sticks->enableBindingGroup("drive");
    // Enabled while left-handed, the group's P1L config lands on P1R as mode 3; disabling it
    // brings back the game's own 4-way config there.
    check("group on", {{tavrinUtils::P1L, -1}, {tavrinUtils::P1R, 3}});
    sticks->disableBindingGroup("drive");
    check("group off", {{tavrinUtils::P1R, 0}});

    engine->setLeftHanded(false);
    // Switching back restores the right-handed layout, pointer included.
    check("back", {{tavrinUtils::P1L, 0}, {tavrinUtils::P1R, -1}, {tavrinUtils::P2R, 2}});
    EXPECT_EQ(sticks->getMouseControllerStr(), "P1R");
    sticks->enableBindingGroup("drive");
    // Enabled again while right-handed, the group's config stays on P1L.
    check("group on again", {{tavrinUtils::P1L, 3}});
}

TEST_F(LifecycleTest, StartAndStopSwitchThePointerAsConfigured)
{
    // Each case loads a new game under a distinct file and exe name, since the fixture is not
    // rebuilt between cases.
    struct Case {
        const char* enabled;
        bool onAfterStart;
    };
    const Case cases[] = {{"true", true}, {"false", false}};
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.enabled);
        // The exe name is built before n is incremented in the next statement, so the file and exe
        // share a number.
        const std::string exe = "pointer" + std::to_string(n) + ".exe";
        Game* pointerGame = loadOne("pointer" + std::to_string(n++) + ".zvk",
                                    "<exe_name>" + exe + "</exe_name><mouse_pointer><enabled>" + c.enabled +
                                        "</enabled></mouse_pointer>");
        showWindow(exe);
        tick(5);
        MousePointer* pointer = pointerGame->getMousePointer();
        ASSERT_NE(pointer, nullptr);
        // An enabled pointer is switched on at the game's start and the user's mouse settings
        // saved; a disabled one does neither.
        EXPECT_EQ(pointer->on, c.onAfterStart);
        EXPECT_EQ(pointer->settings_saved, c.onAfterStart);

        // Switching to game.exe stops the pointer game, which switches its pointer off.
        showWindow("game.exe");
        EXPECT_FALSE(pointer->on);
    }
}

TEST_F(LifecycleTest, SwitchingPointersByGroupKeepsTheUsersMouseSettings)
{
    // The game's own pointer and its group's pointer are both enabled; the
    // user's settings must come back whichever pointer is current at the stop.
    struct Case {
        const char* name;
        std::function<void(Game*)> switchGroups;
    };
    const Case cases[] = {
        {"group on", [](Game* g) { g->enableBindingGroup("aim"); }},
        {"group on and off", [](Game* g) {
             g->enableBindingGroup("aim");
             g->disableBindingGroup("aim");
         }},
        {"group on, off and on", [](Game* g) {
             g->enableBindingGroup("aim");
             g->disableBindingGroup("aim");
             g->enableBindingGroup("aim");
         }},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The user's settings are reset for each case: speed 7, acceleration {4, 8, 2}.
        mouseSettings.setValues(7, {4, 8, 2});
        const std::string exe = "groups" + std::to_string(n) + ".exe";
        Game* groups = loadOne("groups" + std::to_string(n++) + ".zvk",
                               "<exe_name>" + exe + "</exe_name>"
                               "<mouse_pointer><enabled>true</enabled></mouse_pointer>"
                               "<binding_group><name>aim</name>"
                               "<mouse_pointer><enabled>true</enabled></mouse_pointer></binding_group>");
        showWindow(exe);
        tick(5);
        // A running pointer replaces the user's speed 7 with 10.
        ASSERT_EQ(mouseSettings.speed(), 10);

        c.switchGroups(groups);
        EXPECT_EQ(mouseSettings.speed(), 10);  // a pointer is on
        showWindow("game.exe");
        // Stopping the game brings back speed 7 and acceleration {4, 8, 2}, however the group
        // switches left the current pointer.
        EXPECT_EQ(mouseSettings.speed(), 7);
        const velkaro::os::MouseAcceleration acceleration = mouseSettings.acceleration();
        EXPECT_EQ(acceleration, (velkaro::os::MouseAcceleration{4, 8, 2}));
    }
}

TEST_F(LifecycleTest, ExclusiveHoldMakesOtherBindingsOnItsButtonWaitForTheRelease)
{
    Game* exclusive = loadOne("exclusive.zvk", "<exe_name>ex.exe</exe_name>"
                                               "<binding></binding><binding></binding>"
                                               "<binding><name>elsewhere</name></binding>");
    // getBindings returns the bindings in reverse file order, so index 2 is the first binding in
    // the file.
    std::vector<Binding*> bindings = exclusive->getBindings();
    Binding* holder = bindings[2];   // first in the file
    Binding* presser = bindings[1];  // second in the file
    Binding* elsewhere = bindings[0];

    // The holder's condition uses the hold filter and is marked exclusive on P1L button 1.
    auto* held = new FrameButtonCondition(tavrinUtils::P1L, TAVRIN_BUTTON_1);
    held->setFilter(Condition::FILTER_HOLD);
    held->setExclusive(true);
    holder->addCondition(held);
    holder->addAction(new HoldKeyAction("h"));
    wireButtonToKey(presser, tavrinUtils::P1L, TAVRIN_BUTTON_1, "p");
    wireButtonToKey(elsewhere, tavrinUtils::P1L, TAVRIN_BUTTON_1, "e");

    showWindow("ex.exe");
    tick(5);

    // At the start, the holder records its exclusive controller and button mask.
    EXPECT_TRUE(holder->exclusive);
    EXPECT_EQ(holder->exclusive_controller, tavrinUtils::P1L);
    EXPECT_EQ(holder->exclusive_button_mask, TAVRIN_BUTTON_1);
    // The unnamed presser on the same button has its filter changed to FILTER_ON_FALL.
    EXPECT_EQ(presser->conditions.front()->getFilter(), Condition::FILTER_ON_FALL);
    // Only bindings of the same name (both unnamed here) yield.
    EXPECT_EQ(elsewhere->conditions.front()->getFilter(), Condition::FILTER_NORMAL);
    // The exclusive action map, keyed by controller and button mask, holds the actions of the
    // binding that yields to the exclusive hold.
    const auto& map = ActionLists::exclusiveActionMap();
    auto entry = map.find({tavrinUtils::P1L, TAVRIN_BUTTON_1});
    ASSERT_NE(entry, map.end());
    EXPECT_EQ(entry->second, presser->actions);
}

}  // namespace
}  // namespace enginetest
