// The button, trigger, joystick and key conditions seen from outside: a game
// whose bindings hold keys while their conditions are true, played through
// frame scripts.
#include <gtest/gtest.h>

#include <memory>

#include "InputScene.h"
#include "engine/bindings/Condition.h"
#include "engine/bindings/ConditionFactory.h"
#include "engine/bindings/JoystickConfig.h"
#include "engine/core/GameParseErrorStatus.h"
#include "xml/tavrinXML.h"

namespace inputtest {
namespace {

// Buttons: the condition's controller and button against the buttons pressed.

struct ButtonCase {
    const char* name;
    const char* condition;
    const char* pressed;  // the frame fields while pressed, "P1L buttons=0x20"
    bool fires;
};

void PrintTo(const ButtonCase& c, std::ostream* os) { *os << c.name; }

const ButtonCase kButtonCases[] = {
    {"ShortForm", "<button>1</button>", "P1L buttons=0x20", true},
    {"AmongOtherButtons", "<button>1</button>", "P1L buttons=0x1ff", true},
    {"OtherButton", "<button>1</button>", "P1L buttons=0x40", false},
    {"OtherHand", "<button>1</button>", "P1R buttons=0x20", false},
    {"RightHand", "<button><which>2</which><controller>P1R</controller></button>", "P1R buttons=0x40", true},
    {"PlayerTwo", "<button><which>bumper</which><controller>P2L</controller></button>", "P2L buttons=0x80", true},
    {"StickClick", "<button>joystick</button>", "P1L buttons=0x100", true},
    {"Start", "<button>start</button>", "P1L buttons=0x01", true},
    // An unknown button word watches no button at all.
    {"UnknownWord", "<button>trigger</button>", "P1L buttons=0x1ff trigger=1", false},
};

class ButtonConditionPlay : public ::testing::TestWithParam<ButtonCase> {};

TEST_P(ButtonConditionPlay, HoldsItsBindingWhileItsButtonIsDown)
{
    const ButtonCase& c = GetParam();
    Scene scene(keyBinding(c.condition, "x"));
    scene.frames(2);
    std::vector<std::string> lines = scene.play(std::string("frame 10 ") + c.pressed + "\nframe 15\n");
    const std::vector<std::string> released =
        scene.play("frame 20 P1L buttons=0 P1R buttons=0 P2L buttons=0 trigger=0\nframe 25\n");
    lines.insert(lines.end(), released.begin(), released.end());
    if (c.fires)
        EXPECT_EQ(keyLines(lines), (std::vector<std::string>{"10 key x 1 0", "20 key x 0 1"}));
    else
        EXPECT_TRUE(keyLines(lines).empty()) << keyLines(lines).front();
}

INSTANTIATE_TEST_SUITE_P(Input, ButtonConditionPlay, ::testing::ValuesIn(kButtonCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Triggers: one trigger value per frame from 0 ms on, 5 ms apart.

struct TriggerCase {
    const char* name;
    const char* condition;
    const char* slot;
    std::vector<float> values;
    std::vector<std::string> keys;
};

void PrintTo(const TriggerCase& c, std::ostream* os) { *os << c.name; }

const TriggerCase kTriggerCases[] = {
    // The threshold itself is not above the threshold.
    {"PressAboveThreshold", "<trigger>press</trigger>", "P1L", {0, 0.1f, 0.11f, 1, 0.1f, 0},
     {"10 key x 1 0", "20 key x 0 1"}},
    {"EmptyTextPresses", "<trigger></trigger>", "P1L", {0, 0.5f, 0.05f}, {"5 key x 1 0", "10 key x 0 1"}},
    {"OwnThreshold", "<trigger><action>pressed</action><threshold>0.5</threshold></trigger>", "P1L",
     {0, 0.4f, 0.5f, 0.6f, 0.55f, 0.5f}, {"15 key x 1 0", "25 key x 0 1"}},
    // A one-frame pulse when the trigger falls to the threshold or below.
    {"Release", "<trigger>release</trigger>", "P1L", {0, 0.5f, 0.8f, 0.1f, 0}, {"15 key x 1 0", "20 key x 0 1"}},
    {"Released", "<trigger><action>released</action><threshold>0.3</threshold></trigger>", "P1L",
     {0, 0.2f, 0.4f, 0.3f, 0}, {"15 key x 1 0", "20 key x 0 1"}},
    {"OnRise", "<trigger><filter>on_rise</filter></trigger>", "P1L", {0, 0.5f, 0.9f, 0}, {"5 key x 1 0", "10 key x 0 1"}},
    {"Hold", "<trigger><hold_duration>12</hold_duration></trigger>", "P1L", {0, 0.5f, 0.5f, 0.5f, 0.5f, 0, 0},
     {"20 key x 1 0", "30 key x 0 1"}},
    {"OtherHand", "<trigger><controller>P1R</controller></trigger>", "P1L", {0, 1, 0}, {}},
    {"RightHand", "<trigger><controller>P1R</controller></trigger>", "P1R", {0, 1, 0}, {"5 key x 1 0", "10 key x 0 1"}},
};

class TriggerConditionPlay : public ::testing::TestWithParam<TriggerCase> {};

TEST_P(TriggerConditionPlay, ComparesTheTriggerWithItsThreshold)
{
    const TriggerCase& c = GetParam();
    Scene scene(keyBinding(c.condition, "x"));
    std::vector<std::string> lines;
    for (float value : c.values) {
        const std::vector<std::string> more = scene.frames(1, std::string(c.slot) + " trigger=" + std::to_string(value));
        lines.insert(lines.end(), more.begin(), more.end());
    }
    EXPECT_EQ(keyLines(lines), c.keys);
}

INSTANTIATE_TEST_SUITE_P(Input, TriggerConditionPlay, ::testing::ValuesIn(kTriggerCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A trigger already pulled at the first test is a rising edge (the binding
// only records its first result, so this asks the condition itself).
TEST(TriggerConditionFirstTest, CountsATriggerAlreadyPulledAsRising)
{
    struct Case {
        const char* filter;
        std::vector<bool> results;
    };
    const Case cases[] = {
        {"on_rise", {true, false, false}},
        {"normal", {true, true, false}},
        {"on_fall", {false, false, true}},
    };
    for (const Case& c : cases) {
        tavrinXML::Node element("trigger");
        element.addChild("filter", c.filter);
        GameParseErrorStatus status;
        std::unique_ptr<Condition> condition(createCondition(&element, status));
        ASSERT_NE(condition, nullptr);
        _tavrinAllControllerData frame{};
        std::vector<bool> results;
        for (float value : {0.5f, 0.5f, 0.0f}) {
            frame.controllers[0].trigger = value;
            results.push_back(condition->test(nullptr, &frame, nullptr));
        }
        EXPECT_EQ(results, c.results) << c.filter;
    }
}

// Joystick directions: one binding per direction, each holding its own key
// (l r u d for left right up down, q e z c for the diagonals up_left
// up_right down_left down_right, x for any). After each push the keys held
// are compared, then the stick goes back to rest.

std::string directionBindings(const std::string& conditionExtra, const std::string& controller = "P1L")
{
    const std::pair<const char*, const char*> directions[] = {
        {"left", "l"},     {"right", "r"},   {"up", "u"},         {"down", "d"},          {"up_left", "q"},
        {"up_right", "e"}, {"down_left", "z"}, {"down_right", "c"}, {"any", "x"},
    };
    std::string body;
    for (const auto& [direction, key] : directions) {
        body += keyBinding(std::string("<joystick><direction>") + direction + "</direction><controller>" + controller +
                               "</controller>" + conditionExtra + "</joystick>",
                           key);
    }
    return body;
}

struct Push {
    float x;
    float y;
    const char* held;
};

struct StickCase {
    const char* name;
    const char* config;          // children of the joystick_config element
    const char* conditionExtra;  // further children of every joystick element
    std::vector<Push> pushes;
};

void PrintTo(const StickCase& c, std::ostream* os) { *os << c.name; }

const StickCase kStickCases[] = {
    // Quarters of 90 degrees; no diagonal direction.
    {"FourWay", "<controller>P1L</controller><mode>4_way</mode>", "",
     {{0, 1, "u x"},
      {0.8f, 0.6f, "r x"},
      {0.6f, 0.8f, "u x"},
      {-1, 0, "l x"},
      {0, -1, "d x"},
      {-0.7f, 0.72f, "u x"},
      {0.6f, -0.8f, "d x"}}},
    // Eighths of 45 degrees, diagonals included.
    {"EightWay", "<controller>P1L</controller><mode>8_way</mode>", "",
     {{0, 1, "u x"},
      {0.342f, 0.94f, "u x"},      // 20 degrees right of up
      {0.4226f, 0.9063f, "e x"},   // 25 degrees right of up
      {0.7f, 0.7f, "e x"},
      {-0.7f, 0.7f, "q x"},
      {-0.7f, -0.7f, "x z"},
      {0.7f, -0.7f, "c x"},
      {1, 0.1f, "r x"}}},
    // Half-angles of 67.5 degrees: a diagonal push holds two directions; the
    // diagonal directions themselves never hold.
    {"Blend", "<controller>P1L</controller><mode>blend</mode>", "",
     {{0.7f, 0.7f, "r u x"},
      {0.6f, 0.8f, "r u x"},
      {0.2f, 1, "u x"},
      {-0.7f, -0.7f, "d l x"},
      {-1, 0.3f, "l x"}}},
    // The default mode is blend.
    {"DefaultMode", "<controller>P1L</controller>", "", {{0.7f, 0.7f, "r u x"}}},
    // The configuration's dead zone 0.05: any compares each axis, the
    // directions the deflection's length.
    {"ConfigurationDeadZone", "<controller>P1L</controller><mode>blend</mode>", "",
     {{0.04f, 0, ""}, {0.06f, 0, "r x"}, {0.04f, 0.04f, "r u"}, {0, -0.06f, "d x"}}},
    {"OwnConfigurationDeadZone", "<controller>P1L</controller><mode>4_way</mode><dead_zone>0.3</dead_zone>", "",
     {{0.25f, 0, ""}, {0.35f, 0, "r x"}}},
    {"ConditionDeadZone", "<controller>P1L</controller><mode>4_way</mode>", "<dead_zone>0.5</dead_zone>",
     {{0.4f, 0, ""}, {0, -0.6f, "d x"}}},
    // In mouse_move the conditions stay false unless the configuration
    // allows them; then they use the blend sectors.
    {"MouseMove", "<controller>P1L</controller><mode>mouse_move</mode>", "", {{0.7f, 0.7f, ""}, {1, 0, ""}}},
    {"MouseMoveAllowed",
     "<controller>P1L</controller><mode>mouse_move</mode>"
     "<allow_mouse_move_test_conditions>true</allow_mouse_move_test_conditions>",
     "", {{0.7f, 0.7f, "r u x"}, {-0.7f, 0.7f, "l u x"}}},
    // Without a configuration for their controller the conditions are false.
    {"NoConfiguration", "<controller>P1R</controller><mode>8_way</mode>", "", {{1, 0, ""}, {0.7f, 0.7f, ""}}},
};

class JoystickConditionPlay : public ::testing::TestWithParam<StickCase> {};

TEST_P(JoystickConditionPlay, HoldsTheDirectionsTheStickPointsTo)
{
    const StickCase& c = GetParam();
    Scene scene("<joystick_config>" + std::string(c.config) + "</joystick_config>" +
                directionBindings(c.conditionExtra));
    ASSERT_TRUE(scene.errors().empty()) << scene.errors().front();
    scene.frames(2);
    const std::string atRest = scene.heldKeys();
    for (const Push& push : c.pushes) {
        scene.frames(1, "P1L joy=" + std::to_string(push.x) + "," + std::to_string(push.y));
        EXPECT_EQ(scene.heldKeys(), push.held) << "stick at " << push.x << ", " << push.y;
        scene.frames(1, "P1L joy=0,0");
        EXPECT_EQ(scene.heldKeys(), atRest) << "back at rest after " << push.x << ", " << push.y;
    }
}

INSTANTIATE_TEST_SUITE_P(Input, JoystickConditionPlay, ::testing::ValuesIn(kStickCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The filters shape a joystick condition's edges as they shape a button's.
TEST(JoystickConditionFilter, ShapesTheEdgesOfAPush)
{
    struct Case {
        const char* filter;
        std::vector<std::string> keys;
    };
    // Pushed right from 10 ms to 35 ms; hold waits 12 ms and still holds on
    // the frame of the release.
    const Case cases[] = {
        {"normal", {"10 key x 1 0", "35 key x 0 1"}},
        {"on_rise", {"10 key x 1 0", "15 key x 0 1"}},
        {"on_fall", {"35 key x 1 0", "40 key x 0 1"}},
        {"hold", {"25 key x 1 0", "40 key x 0 1"}},
    };
    for (const Case& c : cases) {
        Scene scene("<joystick_config><controller>P1L</controller><mode>4_way</mode></joystick_config>" +
                    keyBinding(std::string("<joystick><direction>right</direction><hold_duration>12</hold_duration>"
                                           "<filter>") +
                                   c.filter + "</filter></joystick>",
                               "x"));
        const std::vector<std::string> lines = scene.play(
            "frame 0\nframe 5\nframe 10 P1L joy=1,0\nframe 15\nframe 20\nframe 25\nframe 30\n"
            "frame 35 P1L joy=0,0\nframe 40\n");
        EXPECT_EQ(keyLines(lines), c.keys) << c.filter;
    }
}

// A condition keeps the dead zone that it took from the configuration on its
// first test, also when the configuration's dead zone changes later.
TEST(JoystickConditionDeadZone, KeepsTheDeadZoneItTookFirst)
{
    Scene scene("<joystick_config><controller>P1L</controller><mode>4_way</mode></joystick_config>" +
                keyBinding("<joystick>right</joystick>", "r"));
    scene.frames(2);
    scene.game().getJoystickConfig(tavrinUtils::P1L)->dead_zone = 0.5f;
    scene.frames(1, "P1L joy=0.3,0");
    EXPECT_EQ(scene.heldKeys(), "r");
}

// The game's joystick configurations follow the left-handed swap, and so do
// the conditions.
TEST(JoystickConditionHandedness, FollowsTheSwappedHand)
{
    Scene scene("<joystick_config><controller>P1L</controller><mode>4_way</mode></joystick_config>" +
                directionBindings(""));
    scene.play("call setLeftHanded true\n");
    scene.frames(2);
    scene.frames(1, "P1L joy=1,0");
    EXPECT_EQ(scene.heldKeys(), "");
    scene.frames(1, "P1L joy=0,0 P1R joy=1,0");
    EXPECT_EQ(scene.heldKeys(), "r x");
}

// Keys: the platform key state through the key-name table.

struct KeyCase {
    const char* name;
    const char* condition;
    const char* script;  // frame and key lines
    std::vector<std::string> keys;
};

void PrintTo(const KeyCase& c, std::ostream* os) { *os << c.name; }

const char* const kSpaceTap =
    "frame 0\nframe 5\nkey space down\nframe 10\nframe 15\nkey space up\nframe 20\nframe 25\n";

const KeyCase kKeyCases[] = {
    {"HeldWhileDown", "<key_press>space</key_press>", kSpaceTap, {"10 key x 1 0", "20 key x 0 1"}},
    {"WhichIsTheKey", "<key_press><which>space</which></key_press>", kSpaceTap, {"10 key x 1 0", "20 key x 0 1"}},
    {"OtherKey", "<key_press>enter</key_press>", kSpaceTap, {}},
    // A name that the key table lacks is never down.
    {"UnknownName", "<key_press>spacebar</key_press>", kSpaceTap, {}},
    {"CaseMatters", "<key_press>Space</key_press>", kSpaceTap, {}},
    {"OnRise", "<key_press><which>space</which><filter>on_rise</filter></key_press>", kSpaceTap,
     {"10 key x 1 0", "15 key x 0 1"}},
    {"OnFall", "<key_press><which>space</which><filter>on_fall</filter></key_press>", kSpaceTap,
     {"20 key x 1 0", "25 key x 0 1"}},
    {"Inverted", "<key_press><which>space</which><inverted>true</inverted></key_press>", kSpaceTap,
     {"10 key x 0 1", "20 key x 1 0"}},
    {"Keypad", "<key_press>num_8</key_press>",
     "frame 0\nframe 5\nkey 8 down\nframe 10\nkey num_8 down\nframe 15\nkey num_8 up\nframe 20\n",
     {"15 key x 1 0", "20 key x 0 1"}},
    {"LeftShift", "<key_press>left_shift</key_press>",
     "frame 0\nframe 5\nkey right_shift down\nframe 10\nkey left_shift down\nframe 15\nkey left_shift up\nframe 20\n",
     {"15 key x 1 0", "20 key x 0 1"}},
};

class KeyConditionPlay : public ::testing::TestWithParam<KeyCase> {};

TEST_P(KeyConditionPlay, FollowsTheKeyboard)
{
    const KeyCase& c = GetParam();
    Scene scene(keyBinding(c.condition, "x"));
    EXPECT_EQ(keyLines(scene.play(c.script)), c.keys);
}

INSTANTIATE_TEST_SUITE_P(Input, KeyConditionPlay, ::testing::ValuesIn(kKeyCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace inputtest
