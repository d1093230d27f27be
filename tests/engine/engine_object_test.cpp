// The engine object: creation, defaults, tuning setters, listeners and the
// frame step without an active game.
#include "EngineTestSupport.h"

#include "engine/core/GlobalParams.h"

namespace enginetest {
namespace {

// CreateInterface matches the class name exactly and case-sensitively: a case change or a trailing
// space gives null, and so do the empty string and a null pointer.
TEST(CreateInterfaceTest, AnswersOnlyTheExactClassName)
{
    struct Case {
        const char* name;
        bool created;
    };
    const Case cases[] = {
        {"VelkaroEngine", true}, {"velkaroengine", false}, {"VELKAROENGINE", false},
        {"VelkaroEngine ", false}, {"", false}, {nullptr, false},
    };
    // A plain TEST has no fixture, so this test selects the simulated device itself and clears the
    // backend once all cases have run.
    tavrin::useSimulatedDevice();
    for (const Case& c : cases) {
        VelkaroEngine* engine = CreateInterface(c.name);
        // The case name labels a failure; a null name is printed as "(null)" because streaming a
        // null char pointer is undefined.
        EXPECT_EQ(engine != nullptr, c.created) << (c.name ? c.name : "(null)");
        // Deleting a null pointer does nothing, so rejected names need no branch.
        delete engine;
    }
    tavrin::setBackend(nullptr);
}

TEST_F(EngineTest, StartsWithTheDocumentedTuningValues)
{
    GlobalParams* params = engine->getGlobalParams();
    // The four accessor-backed values start at 1.0 and not inverted, the pitch offset at 0.0, and
    // each of the eight mode-specific scales at -1.0.
    EXPECT_FLOAT_EQ(engine->getWandSensitivityMultiplier(), 1.0f);
    EXPECT_FLOAT_EQ(engine->getMouselookSensitivityMultiplier(), 1.0f);
    EXPECT_FLOAT_EQ(engine->getGestureSensitivityMultiplier(), 1.0f);
    EXPECT_FALSE(engine->getInvertDualAnalogPitch());
    EXPECT_FLOAT_EQ(params->tilt_gesture_pitch_offset, 0.0f);
    for (float scale : {params->freelook_scale, params->freelook_mouselook_scale, params->hybrid_mouselook_scale,
                        params->hybrid_freelook_scale, params->akimbo_mouselook_scale,
                        params->akimbo_freelook_scale, params->dual_analog_scale,
                        params->dual_analog_mouselook_scale})
        EXPECT_FLOAT_EQ(scale, -1.0f);

    // The filter comes from the device as it stood at construction.
    float nearRange, nearValue, farRange, farValue;
    // The four filter parameters must equal what the device reports now, in near range, near
    // value, far range, far value order.
    tavrinGetFilterParams(&nearRange, &nearValue, &farRange, &farValue);
    EXPECT_FLOAT_EQ(params->filter_params[0], nearRange);
    EXPECT_FLOAT_EQ(params->filter_params[1], nearValue);
    EXPECT_FLOAT_EQ(params->filter_params[2], farRange);
    EXPECT_FLOAT_EQ(params->filter_params[3], farValue);
    EXPECT_FALSE(engine->isPaused());
    EXPECT_EQ(engine->getActiveGame(), nullptr);
}

TEST_F(EngineTest, EachSetterWritesItsOwnTuningField)
{
    // Each case pairs a setter, as a member-function pointer, with the GlobalParams field it must
    // write, so one loop checks all twelve setters.
    struct Case {
        const char* setter;
        void (VelkaroEngine::*set)(float);
        float GlobalParams::*field;
    };
    const Case cases[] = {
        {"wand", &VelkaroEngine::setWandSensitivityMultiplier, &GlobalParams::wand_scale},
        {"mouselook", &VelkaroEngine::setMouselookSensitivityMultiplier, &GlobalParams::mouselook_scale},
        {"freelook", &VelkaroEngine::setFreelookSensitivityMultiplier, &GlobalParams::freelook_scale},
        {"freelook mouselook", &VelkaroEngine::setFreelookMouselookSensitivityMultiplier,
         &GlobalParams::freelook_mouselook_scale},
        {"dual analog mouselook", &VelkaroEngine::setDualAnalogMouselookSensitivityMultiplier,
         &GlobalParams::dual_analog_mouselook_scale},
        {"dual analog joystick", &VelkaroEngine::setDualAnalogJoystickSensitivityMultiplier,
         &GlobalParams::dual_analog_scale},
        {"hybrid mouselook", &VelkaroEngine::setHybridMouselookSensitivityMultiplier,
         &GlobalParams::hybrid_mouselook_scale},
        {"hybrid freelook", &VelkaroEngine::setHybridFreelookSensitivityMultiplier,
         &GlobalParams::hybrid_freelook_scale},
        {"akimbo mouselook", &VelkaroEngine::setAkimboMouselookSensitivityMultiplier,
         &GlobalParams::akimbo_mouselook_scale},
        {"akimbo freelook", &VelkaroEngine::setAkimboFreelookSensitivityMultiplier,
         &GlobalParams::akimbo_freelook_scale},
        {"gesture", &VelkaroEngine::setGestureSensitivityMultiplier, &GlobalParams::gesture_scale},
        {"pitch offset", &VelkaroEngine::setPitchOffsetVal, &GlobalParams::tilt_gesture_pitch_offset},
    };
    GlobalParams* params = engine->getGlobalParams();
    // Each setter gets a different value (2.0 for wand, 2.5 for mouselook, 3.0 for freelook, and
    // so on), so a setter that writes a neighbour's field shows up as a changed field.
    float value = 2.0f;
    for (const Case& c : cases) {
        // A full copy taken before each call lets the inner loop compare every other listed field
        // with its value just before that setter ran.
        const GlobalParams before = *params;
        (engine.get()->*c.set)(value);
        EXPECT_FLOAT_EQ(params->*c.field, value) << c.setter;
        // No other field moved.
        for (const Case& other : cases) {
            // Only the fields listed in the table are checked for side effects; other GlobalParams
            // members are not compared.
            if (other.field != c.field) {
                EXPECT_FLOAT_EQ(params->*other.field, before.*other.field) << c.setter << " touched " << other.setter;
            }
        }
        value += 0.5f;
    }
    // The pitch-inversion flag is a bool, so it is checked outside the float table.
    engine->setInvertDualAnalogPitch(true);
    EXPECT_TRUE(engine->getInvertDualAnalogPitch());
}

// One pause gives the fixture's listener two events and the new one one, so that listener is
// already registered before the test body adds it a second time.
TEST_F(EngineTest, RemovingListenersKeepsTheOthersInOrder)
{
    RecordingListener second;
    engine->addCallback(&second);
    engine->addCallback(&listener);

    RecordingListener stranger;
    engine->removeCallback(&stranger);  // never added: nothing changes
    engine->setPaused(true);
    EXPECT_EQ(listener.events.size(), 2u);
    EXPECT_EQ(second.events.size(), 1u);

    // With the listener registered twice, one removal drops a single entry, so the next pause
    // still reaches it once.
    engine->removeCallback(&listener);  // the first entry only
    engine->setPaused(false);
    EXPECT_EQ(listener.events.size(), 3u);
    EXPECT_EQ(second.events.size(), 2u);
}

TEST_F(EngineTest, UpdateWithoutActiveGameRunsNoGame)
{
    // The global game has a binding wired to P1L button 1, but no window makes any game active.
    Game* global = loadOne("global.zvk", "<full_name>Global</full_name><exe_name>globalZVK</exe_name>"
                                         "<binding><name>g</name></binding>");
    wireButtonToKey(global->getBindingByName("g"), tavrinUtils::P1L, TAVRIN_BUTTON_1, "g");
    engine->setGlobalGame(global);

    // Without an active game, update returns 0 and never tests the global binding's condition, so
    // its counter stays 0.
    EXPECT_EQ(engine->update(&frame), 0);
    // The cast relies on wireButtonToKey having put a FrameButtonCondition first in the binding's
    // conditions.
    auto* condition = static_cast<FrameButtonCondition*>(global->getBindingByName("g")->conditions.front());
    EXPECT_EQ(condition->tests, 0);
}

TEST_F(EngineTest, DestructionForgetsTheEngineAndItsGlobalGame)
{
    Game* global = loadOne("global.zvk", "<full_name>Global</full_name>");
    engine->setGlobalGame(global);
    // The engine registers itself in the static g_ZVEngine, and the global game is held in a
    // static too.
    EXPECT_EQ(VelkaroEngine::g_ZVEngine, engine.get());
    EXPECT_EQ(engine->getGlobalGame(), global);

    // Destroying the engine clears both statics, so later code does not see a dangling engine or
    // global game.
    engine.reset();
    EXPECT_EQ(VelkaroEngine::g_ZVEngine, nullptr);
    EXPECT_EQ(VelkaroEngine::_global_game, nullptr);
}

TEST_F(EngineTest, GameListPointersCountAndCopy)
{
    load("two.zvk", gameList({"<full_name>A</full_name>", "<full_name>B</full_name>"}));
    // The first call, with a null array, only reports the count; the second fills an array of that
    // size in file order, A then B.
    int count = -1;
    engine->getGameListPtr(nullptr, &count);
    ASSERT_EQ(count, 2);
    IGame* games[2] = {nullptr, nullptr};
    engine->getGameListPtr(games, &count);
    EXPECT_EQ(games[0]->getGameName(), "A");
    EXPECT_EQ(games[1]->getGameName(), "B");
}

TEST_F(EngineTest, DebugLogHonoursTheLevel)
{
    struct Case {
        int mode;
        int level;
        bool printed;
    };
    // A line prints when its level is at most the mode: mode 1 prints levels 0 and 1, mode 0
    // prints only level 0, and mode -1 prints nothing.
    const Case cases[] = {{-1, 0, false}, {0, 0, true}, {0, 1, false}, {1, 1, true}, {1, 0, true}};
    for (const Case& c : cases) {
        engine->setDebugMode(c.mode);
        // Capture starts anew for each case and ends at GetCapturedStdout, so one case's output
        // never leaks into the next.
        testing::internal::CaptureStdout();
        VelkaroEngine::DebugLog("hello", c.level);
        EXPECT_EQ(testing::internal::GetCapturedStdout(), c.printed ? "hello\n" : "")
            << "mode " << c.mode << " level " << c.level;
    }
}

}  // namespace
}  // namespace enginetest
