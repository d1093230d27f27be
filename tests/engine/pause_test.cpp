// Pausing by docking both controllers and by the chord of both start buttons
// with both triggers pulled.
#include "EngineTestSupport.h"

namespace enginetest {
namespace {

class PauseTest : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        Game* game = loadOne("game.zvk", "<full_name>Game</full_name><exe_name>game.exe</exe_name>"
                                         "<binding><name>fire</name></binding>");
        wireButtonToKey(game->getBindingByName("fire"), tavrinUtils::P1R, TAVRIN_BUTTON_1, "f");
        showWindow("game.exe");
        listener.events.clear();
        tick(0);
    }

    void dock(int slot, bool docked) { record(slot).docked = docked ? 1 : 0; }
    void chord(bool held, float trigger = 0.5f)
    {
        for (int slot : {0, 1}) {
            if (held)
                press(slot, TAVRIN_BUTTON_START);
            else
                release(slot, TAVRIN_BUTTON_START);
            record(slot).trigger = held ? trigger : 0.0f;
        }
    }
};

TEST_F(PauseTest, DockingBothPausesAndUndockingOneResumes)
{
    dock(0, true);
    tick(5);
    EXPECT_FALSE(engine->isPaused());
    dock(1, true);
    tick(10);
    EXPECT_TRUE(engine->isPaused());
    tick(15);
    dock(0, false);
    tick(20);
    EXPECT_FALSE(engine->isPaused());
    EXPECT_EQ(listener.events, (std::vector<std::string>{"paused 1", "paused 0"}));
}

TEST_F(PauseTest, ChordTogglesOncePerPressAndSurvivesUndocking)
{
    chord(true);
    tick(5);
    EXPECT_TRUE(engine->isPaused());
    tick(10);  // still held: no second toggle
    EXPECT_TRUE(engine->isPaused());
    chord(false);
    tick(15);
    EXPECT_TRUE(engine->isPaused());

    // Undocked controllers do not end a chord pause.
    tick(20);
    EXPECT_TRUE(engine->isPaused());

    chord(true);
    tick(25);
    EXPECT_FALSE(engine->isPaused());
    chord(false);
    tick(30);
    EXPECT_EQ(listener.events, (std::vector<std::string>{"paused 1", "paused 0"}));
}

TEST_F(PauseTest, ChordPauseEndsByDockingAndUndocking)
{
    chord(true);
    tick(5);
    chord(false);
    tick(10);
    ASSERT_TRUE(engine->isPaused());

    dock(0, true);
    dock(1, true);
    tick(15);
    EXPECT_TRUE(engine->isPaused());
    dock(1, false);
    tick(20);
    EXPECT_FALSE(engine->isPaused());
}

TEST_F(PauseTest, ChordNeedsBothTriggersPastAFifth)
{
    struct Case {
        float left;
        float right;
        bool pauses;
    };
    const Case cases[] = {
        {0.5f, 0.5f, true}, {0.21f, 0.21f, true}, {0.2f, 0.9f, false}, {0.9f, 0.0f, false}, {1.0f, 1.0f, true},
    };
    double ms = 5;
    for (const Case& c : cases) {
        chord(true);
        record(0).trigger = c.left;
        record(1).trigger = c.right;
        tick(ms += 5);
        EXPECT_EQ(engine->isPaused(), c.pauses) << c.left << " " << c.right;
        chord(false);
        tick(ms += 5);
        if (engine->isPaused()) {
            chord(true);
            tick(ms += 5);
            chord(false);
            tick(ms += 5);
        }
        ASSERT_FALSE(engine->isPaused());
    }

    // One start button is not enough.
    chord(true);
    release(1, TAVRIN_BUTTON_START);
    tick(ms += 5);
    EXPECT_FALSE(engine->isPaused());
}

TEST_F(PauseTest, PausingReleasesHeldKeysAndResumingStartsAgain)
{
    press(1, TAVRIN_BUTTON_1);
    tick(5);
    ASSERT_EQ(io->events, (std::vector<std::string>{"key f 1 0"}));

    engine->setPaused(true);
    EXPECT_EQ(io->events, (std::vector<std::string>{"key f 1 0", "key f 0 1"}));
    engine->setPaused(true);  // unchanged: no notification

    // A pause that neither docking nor the chord made ends with the next
    // frame of undocked controllers; the game starts again and the button
    // still down turns the binding on again.
    tick(10);
    EXPECT_FALSE(engine->isPaused());
    EXPECT_EQ(io->events.back(), "key f 1 0");
    EXPECT_EQ(listener.events, (std::vector<std::string>{"paused 1", "paused 0"}));
}

}  // namespace
}  // namespace enginetest
