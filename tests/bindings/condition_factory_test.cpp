// The condition factory: every keyword builds its class from its short form,
// every class reader reports an unknown child with its own error text and
// takes the shared keys, the shared keys act in document order, the class
// conversions report their texts, and the left-handed swap and the
// description texts of the conditions.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/bindings/Condition.h"
#include "engine/bindings/ConditionFactory.h"
#include "engine/bindings/GestureConditions.h"
#include "engine/bindings/InputConditions.h"
#include "engine/bindings/StateAndDistanceConditions.h"
#include "engine/core/GameParseErrorStatus.h"
#include "xml/tavrinXML.h"

namespace bindingtest {
namespace {

using tavrinXML::Node;

struct ConditionKeywordCase {
    const char* keyword;
    const char* text;  // the short form (no children)
    std::function<void(Condition&)> check;
    const char* unknownChildError;
};

// gtest finds this overload through the argument's namespace and prints only the keyword when a
// case fails, rather than the raw bytes of the struct.
void PrintTo(const ConditionKeywordCase& c, std::ostream* os) { *os << c.keyword; }

// Passes nullptr as the argument, as every call to getConditionData in this file does, and returns
// the direction text of the resulting data record.
std::string directionOf(Condition& c)
{
    return c.getConditionData(nullptr).direction;
}

// The check on each row shows which class the factory chose from the bare text and what that text
// set. For example, 'back' is stored as the velocity direction 'backward', and the binding_check
// short form leaves the name empty. The 'x' for mouse_enabled leaves the direction text 'NULL'.
// key_press reports its unknown children with the button_press prefix.
const ConditionKeywordCase kConditionKeywords[] = {
    {"button", "1", [](Condition& c) { EXPECT_EQ(c.getButtonMask(), 0x20); },
     "ERROR: unknown button_press condition argument "},
    {"trigger", "release", [](Condition& c) { EXPECT_EQ(c.getFilter(), Condition::FILTER_ON_FALL); },
     "ERROR: unknown trigger condition argument "},
    {"joystick", "up_left", [](Condition& c) { EXPECT_EQ(directionOf(c), "up_left"); },
     "ERROR: unknown joystick condition argument "},
    {"point_gesture", "left", [](Condition& c) { EXPECT_EQ(directionOf(c), "left"); },
     "ERROR: unknown point_gesture condition argument "},
    {"tilt_gesture", "cw", [](Condition& c) { EXPECT_EQ(directionOf(c), "cw"); },
     "ERROR: unknown tilt_gesture condition argument "},
    {"velocity_gesture", "back", [](Condition& c) { EXPECT_EQ(directionOf(c), "backward"); },
     "ERROR: unknown velocity_gesture condition argument "},
    {"binding_check", "jump", [](Condition& c) { EXPECT_EQ(static_cast<BindingCheckCondition&>(c).name, ""); },
     "ERROR: unknown binding_check condition argument "},
    {"mouse_enabled", "x", [](Condition& c) { EXPECT_EQ(directionOf(c), "NULL"); },
     "ERROR: unknown mouse_enabled condition argument "},
    {"key_press", "space", [](Condition& c) { EXPECT_EQ(static_cast<KeyCondition&>(c).key, "space"); },
     "ERROR: unknown button_press condition argument "},
    {"distance_to_base", "300", [](Condition& c) { EXPECT_EQ(static_cast<DistanceToBaseCondition&>(c).distance, 300); },
     "ERROR: unknown distance_to_base condition argument "},
    {"distance_between_controllers", "300",
     [](Condition& c) { EXPECT_EQ(static_cast<DistanceCondition&>(c).distance, 300); },
     "ERROR: unknown disteance_between_controllers condition argument "},
};

// Has no members of its own: the table row from GetParam is the whole state of each test.
class ConditionKeyword : public ::testing::TestWithParam<ConditionKeywordCase> {};

TEST_P(ConditionKeyword, BuildsItsClassFromTheShortForm)
{
    const ConditionKeywordCase& c = GetParam();
    // A node built with a name and a text, and given no children, is the short form the factory
    // reads.
    Node element(c.keyword, c.text);
    GameParseErrorStatus status;
    // The test owns the returned condition, so it is deleted even when an ASSERT below returns
    // early.
    std::unique_ptr<Condition> condition(createCondition(&element, status));
    // Stops the test before the check would dereference a null condition from an unknown keyword.
    ASSERT_NE(condition, nullptr);
    c.check(*condition);
    // A valid short form must leave the status free of errors.
    EXPECT_FALSE(status.has_error);
    // Only the button condition takes part in exclusive holds.
    EXPECT_EQ(condition->isButtonCondition(), std::string(c.keyword) == "button");
}

TEST_P(ConditionKeyword, ReportsAnUnknownChildAndTakesTheSharedKeys)
{
    const ConditionKeywordCase& c = GetParam();
    // Has no text this time, so only the children feed the class reader.
    Node element(c.keyword);
    element.addChild("volume", "3");
    // This shared key comes after the unknown child, so the inverted check below shows that an
    // unknown child does not end the reading.
    element.addChild("inverted", "true");
    GameParseErrorStatus status;
    std::unique_ptr<Condition> condition(createCondition(&element, status));
    ASSERT_NE(condition, nullptr);
    // The test expects exactly one error: the class's prefix, then the quoted child name and a
    // newline. The shared key adds no error.
    EXPECT_EQ(status.errors, std::vector<std::string>{std::string(c.unknownChildError) + "\"volume\"\n"});
    EXPECT_TRUE(status.has_error);
    EXPECT_TRUE(condition->getInverted());
}

// Runs both tests once per row, named by the keyword; gtest names may hold only letters, digits
// and underscores, and must be unique.
INSTANTIATE_TEST_SUITE_P(Bindings, ConditionKeyword, ::testing::ValuesIn(kConditionKeywords),
                         [](const ::testing::TestParamInfo<ConditionKeywordCase>& info) {
                             return std::string(info.param.keyword);
                         });

TEST(ConditionFactory, NamesThatAreNoKeywordGiveNothing)
{
    // Covers a name that matches no keyword, a keyword spelt with a capital, and a shared key name
    // used as if it were a type; each is rejected.
    for (const char* name : {"dance", "Button", "description"}) {
        // The loop has one body for all three names, so the trace shows which name failed.
        SCOPED_TRACE(name);
        // The text '1' is a valid button short form, so only the element name decides the outcome.
        Node element(name, "1");
        GameParseErrorStatus status;
        EXPECT_EQ(createCondition(&element, status), nullptr);
        // The status is new in each pass, so its list holds only this name's error.
        EXPECT_EQ(status.errors,
                  std::vector<std::string>{"ERROR: unknown condition type \"" + std::string(name) + "\"\n"});
    }
}

// Each row gives a gtest name, the element keyword, a function that adds children in order, a
// check on the built condition, and the exact error and warning lists in their order.
struct Reading {
    const char* name;
    const char* keyword;
    // Called on the element before the factory runs. The order of the children matters, because
    // later shared keys override earlier ones.
    std::function<void(Node&)> children;
    std::function<void(Condition&)> check;
    // An empty list means the reading must also leave has_error false.
    std::vector<std::string> errors;
    std::vector<std::string> warnings;
};

void PrintTo(const Reading& r, std::ostream* os) { *os << r.name; }

// Captures the pairs by value, so the returned function outlives the braced list it was built
// from. Each call appends the children in list order and keeps duplicate names, which lets a row
// set the same key twice.
std::function<void(Node&)> keys(std::vector<std::pair<const char*, const char*>> children)
{
    return [children](Node& e) {
        for (const auto& child : children)
            e.addChild(child.first, child.second);
    };
}

// Shared keys match exact text: 'hidden' and 'inverted' need 'true', and 'p1r' gives
// CONTROLLER_INVALID with no error. Toggle only warns. For unknown words: an unknown filter leaves
// the previous one; an unknown which sets mask 0 even after a valid one; an unknown joystick
// direction leaves DIR_LEFT; unknown gesture directions read 'up'; an unknown axis gives
// AXIS_MAGNITUDE. Each of these reports an error naming the rejecting function.
const Reading kReadings[] = {
    // Shared keys.
    {"EmptyDescriptionHides", "button", keys({{"description", ""}}),
     [](Condition& c) {
         EXPECT_TRUE(c.getHidden());
         // An empty description hides the condition, and the description text then reads 'NULL'.
         EXPECT_EQ(c.getDescription(), "NULL");
     },
     {}, {}},
    {"Description", "button", keys({{"description", "Fire"}}),
     [](Condition& c) {
         // A non-empty description sets the text and leaves the condition shown.
         EXPECT_FALSE(c.getHidden());
         EXPECT_EQ(c.getDescription(), "Fire");
     },
     {}, {}},
    {"HiddenNeedsExactTrue", "button", keys({{"hidden", "yes"}}), [](Condition& c) { EXPECT_FALSE(c.getHidden()); },
     {}, {}},
    {"Hidden", "button", keys({{"hidden", "true"}}), [](Condition& c) { EXPECT_TRUE(c.getHidden()); }, {}, {}},
    {"Controller", "button", keys({{"controller", "P2R"}}),
     [](Condition& c) { EXPECT_EQ(c.getController(), tavrinUtils::P2R); }, {}, {}},
    {"UnknownController", "button", keys({{"controller", "p1r"}}),
     [](Condition& c) { EXPECT_EQ(c.getController(), tavrinUtils::CONTROLLER_INVALID); }, {}, {}},
    {"ToggleOnlyWarns", "button", keys({{"toggle", "true"}}), [](Condition&) {}, {},
     {"Condition toggle is deprecated. Use binding toggle instead."}},
    {"HoldDuration", "button", keys({{"hold_duration", "500"}}),
     [](Condition& c) {
         // A positive hold_duration alone switches the filter to hold. Its text form starts with a
         // space and ends in 'ms'.
         EXPECT_EQ(c.getFilter(), Condition::FILTER_HOLD);
         EXPECT_EQ(c.getHoldDuration(), 500.0f);
         EXPECT_EQ(c.getHoldDurationString(), " for 500ms");
     },
     {}, {}},
    {"HoldDurationZeroOrLessChangesNothing", "button", keys({{"hold_duration", "0"}, {"hold_duration", "-5"}}),
     [](Condition& c) {
         // Both the zero and the negative duration are ignored, so the filter stays normal and the
         // duration keeps the 250 a condition has when no valid hold_duration is given.
         EXPECT_EQ(c.getFilter(), Condition::FILTER_NORMAL);
         EXPECT_EQ(c.getHoldDuration(), 250.0f);
     },
     {}, {}},
    {"HoldDurationKeepsOnHold", "button", keys({{"filter", "on_hold"}, {"hold_duration", "700"}}),
     [](Condition& c) {
         // A hold_duration given after on_hold only sets the time and keeps the on_hold filter.
         EXPECT_EQ(c.getFilter(), Condition::FILTER_ON_HOLD);
         EXPECT_EQ(c.getHoldDuration(), 700.0f);
     },
     {}, {}},
    {"LaterFilterReplacesHold", "button", keys({{"hold_duration", "700"}, {"filter", "on_rise"}}),
     [](Condition& c) { EXPECT_EQ(c.getFilter(), Condition::FILTER_ON_RISE); }, {}, {}},
    {"DoubleTap", "button", keys({{"double_tap_time", "400"}, {"double_tap", "true"}}),
     [](Condition& c) {
         // 'true' sets both the flag and the double tap filter, and the double_tap_time read
         // before it still stands at 400.
         EXPECT_TRUE(c.getDoubleTap());
         EXPECT_EQ(c.getFilter(), Condition::FILTER_DOUBLE_TAP);
         EXPECT_EQ(c.getDoubleTapTime(), 400.0f);
     },
     {}, {}},
    {"DoubleTapOtherText", "button", keys({{"filter", "on_fall"}, {"double_tap", "True"}}),
     [](Condition& c) {
         // 'True' with a capital letter is not 'true', so the flag stays off and the earlier
         // on_fall filter stays.
         EXPECT_FALSE(c.getDoubleTap());
         EXPECT_EQ(c.getFilter(), Condition::FILTER_ON_FALL);
     },
     {}, {}},
    {"InvertedNeedsExactTrue", "button", keys({{"inverted", "True"}}),
     [](Condition& c) { EXPECT_FALSE(c.getInverted()); }, {}, {}},
    {"ExclusiveHold", "button", keys({{"exclusive_hold", "true"}}),
     [](Condition& c) { EXPECT_TRUE(c.getExclusive()); }, {}, {}},
    {"EveryFilterKeyword", "button",
     keys({{"filter", "normal"}, {"filter", "inverted"}, {"filter", "hold"}, {"filter", "double_tap"},
           {"filter", "on_rise"}, {"filter", "on_fall"}, {"filter", "on_hold"}, {"filter", "on_double_tap"}}),
     [](Condition& c) { EXPECT_EQ(c.getFilter(), Condition::FILTER_ON_DOUBLE_TAP); }, {}, {}},
    {"UnknownFilter", "button", keys({{"filter", "on_fall"}, {"filter", "Hold"}}),
     [](Condition& c) { EXPECT_EQ(c.getFilter(), Condition::FILTER_ON_FALL); },
     {"ERROR: unknown button condition action argument \"Hold\"\n"}, {}},
    {"ButtonWords", "button", keys({{"which", "bumper"}}), [](Condition& c) { EXPECT_EQ(c.getButtonMask(), 0x80); },
     {}, {}},
    {"UnknownButton", "button", keys({{"which", "1"}, {"which", "trigger"}}),
     [](Condition& c) { EXPECT_EQ(c.getButtonMask(), 0); },
     {"ComplexBinding::parseButtonPress: unknown button type \"trigger\"\n"}, {}},
    // Class keys and conversions.
    {"KeyWhichIsTheKeyName", "key_press", keys({{"which", "space"}}),
     [](Condition& c) {
         // For key_press, the which key holds the key name rather than a button, so the button
         // mask stays 0.
         EXPECT_EQ(static_cast<KeyCondition&>(c).key, "space");
         EXPECT_EQ(c.getButtonMask(), 0);
     },
     {}, {}},
    {"TriggerKeys", "trigger", keys({{"threshold", "0.3"}, {"action", "released"}}),
     [](Condition& c) {
         // 'released' chooses the on_fall filter, whose action text is 'Release'.
         EXPECT_FLOAT_EQ(static_cast<TriggerCondition&>(c).threshold, 0.3f);
         EXPECT_EQ(c.getFilter(), Condition::FILTER_ON_FALL);
         EXPECT_EQ(c.getConditionData(nullptr).action, "Release");
     },
     {}, {}},
    {"TriggerUnknownWord", "trigger", keys({{"action", "squeeze"}}),
     [](Condition& c) { EXPECT_EQ(c.getFilter(), Condition::FILTER_NORMAL); },
     {"ERROR: unknown trigger condition argument \"squeeze\"\n"}, {}},
    {"JoystickKeys", "joystick", keys({{"direction", "any"}, {"dead_zone", "0.05"}}),
     [](Condition& c) {
         // 'any' gives DIR_ANY, and that direction's text is empty.
         EXPECT_EQ(static_cast<JoystickCondition&>(c).direction, JoystickCondition::DIR_ANY);
         EXPECT_FLOAT_EQ(static_cast<JoystickCondition&>(c).deadZone, 0.05f);
         EXPECT_EQ(directionOf(c), "");
     },
     {}, {}},
    {"JoystickUnknownDirection", "joystick", keys({{"direction", "north"}}),
     [](Condition& c) { EXPECT_EQ(static_cast<JoystickCondition&>(c).direction, JoystickCondition::DIR_LEFT); },
     {"JoystickMoveCondition::dirFromString: invalid string \"north\"\n"}, {}},
    {"PointGestureButton", "point_gesture",
     [](Node& e) {
         e.addChild("controller", "P1L");
         // addChild returns the new child node, so the button element gets children of its own.
         Node* button = e.addChild("button");
         button->addChild("which", "1");
         button->addChild("controller", "P1R");
         // 'hue' is unknown to the button reader. It yields the button-argument error, and the
         // reading still goes on to dead_zone.
         button->addChild("hue", "");
         e.addChild("dead_zone", "150");
     },
     [](Condition& c) {
         auto& p = static_cast<PointGestureCondition&>(c);
         EXPECT_EQ(p.getController(), tavrinUtils::P1L);
         // The button's own controller is kept here because the condition's controller came before
         // the button.
         EXPECT_EQ(p.buttonController, tavrinUtils::P1R);
         // Button 1 gives the same mask here as the button short form '1'.
         EXPECT_EQ(p.getButtonMask(), 0x20);
         EXPECT_FLOAT_EQ(p.deadZone, 150.0f);
         // The action text joins the button part and the press text with ' AND '. The button part
         // here reads 'right_button_1' for button 1 on P1R.
         EXPECT_EQ(c.getConditionData(nullptr).action, "right_button_1 AND Press");
     },
     {"ERROR: unknown point_gesture condition button argument \"hue\"\n"}, {}},
    // The later controller wins for the button too.
    {"PointGestureControllerAfterButton", "point_gesture",
     [](Node& e) {
         // The button element has a controller but no which.
         e.addChild("button")->addChild("controller", "P1R");
         e.addChild("controller", "P2L");
     },
     [](Condition& c) {
         // A condition controller read after the button overwrites the button's controller too.
         EXPECT_EQ(static_cast<PointGestureCondition&>(c).buttonController, tavrinUtils::P2L);
         // With no which in the button, the button part reads 'left_button_trigger' for P2L.
         EXPECT_EQ(c.getConditionData(nullptr).action, "left_button_trigger AND Press");
     },
     {}, {}},
    {"PointGestureUnknownDirection", "point_gesture", keys({{"direction", "cw"}}),
     [](Condition& c) { EXPECT_EQ(directionOf(c), "up"); },
     {"PointGestureCondition::pointGestureFromString: invalid string \"cw\"\n"}, {}},
    {"TiltGestureKeys", "tilt_gesture",
     keys({{"only_in_grid_cell", "2 3"}, {"angle", "20"}, {"disable_exclusive_check", "true"}, {"direction", "down"}}),
     [](Condition& c) {
         auto& t = static_cast<TiltGestureCondition&>(c);
         // Both grid cell numbers come from the one space-separated text '2 3'.
         EXPECT_EQ(t.gridCell[0], 2);
         EXPECT_EQ(t.gridCell[1], 3);
         EXPECT_FLOAT_EQ(t.angle, 20.0f);
         EXPECT_TRUE(t.disableExclusiveCheck);
         EXPECT_EQ(directionOf(c), "down");
     },
     {}, {}},
    {"TiltGestureUnknownDirection", "tilt_gesture", keys({{"direction", "forward"}}),
     [](Condition& c) { EXPECT_EQ(directionOf(c), "up"); },
     {"TiltGestureCondition::tiltGestureFromString: invalid string \"forward\"\n"}, {}},
    {"VelocityGestureKeys", "velocity_gesture", keys({{"velocity", "450"}, {"offset", "1 2"}, {"direction", "any"}}),
     [](Condition& c) {
         // The offset text '1 2' fills the first two parts; the third part stays 0.
         auto& v = static_cast<VelocityGestureCondition&>(c);
         EXPECT_FLOAT_EQ(v.velocity, 450.0f);
         EXPECT_FLOAT_EQ(v.offset[0], 1.0f);
         EXPECT_FLOAT_EQ(v.offset[1], 2.0f);
         EXPECT_FLOAT_EQ(v.offset[2], 0.0f);
         EXPECT_EQ(directionOf(c), "any");
     },
     {}, {}},
    {"VelocityGestureUnknownDirection", "velocity_gesture", keys({{"direction", "cw"}}),
     [](Condition& c) { EXPECT_EQ(directionOf(c), "up"); },
     {"VelocityGestureCondition::velocityGestureFromString: invalid string \"cw\"\n"}, {}},
    {"BindingCheckKeys", "binding_check", keys({{"name", "jump"}, {"interval", "100"}}),
     [](Condition& c) {
         // Unlike the short form, which leaves the name empty, the name key sets it.
         EXPECT_EQ(static_cast<BindingCheckCondition&>(c).name, "jump");
         EXPECT_EQ(static_cast<BindingCheckCondition&>(c).interval, 100);
     },
     {}, {}},
    {"DistanceToBaseAxis", "distance_to_base", keys({{"axis", "y"}, {"distance", "100"}}),
     [](Condition& c) {
         EXPECT_EQ(static_cast<DistanceToBaseCondition&>(c).axis, AXIS_Y);
         EXPECT_EQ(static_cast<DistanceToBaseCondition&>(c).distance, 100);
     },
     {}, {}},
    {"DistanceToBaseUnknownAxis", "distance_to_base", keys({{"axis", "w"}}),
     [](Condition& c) { EXPECT_EQ(static_cast<DistanceToBaseCondition&>(c).axis, AXIS_MAGNITUDE); },
     {"DistanceToBaseCondition::DistanceToBaseCondition: invalid axis string \"w\"\n"}, {}},
    {"DistanceUnknownAxis", "distance_between_controllers", keys({{"axis", "w"}}),
     [](Condition& c) { EXPECT_EQ(static_cast<DistanceCondition&>(c).axis, AXIS_MAGNITUDE); },
     {"DistanceCondition::DistanceCondition: invalid axis string \"w\"\n"}, {}},
};

class ConditionReadingCase : public ::testing::TestWithParam<Reading> {};

// Starts from a bare element, so only the row's children, applied in order, shape the condition.
// The lists must match exactly: an extra or reordered error or warning fails the row.
TEST_P(ConditionReadingCase, ReadsItsKeys)
{
    const Reading& r = GetParam();
    Node element(r.keyword);
    r.children(element);
    GameParseErrorStatus status;
    std::unique_ptr<Condition> condition(createCondition(&element, status));
    ASSERT_NE(condition, nullptr);
    r.check(*condition);
    EXPECT_EQ(status.errors, r.errors);
    // Warnings alone leave has_error false, as the toggle row shows.
    EXPECT_EQ(status.has_error, !r.errors.empty());
    EXPECT_EQ(status.warnings, r.warnings);
}

INSTANTIATE_TEST_SUITE_P(Bindings, ConditionReadingCase, ::testing::ValuesIn(kReadings),
                         [](const ::testing::TestParamInfo<Reading>& info) { return std::string(info.param.name); });

// The left-handed swap, applied once and twice.
TEST(ConditionHandedness, SwapsPlayerOnesHandsAndBackAgain)
{
    // Each case gives its own build function, which names the element and adds its children. The
    // three 'After' fields are the values expected after a single swap.
    struct Case {
        const char* name;
        std::function<void(Node&)> build;
        tavrinUtils::controller_desc controllerAfter;
        unsigned short maskAfter;
        const char* directionAfter;
    };
    // P1L and P1R trade places and P2L stays. Button 1 moves from mask 0x20 to 0x40, and start
    // goes to 0x01. The point direction 'left' becomes 'right' and the tilt direction 'cw' becomes
    // 'ccw'.
    const Case cases[] = {
        {"Button", [](Node& e) { e.name = "button"; e.addChild("which", "1"); e.addChild("controller", "P1L"); },
         tavrinUtils::P1R, 0x40, ""},
        {"ButtonThreeOfPlayerTwo",
         [](Node& e) { e.name = "button"; e.addChild("which", "3"); e.addChild("controller", "P2L"); },
         tavrinUtils::P2L, 0x10, ""},
        {"ButtonStart", [](Node& e) { e.name = "button"; e.addChild("which", "start"); e.addChild("controller", "P1R"); },
         tavrinUtils::P1L, 0x01, ""},
        {"PointGesture",
         [](Node& e) { e.name = "point_gesture"; e.addChild("direction", "left"); e.addChild("controller", "P1L"); },
         tavrinUtils::P1R, 0, "right"},
        {"TiltGesture",
         [](Node& e) { e.name = "tilt_gesture"; e.addChild("direction", "cw"); e.addChild("controller", "P1L"); },
         tavrinUtils::P1R, 0, "ccw"},
        // The velocity gesture keeps its direction.
        {"VelocityGesture",
         [](Node& e) { e.name = "velocity_gesture"; e.addChild("direction", "left"); e.addChild("controller", "P1L"); },
         tavrinUtils::P1R, 0, "left"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Created with an empty name, because each case's build function sets the name.
        Node element("");
        c.build(element);
        GameParseErrorStatus status;
        std::unique_ptr<Condition> condition(createCondition(&element, status));
        ASSERT_NE(condition, nullptr);
        // Records the state before the swap, so the second swap can be compared against it.
        const tavrinUtils::controller_desc controllerBefore = condition->getController();
        const unsigned short maskBefore = condition->getButtonMask();
        const std::string directionBefore = condition->getConditionData(nullptr).direction;

        condition->toggleHandedness();
        EXPECT_EQ(condition->getController(), c.controllerAfter);
        EXPECT_EQ(condition->getButtonMask(), c.maskAfter);
        EXPECT_EQ(condition->getConditionData(nullptr).direction, c.directionAfter);
        // Only the point gesture has a button controller, and it follows the condition's
        // controller through the swap.
        if (auto* point = dynamic_cast<PointGestureCondition*>(condition.get())) {
            EXPECT_EQ(point->buttonController, c.controllerAfter);
        }

        // A second swap must restore the controller, mask and direction exactly.
        condition->toggleHandedness();
        EXPECT_EQ(condition->getController(), controllerBefore);
        EXPECT_EQ(condition->getButtonMask(), maskBefore);
        EXPECT_EQ(condition->getConditionData(nullptr).direction, directionBefore);
    }
}

// How a condition describes its use of the input.
TEST(ConditionDescription, NamesHowTheInputIsUsed)
{
    struct Case {
        std::vector<std::pair<const char*, const char*>> keys;
        const char* actionType;
    };
    // The inverted key turns Press and Hold into 'Not Pressing' and 'Not Holding', and turns
    // on_fall from 'Release' into 'Press'. The inverted filter together with the inverted key
    // reads 'Press'. The double tap texts ignore inverted.
    const Case cases[] = {
        {{}, "Press"},
        {{{"inverted", "true"}}, "Not Pressing"},
        {{{"filter", "on_rise"}}, "Press"},
        {{{"filter", "hold"}}, "Hold"},
        {{{"filter", "on_hold"}, {"inverted", "true"}}, "Not Holding"},
        {{{"filter", "on_fall"}}, "Release"},
        {{{"filter", "on_fall"}, {"inverted", "true"}}, "Press"},
        {{{"filter", "on_double_tap"}, {"inverted", "true"}}, "Double Tap"},
        {{{"filter", "inverted"}}, "Not Pressing"},
        {{{"filter", "inverted"}, {"inverted", "true"}}, "Press"},
        {{{"double_tap", "true"}, {"filter", "inverted"}}, "Double Tap"},
    };
    for (const Case& c : cases) {
        Node element("button");
        // Button 2 with no controller key, so every case expects hand 'left' and input 'button_2'.
        element.addChild("which", "2");
        // keys returns a function, which is called at once to append this case's children after
        // which.
        keys(c.keys)(element);
        GameParseErrorStatus status;
        std::unique_ptr<Condition> condition(createCondition(&element, status));
        ASSERT_NE(condition, nullptr);
        // The loop has no SCOPED_TRACE, so the case's keys are streamed with a failure to show
        // which case failed.
        EXPECT_EQ(condition->getCondtionActionType(), c.actionType) << testing::PrintToString(c.keys);
        // For a button, the data's action equals the action type and its extra stays empty.
        const Game::_ConditionData data = condition->getConditionData(nullptr);
        EXPECT_EQ(data.hand, "left");
        EXPECT_EQ(data.input, "button_2");
        EXPECT_EQ(data.action, c.actionType);
        EXPECT_EQ(data.extra, "");
    }
}

}  // namespace
}  // namespace bindingtest
