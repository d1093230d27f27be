// Joystick configurations: their reading, the key sets they generate as
// bindings (and those bindings played through frame scripts), and the pointer
// motion of mode mouse_move.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <utility>

#include "InputScene.h"
#include "engine/bindings/Action.h"
#include "engine/bindings/Binding.h"
#include "engine/bindings/Condition.h"
#include "engine/bindings/InputConditions.h"
#include "engine/bindings/JoystickConfig.h"
#include "engine/bindings/KeyActions.h"
#include "engine/core/GameParseErrorStatus.h"
#include "xml/tavrinXML.h"

namespace inputtest {
namespace {

using Keys = std::vector<std::pair<const char*, const char*>>;

// Builds a joystick_config element with one child per key and text, in the given order, and reads
// it into a new configuration; reading errors land in the caller's status, and the configuration
// is returned even when there were some.
std::unique_ptr<JoystickConfig> readConfig(const Keys& keys, GameParseErrorStatus& status)
{
    tavrinXML::Node element("joystick_config");
    for (const auto& [key, text] : keys)
        element.addChild(key, text);
    auto config = std::make_unique<JoystickConfig>();
    config->parseXML(&element, status);
    return config;
}

// Every key gets a value other than its default, so each expectation proves that the key was read;
// colour is no known key, and the empty error list shows that such a child is passed over without
// a report.
TEST(JoystickConfigReading, ReadsEveryKey)
{
    GameParseErrorStatus status;
    const auto config = readConfig({{"controller", "P2R"},
                                    {"name", "Stick"},
                                    {"description", "Steers"},
                                    {"mode", "8_way"},
                                    {"diag_size", "0.5"},
                                    {"auto_bind", "ijkl"},
                                    {"dead_zone", "0.2"},
                                    {"mouse_move_motion_multiplier", "3"},
                                    {"mouse_move_exponent", "2.5"},
                                    {"mouse_move_quick_turn_start", "0.8"},
                                    {"mouse_move_quick_turn_mult", "2"},
                                    {"mouse_move_quick_turn_accel", "4"},
                                    {"mouse_move_horiz_sensitivity", "1.5"},
                                    {"mouse_move_vert_sensitivity", "0.5"},
                                    {"allow_mouse_move_test_conditions", "true"},
                                    {"colour", "red"}},
                                   status);
    EXPECT_TRUE(status.errors.empty());
    EXPECT_EQ(config->controller, tavrinUtils::P2R);
    EXPECT_EQ(config->name, "Stick");
    EXPECT_EQ(config->description, "Steers");
    EXPECT_EQ(config->mode, JoystickConfig::MODE_8_WAY);
    EXPECT_FLOAT_EQ(config->diag_size, 0.5f);
    EXPECT_EQ(config->auto_bind, JoystickConfig::AUTO_BIND_IJKL);
    EXPECT_FLOAT_EQ(config->dead_zone, 0.2f);
    EXPECT_FLOAT_EQ(config->mouse_move_motion_multiplier, 3.0f);
    EXPECT_FLOAT_EQ(config->mouse_move_exponent, 2.5f);
    EXPECT_FLOAT_EQ(config->mouse_move_quick_turn_start, 0.8f);
    EXPECT_FLOAT_EQ(config->mouse_move_quick_turn_mult, 2.0f);
    EXPECT_FLOAT_EQ(config->mouse_move_quick_turn_accel, 4.0f);
    EXPECT_FLOAT_EQ(config->mouse_move_horiz_sensitivity, 1.5f);
    EXPECT_FLOAT_EQ(config->mouse_move_vert_sensitivity, 0.5f);
    EXPECT_TRUE(config->allow_mouse_move_test_conditions);
    // No key sets quick_turn_current; it starts at 1, the factor the quick turn grows from.
    EXPECT_FLOAT_EQ(config->quick_turn_current, 1.0f);
}

TEST(JoystickConfigReading, ReportsUnknownKeywords)
{
    struct Case {
        Keys keys;
        int mode;
        int autoBind;
        std::vector<std::string> errors;
    };
    // The first case gives no auto_bind and the second no mode, so they also show the defaults,
    // none and blend, next to the fallbacks for an unknown word: mode Blend is refused because of
    // its capital and leaves 4_way, and auto_bind Arrows leaves wasd.
    const Case cases[] = {
        {{{"mode", "Blend"}}, JoystickConfig::MODE_4_WAY, JoystickConfig::AUTO_BIND_NONE,
         {"ERROR: unknown joystick config \"Blend\"\n"}},
        {{{"auto_bind", "Arrows"}}, JoystickConfig::MODE_BLEND, JoystickConfig::AUTO_BIND_WASD,
         {"ERROR: unknown joystick auto bind mode \"Arrows\"\n"}},
        {{{"allow_mouse_move_test_conditions", "True"}, {"mode", "mouse_move"}, {"auto_bind", "num_8way"}},
         JoystickConfig::MODE_MOUSE_MOVE, JoystickConfig::AUTO_BIND_NUM_8WAY, {}},
    };
    // A fresh status per case keeps the errors of one case out of the next comparison.
    for (const Case& c : cases) {
        GameParseErrorStatus status;
        const auto config = readConfig(c.keys, status);
        EXPECT_EQ(config->mode, c.mode) << c.keys.front().second;
        EXPECT_EQ(config->auto_bind, c.autoBind) << c.keys.front().second;
        EXPECT_EQ(status.errors, c.errors);
        // has_error is expected to be set exactly when some error text was recorded.
        EXPECT_EQ(status.has_error, !c.errors.empty());
        // The flag stays false in every case, even for True in the third case, which is refused
        // without any error text.
        EXPECT_FALSE(config->allow_mouse_move_test_conditions);
    }
}

TEST(JoystickConfigLabel, NamesTheStickOfAMouseMoveConfiguration)
{
    // Only mouse_move configurations get a label; P2R, though a right-hand controller, gets
    // L_JOYSTICK like P1L, so R_JOYSTICK appears for P1R alone.
    const std::pair<Keys, const char*> cases[] = {
        {{{"mode", "mouse_move"}, {"controller", "P1R"}}, "R_JOYSTICK"},
        {{{"mode", "mouse_move"}, {"controller", "P1L"}}, "L_JOYSTICK"},
        {{{"mode", "mouse_move"}, {"controller", "P2R"}}, "L_JOYSTICK"},
        {{{"mode", "blend"}, {"controller", "P1R"}}, ""},
        {{{"mode", "8_way"}, {"controller", "P1L"}}, ""},
    };
    for (const auto& [keys, label] : cases) {
        GameParseErrorStatus status;
        // The message joins the first and last key texts, the mode and the controller, to tell the
        // cases apart.
        EXPECT_EQ(readConfig(keys, status)->getJoystickLabel(), label) << keys.front().second << keys.back().second;
    }
}

// The key sets as generated bindings.

struct Generated {
    // The expected binding name: the configuration's own name, Movement for wasd without one, or
    // empty.
    const char* name;
    // The second and later bindings of every set expect the text NULL; the first has Movement for
    // the blend wasd and arrows sets, the configuration's own description, or empty.
    const char* description;
    const char* key;
    // The direction text of the binding's joystick condition.
    const char* direction;
    // The key action's description at index 0: WASD or ARROWS on the first binding of the sets
    // whose first description is Movement, otherwise Key and the key.
    const char* actionText;
};

// One configuration, the group name passed to createAutoBindings, and the bindings expected from
// it in order.
struct AutoBindCase {
    const char* name;
    Keys keys;
    const char* group;
    const char* label;  // the joystick conditions' description
    std::vector<Generated> bindings;
};

void PrintTo(const AutoBindCase& c, std::ostream* os) { *os << c.name; }

// Each set goes up, left, right, down, and num_8way in 8_way adds up_left, up_right, down_left,
// down_right after them. The conditions' description is R_JOYSTICK for P1R and L_JOYSTICK for P1L
// and P2R, whatever the mode. A configuration without a controller element gives its conditions
// P1L. No auto_bind, or none, gives no bindings at all.
const AutoBindCase kAutoBindCases[] = {
    {"WasdBlend", {{"controller", "P1L"}, {"auto_bind", "wasd"}}, "", "L_JOYSTICK",
     {{"Movement", "Movement", "w", "up", "WASD"},
      {"Movement", "NULL", "a", "left", "Key a"},
      {"Movement", "NULL", "d", "right", "Key d"},
      {"Movement", "NULL", "s", "down", "Key s"}}},
    {"ArrowsBlend", {{"controller", "P1R"}, {"mode", "blend"}, {"auto_bind", "arrows"}}, "", "R_JOYSTICK",
     {{"", "Movement", "up", "up", "ARROWS"},
      {"", "NULL", "left", "left", "Key left"},
      {"", "NULL", "right", "right", "Key right"},
      {"", "NULL", "down", "down", "Key down"}}},
    // Outside blend the first binding keeps its own start description.
    {"IjklFourWay", {{"mode", "4_way"}, {"auto_bind", "ijkl"}}, "", "L_JOYSTICK",
     {{"", "", "i", "up", "Key i"},
      {"", "NULL", "j", "left", "Key j"},
      {"", "NULL", "l", "right", "Key l"},
      {"", "NULL", "k", "down", "Key k"}}},
    {"WasdMouseMove", {{"mode", "mouse_move"}, {"auto_bind", "wasd"}}, "", "L_JOYSTICK",
     {{"Movement", "", "w", "up", "Key w"},
      {"Movement", "NULL", "a", "left", "Key a"},
      {"Movement", "NULL", "d", "right", "Key d"},
      {"Movement", "NULL", "s", "down", "Key s"}}},
    {"OwnNameAndDescription",
     {{"name", "Legs"}, {"description", "Walk about"}, {"auto_bind", "wasd"}}, "", "L_JOYSTICK",
     {{"Legs", "Walk about", "w", "up", "Key w"},
      {"Legs", "NULL", "a", "left", "Key a"},
      {"Legs", "NULL", "d", "right", "Key d"},
      {"Legs", "NULL", "s", "down", "Key s"}}},
    // The keypad sets press keypad keys.
    {"KeypadFourWay", {{"controller", "P1R"}, {"auto_bind", "num_4way"}}, "", "R_JOYSTICK",
     {{"", "", "num_8", "up", "Key num_8"},
      {"", "NULL", "num_4", "left", "Key num_4"},
      {"", "NULL", "num_6", "right", "Key num_6"},
      {"", "NULL", "num_2", "down", "Key num_2"}}},
    {"KeypadEightWayInAGroup",
     {{"controller", "P2R"}, {"name", "Pad"}, {"mode", "8_way"}, {"auto_bind", "num_8way"}}, "boat", "L_JOYSTICK",
     {{"Pad", "", "num_8", "up", "Key num_8"},
      {"Pad", "NULL", "num_4", "left", "Key num_4"},
      {"Pad", "NULL", "num_6", "right", "Key num_6"},
      {"Pad", "NULL", "num_2", "down", "Key num_2"},
      {"Pad", "NULL", "num_7", "up_left", "Key num_7"},
      {"Pad", "NULL", "num_9", "up_right", "Key num_9"},
      {"Pad", "NULL", "num_1", "down_left", "Key num_1"},
      {"Pad", "NULL", "num_3", "down_right", "Key num_3"}}},
    {"None", {{"auto_bind", "none"}}, "", "L_JOYSTICK", {}},
    {"NoKey", {{"mode", "blend"}}, "", "L_JOYSTICK", {}},
    // An unknown key set is reported (see the reading test) and gives wasd.
    {"UnknownGivesWasd", {{"auto_bind", "Arrows"}}, "", "L_JOYSTICK",
     {{"Movement", "Movement", "w", "up", "WASD"},
      {"Movement", "NULL", "a", "left", "Key a"},
      {"Movement", "NULL", "d", "right", "Key d"},
      {"Movement", "NULL", "s", "down", "Key s"}}},
};

class AutoBindSet : public ::testing::TestWithParam<AutoBindCase> {};

TEST_P(AutoBindSet, GeneratesOneKeyBindingPerDirection)
{
    const AutoBindCase& c = GetParam();
    GameParseErrorStatus status;
    const auto config = readConfig(c.keys, status);
    std::vector<std::unique_ptr<Binding>> bindings;
    // createAutoBindings returns raw pointers; the test takes each one into a unique_ptr, so every
    // binding is deleted when the case ends.
    for (Binding* binding : config->createAutoBindings(c.group))
        bindings.emplace_back(binding);

    // Asserted so that the loop never indexes past the shorter of the two lists.
    ASSERT_EQ(bindings.size(), c.bindings.size());
    for (std::size_t i = 0; i < bindings.size(); ++i) {
        const Generated& expected = c.bindings[i];
        Binding& binding = *bindings[i];
        // Marks every failure in this iteration with the key, since one case checks several
        // bindings.
        SCOPED_TRACE(expected.key);
        EXPECT_EQ(binding.name, expected.name);
        EXPECT_EQ(binding.description, expected.description);
        EXPECT_EQ(binding.binding_group_name, c.group);
        EXPECT_FALSE(binding.toggle);

        // Each generated binding has one joystick condition and one key action; the asserts stop
        // the case before a missing element would be indexed.
        ASSERT_EQ(binding.conditions.size(), 1u);
        auto* condition = dynamic_cast<JoystickCondition*>(binding.conditions[0]);
        ASSERT_NE(condition, nullptr);
        EXPECT_EQ(condition->getConditionData(nullptr).direction, expected.direction);
        // This is P1L when the configuration names no controller.
        EXPECT_EQ(condition->getController(), config->controller);
        EXPECT_EQ(condition->getFilter(), Condition::FILTER_NORMAL);
        EXPECT_EQ(condition->getDescription(), c.label);
        // The generated condition holds a negative dead zone instead of a number of its own;
        // WasdDeadZone below shows the configuration's 0.4 still deciding in play.
        EXPECT_LT(condition->deadZone, 0.0f);

        ASSERT_EQ(binding.actions.size(), 1u);
        auto* action = dynamic_cast<KeyPressAction*>(binding.actions[0]);
        ASSERT_NE(action, nullptr);
        EXPECT_EQ(action->which, expected.key);
        // log_name is the action's class name, a blank and the key.
        EXPECT_EQ(action->log_name, std::string("KeyPressAction ") + expected.key);
        EXPECT_EQ(action->getDescription(0), expected.actionText);
    }
}

INSTANTIATE_TEST_SUITE_P(Input, AutoBindSet, ::testing::ValuesIn(kAutoBindCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The generated bindings in a running game: the keys held for stick
// positions.

struct Hold {
    // The frame fields for one frame.
    const char* fields;
    // The keys expected to be held after that frame, sorted and separated by blanks as heldKeys
    // gives them.
    const char* held;
};

struct AutoPlayCase {
    const char* name;
    const char* config;
    const char* before;  // script lines before the first frame
    std::vector<Hold> holds;
};

void PrintTo(const AutoPlayCase& c, std::ostream* os) { *os << c.name; }

const AutoPlayCase kAutoPlayCases[] = {
    {"WasdBlend", "<controller>P1L</controller><auto_bind>wasd</auto_bind>", "",
     {{"P1L joy=0.7,0.7", "d w"}, {"P1L joy=0,-1", "s"}, {"P1L joy=-1,0.1", "a"}, {"P1L joy=0,0", ""}}},
    {"ArrowsFourWay", "<controller>P1R</controller><mode>4_way</mode><auto_bind>arrows</auto_bind>", "",
     {{"P1R joy=0.6,0.8", "up"}, {"P1R joy=1,0", "right"}, {"P1L joy=0,1 P1R joy=0,0", ""}}},
    {"KeypadEightWay", "<mode>8_way</mode><auto_bind>num_8way</auto_bind>", "",
     {{"P1L joy=-0.7,-0.7", "num_1"}, {"P1L joy=0,1", "num_8"}, {"P1L joy=0.7,0.7", "num_9"}}},
    {"KeypadBlend", "<auto_bind>num_4way</auto_bind>", "", {{"P1L joy=0.7,0.7", "num_6 num_8"}}},
    {"WasdDeadZone", "<dead_zone>0.4</dead_zone><auto_bind>wasd</auto_bind>", "",
     {{"P1L joy=0.35,0", ""}, {"P1L joy=0.45,0", "d"}}},
    // In mouse_move the key set stays silent unless the configuration allows
    // its joystick conditions.
    {"MouseMove", "<mode>mouse_move</mode><auto_bind>wasd</auto_bind>", "", {{"P1L joy=0,1", ""}}},
    {"MouseMoveAllowed",
     "<mode>mouse_move</mode><auto_bind>wasd</auto_bind>"
     "<allow_mouse_move_test_conditions>true</allow_mouse_move_test_conditions>",
     "", {{"P1L joy=0,1", "w"}, {"P1L joy=0.7,0.7", "d w"}}},
    // Left-handed use moves the configuration and its key set to the other
    // hand.
    {"LeftHanded", "<controller>P1L</controller><auto_bind>wasd</auto_bind>", "call setLeftHanded true\n",
     {{"P1L joy=0,1", ""}, {"P1L joy=0,0 P1R joy=0,1", "w"}}},
};

class AutoBindPlay : public ::testing::TestWithParam<AutoPlayCase> {};

TEST_P(AutoBindPlay, HoldsTheKeysOfTheStickDirection)
{
    const AutoPlayCase& c = GetParam();
    Scene scene("<joystick_config>" + std::string(c.config) + "</joystick_config>");
    // gtest builds the message only on failure, when the list has an element, so front() is never
    // read from an empty list.
    ASSERT_TRUE(scene.errors().empty()) << scene.errors().front();
    // The calls in c.before come before any frame, so a left-handed swap is in place from the
    // first frame on.
    scene.play(c.before);
    // Two rest frames at 0 and 5 ms come first, so the holds start at 10 ms and even the first one
    // has elapsed time.
    scene.frames(2);
    for (const Hold& hold : c.holds) {
        scene.frames(1, hold.fields);
        EXPECT_EQ(scene.heldKeys(), hold.held) << hold.fields;
    }
}

INSTANTIATE_TEST_SUITE_P(Input, AutoBindPlay, ::testing::ValuesIn(kAutoPlayCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Mode mouse_move: each frame's own pointer motion, that is the value sent
// less the fraction that the configuration carried in from the frame before. The first frame comes
// with no elapsed time; the next ones 5 ms apart.

struct Segment {
    // How many frames the segment plays with its fields; all but the last only advance the state,
    // such as the quick turn factor.
    int frames;
    // The frame fields used for every frame of the segment.
    const char* fields;
    // The own motion of the segment's last frame.
    double x;
    double y;
};

struct MoveCase {
    const char* name;
    const char* config;  // children of the joystick_config element besides mode and controller
    const char* before;  // script lines before the first frame
    // The segments play one after another in the same scene, so the state built by one carries
    // into the next.
    std::vector<Segment> segments;
};

void PrintTo(const MoveCase& c, std::ostream* os) { *os << c.name; }

// No dead zone, a straight response and no quick turn: motion = 4 x
// multiplier x stick.
#define LINEAR                                                                              \
    "<dead_zone>0</dead_zone><mouse_move_exponent>1</mouse_move_exponent>"                  \
    "<mouse_move_quick_turn_mult>0</mouse_move_quick_turn_mult>"

// In DeadZoneTakenTwice each pass maps v to (v - 0.05) / 0.95: 0.0975 becomes 0.05 and then 0, and
// 0.5 becomes 0.4737 and then 0.4460, which times 4 gives 1.7839. In Defaults the first frame is
// at 0 ms and gives 24 for a full push. The third segment's frame falls at 190 ms, so the factor
// is 1 + 2 × 0.19 = 1.38 and 24 × 1.38 = 33.12. By 395 ms the factor has reached 1.75, giving 42.
const MoveCase kMoveCases[] = {
    {"Linear", LINEAR "<mouse_move_motion_multiplier>1</mouse_move_motion_multiplier>", "",
     {{1, "P1L joy=0.5,-0.25", 2.0, -1.0}, {1, "P1L joy=-1,1", -4.0, 4.0}}},
    {"Multiplier", LINEAR "<mouse_move_motion_multiplier>2.5</mouse_move_motion_multiplier>", "",
     {{1, "P1L joy=0.5,0.5", 5.0, 5.0}}},
    {"Exponent",
     "<dead_zone>0</dead_zone><mouse_move_exponent>2</mouse_move_exponent>"
     "<mouse_move_quick_turn_mult>0</mouse_move_quick_turn_mult><mouse_move_motion_multiplier>1"
     "</mouse_move_motion_multiplier>",
     "", {{1, "P1L joy=0.5,-0.5", 1.0, -1.0}, {1, "P1L joy=1,0.25", 4.0, 0.25}}},
    // The dead zone 0.05 is taken off twice: up to 0.0975 nothing moves.
    {"DeadZoneTakenTwice",
     "<mouse_move_exponent>1</mouse_move_exponent><mouse_move_quick_turn_mult>0</mouse_move_quick_turn_mult>"
     "<mouse_move_motion_multiplier>1</mouse_move_motion_multiplier>",
     "", {{1, "P1L joy=0.0975,-0.09", 0.0, 0.0}, {1, "P1L joy=0.5,-1", 1.7839, -4.0}}},
    // The defaults: the quick turn starts at 0, so it is always on and grows
    // by 2 per second from 1 to 1.75 (even with the stick at rest); the
    // vertical motion is not multiplied.
    {"Defaults", "", "",
     {{1, "P1L joy=1,0", 24.0, 0.0},
      {37, "P1L joy=0,0", 0.0, 0.0},
      {1, "P1L joy=1,0", 33.12, 0.0},
      {40, "P1L joy=0,0", 0.0, 0.0},
      {1, "P1L joy=1,0", 42.0, 0.0},
      {1, "P1L joy=0,1", 0.0, 24.0},
      {1, "P1L joy=-1,-1", -42.0, -24.0}}},
    // From 0.9 on the horizontal speed grows by 2 per second up to 1.75
    // times, and falls back to 1 times at the same rate below it.
    {"QuickTurnStart",
     "<dead_zone>0</dead_zone><mouse_move_exponent>1</mouse_move_exponent>"
     "<mouse_move_motion_multiplier>1</mouse_move_motion_multiplier>"
     "<mouse_move_quick_turn_start>0.9</mouse_move_quick_turn_start>",
     "",
     {{1, "P1L joy=1,0", 4.0, 0.0},
      {50, "P1L joy=1,0", 6.0, 0.0},
      {30, "P1L joy=-0.95,0", -6.65, 0.0},
      {1, "P1L joy=0.5,0.5", 3.48, 2.0},
      {80, "P1L joy=0.5,0", 2.0, 0.0}}},
    {"QuickTurnAcceleration",
     "<dead_zone>0</dead_zone><mouse_move_exponent>1</mouse_move_exponent>"
     "<mouse_move_motion_multiplier>1</mouse_move_motion_multiplier>"
     "<mouse_move_quick_turn_start>0.5</mouse_move_quick_turn_start>"
     "<mouse_move_quick_turn_mult>3</mouse_move_quick_turn_mult>"
     "<mouse_move_quick_turn_accel>10</mouse_move_quick_turn_accel>",
     "", {{1, "P1L joy=1,0", 4.0, 0.0}, {1, "P1L joy=1,0", 4.2, 0.0}, {40, "P1L joy=1,1", 12.0, 4.0}}},
    {"Sensitivities",
     LINEAR "<mouse_move_motion_multiplier>1</mouse_move_motion_multiplier>"
            "<mouse_move_horiz_sensitivity>0.5</mouse_move_horiz_sensitivity>"
            "<mouse_move_vert_sensitivity>3</mouse_move_vert_sensitivity>",
     "", {{1, "P1L joy=0.5,0.5", 1.0, 6.0}}},
    // The engine's dual-analog scale, or its mouselook scale while that is
    // unset, and its pitch inversion.
    {"DualAnalogScale", LINEAR "<mouse_move_motion_multiplier>1</mouse_move_motion_multiplier>",
     "call setDualAnalogJoystickSensitivityMultiplier 2\n", {{1, "P1L joy=0.5,0.5", 4.0, 4.0}}},
    {"MouselookScaleWhileUnset", LINEAR "<mouse_move_motion_multiplier>1</mouse_move_motion_multiplier>",
     "call setMouselookSensitivityMultiplier 3\n", {{1, "P1L joy=0.5,0.5", 6.0, 6.0}}},
    {"DualAnalogScaleWins", LINEAR "<mouse_move_motion_multiplier>1</mouse_move_motion_multiplier>",
     "call setMouselookSensitivityMultiplier 3\ncall setDualAnalogJoystickSensitivityMultiplier 0.5\n",
     {{1, "P1L joy=0.5,0.5", 1.0, 1.0}}},
    {"InvertedPitch", LINEAR "<mouse_move_motion_multiplier>1</mouse_move_motion_multiplier>",
     "call setInvertDualAnalogPitch true\n", {{1, "P1L joy=0.5,0.5", 2.0, -2.0}}},
    {"OnlyItsController", LINEAR "<mouse_move_motion_multiplier>1</mouse_move_motion_multiplier>"
                                 "<controller>P1R</controller>",
     "", {{1, "P1L joy=1,1", 0.0, 0.0}, {1, "P1R joy=0.5,-0.5", 2.0, -2.0}}},
    // Settings that cannot be meant: a dead zone of 1 or more lets nothing
    // through, one below 0 counts as 0, and a stick at rest never moves the
    // pointer whatever the exponent.
    {"DeadZoneAboveOne", "<dead_zone>1.5</dead_zone><mouse_move_quick_turn_mult>0</mouse_move_quick_turn_mult>", "",
     {{1, "P1L joy=0,0", 0.0, 0.0}, {1, "P1L joy=1,-1", 0.0, 0.0}}},
    {"NegativeDeadZone",
     "<dead_zone>-0.5</dead_zone><mouse_move_exponent>1</mouse_move_exponent>"
     "<mouse_move_quick_turn_mult>0</mouse_move_quick_turn_mult>"
     "<mouse_move_motion_multiplier>1</mouse_move_motion_multiplier>",
     "", {{1, "P1L joy=0,0", 0.0, 0.0}, {1, "P1L joy=0.5,0", 2.0, 0.0}}},
    {"ExponentNotANumber",
     "<dead_zone>0</dead_zone><mouse_move_exponent>fast</mouse_move_exponent>"
     "<mouse_move_quick_turn_mult>0</mouse_move_quick_turn_mult>"
     "<mouse_move_motion_multiplier>1</mouse_move_motion_multiplier>",
     "", {{1, "P1L joy=0,0", 0.0, 0.0}, {1, "P1L joy=0.25,0", 4.0, 0.0}}},
    {"NegativeExponent",
     "<dead_zone>0</dead_zone><mouse_move_exponent>-1</mouse_move_exponent>"
     "<mouse_move_quick_turn_mult>0</mouse_move_quick_turn_mult>"
     "<mouse_move_motion_multiplier>1</mouse_move_motion_multiplier>",
     "", {{1, "P1L joy=0,0", 0.0, 0.0}, {1, "P1L joy=0.5,0", 8.0, 0.0}, {1, "P1L joy=0,0", 0.0, 0.0}}},
    // A number that is not finite counts as 0: here no quick turn growth, no
    // horizontal sensitivity, no motion at all.
    {"QuickTurnAccelNotANumber",
     "<dead_zone>0</dead_zone><mouse_move_exponent>1</mouse_move_exponent>"
     "<mouse_move_motion_multiplier>1</mouse_move_motion_multiplier>"
     "<mouse_move_quick_turn_mult>3</mouse_move_quick_turn_mult>"
     "<mouse_move_quick_turn_accel>nan</mouse_move_quick_turn_accel>",
     "", {{1, "P1L joy=1,0", 4.0, 0.0}, {20, "P1L joy=0.5,-0.5", 2.0, -2.0}}},
    {"HorizSensitivityNotANumber",
     LINEAR "<mouse_move_motion_multiplier>1</mouse_move_motion_multiplier>"
            "<mouse_move_horiz_sensitivity>nan</mouse_move_horiz_sensitivity>",
     "", {{1, "P1L joy=0.5,0.5", 0.0, 2.0}}},
    {"MultiplierInfinite", LINEAR "<mouse_move_motion_multiplier>1e999</mouse_move_motion_multiplier>", "",
     {{2, "P1L joy=0.5,0.5", 0.0, 0.0}}},
};

#undef LINEAR

class MouseMove : public ::testing::TestWithParam<MoveCase> {};

TEST_P(MouseMove, TurnsTheStickIntoPointerMotion)
{
    const MoveCase& c = GetParam();
    Scene scene("<joystick_config><controller>P1L</controller><mode>mouse_move</mode>" + std::string(c.config) +
                "</joystick_config>");
    // Engine settings such as the sensitivity scales and the pitch inversion are applied before
    // the first frame.
    scene.play(c.before);
    JoystickConfig* config = nullptr;
    // The configuration is looked up under P1L, then P1R, because OnlyItsController moves it to
    // P1R with a later controller element; the first one found is kept.
    for (auto controller : {tavrinUtils::P1L, tavrinUtils::P1R})
        config = config != nullptr ? config : scene.game().getJoystickConfig(controller);
    ASSERT_NE(config, nullptr);
    // The segments run back to back, 5 ms apart from 0 ms, which fixes the times in the quick-turn
    // cases. In QuickTurnStart the second segment ends at 250 ms with factor 1.5, so 4 × 1.5 = 6.
    // At 400 ms the factor is capped at 1.75, so 4 × 0.95 × 1.75 = 6.65. At 405 ms the stick is
    // under 0.9 and the factor falls to 1.74, so 4 × 0.5 × 1.74 = 3.48. In QuickTurnAcceleration
    // the frame at 5 ms has 1 + 10 × 0.005 = 1.05, so the motion is 4.2.
    for (const Segment& segment : c.segments) {
        // One move per frame.
        std::vector<Move> moves = relativeMoves(scene.frames(segment.frames - 1, segment.fields));
        // A mouse_move configuration prints one relative move per frame even when the motion is
        // zero, so the count matches the frames played.
        ASSERT_EQ(moves.size(), static_cast<std::size_t>(segment.frames - 1)) << segment.fields;
        // The fraction carried into the last frame, exactly as kept.
        const double carryX = config->remainder_x;
        const double carryY = config->remainder_y;
        moves = relativeMoves(scene.frames(1, segment.fields));
        ASSERT_EQ(moves.size(), 1u) << segment.fields;
        // Subtracting the carried fraction leaves the measured frame's own motion; the tolerance
        // 2e-3 covers float arithmetic and expected values such as 1.7839 given to four places.
        EXPECT_NEAR(moves.back().x - carryX, segment.x, 2e-3) << segment.frames << " x " << segment.fields;
        EXPECT_NEAR(moves.back().y - carryY, segment.y, 2e-3) << segment.frames << " x " << segment.fields;
    }
}

INSTANTIATE_TEST_SUITE_P(Input, MouseMove, ::testing::ValuesIn(kMoveCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The fraction of each frame is sent along with the next one: a motion of 0.4
// per frame sends 0.4, 0.8, 1.2, then 0.6, with the sign of the motion.
TEST(MouseMoveFractions, AreCarriedToTheNextFrame)
{
    const std::pair<const char*, std::vector<double>> cases[] = {
        {"P1L joy=0.1,-0.2", {0.4, 0.8, 1.2, 0.6}},
        {"P1L joy=-0.1,-0.2", {-0.4, -0.8, -1.2, -0.6}},
    };
    for (const auto& [fields, sent] : cases) {
        Scene scene(
            "<joystick_config><mode>mouse_move</mode><dead_zone>0</dead_zone>"
            "<mouse_move_exponent>1</mouse_move_exponent><mouse_move_quick_turn_mult>0</mouse_move_quick_turn_mult>"
            "<mouse_move_motion_multiplier>1</mouse_move_motion_multiplier></joystick_config>");
        // A fresh scene plays the four frames at 0, 5, 10 and 15 ms, each with a motion of exactly
        // 4 × stick: 0.4 or -0.4 horizontally and -0.8 vertically.
        const std::vector<Move> moves = relativeMoves(scene.frames(4, fields));
        ASSERT_EQ(moves.size(), sent.size());
        // The vertical motion -0.8 sends -0.8, then -1.6, whose whole -1 leaves -0.6, then -1.4,
        // leaving -0.4, then -1.2; both cases share these values because only x changes sign.
        const double expectedY[] = {-0.8, -1.6, -1.4, -1.2};
        for (std::size_t i = 0; i < moves.size(); ++i) {
            EXPECT_NEAR(moves[i].x, sent[i], 1e-4) << fields << " frame " << i;
            EXPECT_NEAR(moves[i].y, expectedY[i], 1e-4) << fields << " frame " << i;
        }
    }
}

// Only mode mouse_move moves the pointer.
TEST(MouseMoveModes, OtherModesSendNoMotion)
{
    for (const char* mode : {"4_way", "blend", "8_way"}) {
        // Without a controller element the configuration is on P1L, where the frames push the
        // stick.
        Scene scene(std::string("<joystick_config><mode>") + mode + "</mode></joystick_config>");
        // A fresh scene plays these frames at 0, 5 and 10 ms, and none of them may print a rel
        // line.
        EXPECT_TRUE(relativeMoves(scene.frames(3, "P1L joy=1,1")).empty()) << mode;
    }
}

}  // namespace
}  // namespace inputtest
