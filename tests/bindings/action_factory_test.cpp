// The action factory: every keyword builds its class (seen through its log
// name and description), every class reader reports an unknown child with its
// own error text (several name another keyword than their element), takes the
// base keys or refuses them, and the class conversions report their texts.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/bindings/Action.h"
#include "engine/bindings/ActionFactory.h"
#include "engine/bindings/ControlActions.h"
#include "engine/bindings/GridActions.h"
#include "engine/bindings/KeyActions.h"
#include "engine/bindings/PointerActions.h"
#include "engine/core/GameParseErrorStatus.h"
#include "xml/tavrinXML.h"

namespace bindingtest {
namespace {

using tavrinXML::Node;

// One row per action keyword: the element createAction gets, and what it must build from it.
struct ActionKeywordCase {
    const char* keyword;
    const char* text;         // the element's own text (no children)
    const char* logName;      // log name of the object read from that element
    const char* description;  // its description
    // The error prefix the class reader uses for an unknown child. The test appends the child's
    // quoted name and a newline.
    const char* unknownChildError;
    // When false, the reader refuses delay_on and description as well, reporting them as unknown
    // children.
    bool takesBaseKeys;
};

// gtest prints a parameter through PrintTo; this prints only the keyword.
void PrintTo(const ActionKeywordCase& c, std::ostream* os) { *os << c.keyword; }

// A log name that ends in a space means the reader appended empty text. The type_string
// description ends with the carriage return that auto-enter adds by default. The grid keywords
// show the base "Action" texts.
const ActionKeywordCase kActionKeywords[] = {
    {"key", "w", "KeyPressAction w", "Key w", "ERROR: unknown key_press action argument ", true},
    {"mouse_set_origin", "x", "MouseSetOriginAction ", "Center Mouse", "ERROR: unknown mouse_enable action argument ",
     true},
    {"mouse_button", "right", "MouseButtonAction right", "rmb", "ERROR: unknown mouse_button action argument ", true},
    {"mouse_enable", "", "MouseEnableAction ", "Enable Mouse", "ERROR: unknown mouse_enable action argument ", true},
    {"center_and_enable_mouse", "", "CenterAndEnableMouseAction ", "Center and Enable Mouse",
     "ERROR: unknown center_and_enable_mouse action argument ", true},
    {"toggle_mouse_mode", "freelook", "ToggleMouseModeAction freelook", "Toggle Mouse Mode freelook",
     "ERROR: unknown toggle_mouse_mode action argument ", true},
    {"set_mouse_mode", "mouselook", "SetMouseModeAction mouselook", "Set Mouse Mode mouselook",
     "ERROR: unknown toggle_mouse_mode action argument ", true},
    {"mouse_wheel", "down", "MouseWheelAction down", "mwd", "ERROR: unknown mouse_wheel action argument ", true},
    {"disable_binding", "jump", "DisableByNameAction jump", "Disable jump binding",
     "ERROR: unknown disable_by_name action argument ", true},
    {"enable_binding", "jump", "EnableByNameAction jump", "Enable jump binding",
     "ERROR: unknown disable_by_name action argument ", true},
    {"disable_binding_group", "g", "DisableBindingGroupAction g", "Disable g group binding",
     "ERROR: unknown disable_by_name action argument ", true},
    {"enable_binding_group", "g", "EnableBindingGroupAction g", "Enable g binding group",
     "ERROR: unknown disable_by_name action argument ", true},
    {"print_mouse_pos", "", "PrintMousePosAction ", "Print Mouse Position",
     "ERROR: unknown mouse_enable action argument ", true},
    {"click_grid", "", "Action ", "Action", "ERROR: unknown click_grid action argument ", true},
    {"key_grid", "", "Action ", "Action", "ERROR: unknown key_grid action argument ", true},
    {"action_grid", "", "Action ", "Action", "ERROR: unknown action_grid action argument ", true},
    {"type_string", "Hi", "TypeStringAction ", "Typestring Hi\r", "ERROR: unknown type_string action argument ", true},
    {"adjust_filter", "", "AdjustFilterAction ", "Adjust Filter", "ERROR: unknown adjust_filter action argument ",
     false},
    {"mouse_toggle_absolute", "", "MouseAbsoluteAction toggle", "Toggle Absolute Mouse ",
     "ERROR: unknown mouse_set_absolute action argument ", true},
    {"sensitivity_multiplier", "2.5", "SensitivityMultiplierAction 2.5", "Sensitivity Multiplier 2.5",
     "ERROR: unknown sensitivity_multiplier action argument ", true},
    {"force_freelook_blend", "", "ForceFreeLookBlendAction ", "Force freelook blend",
     "ERROR: unknown force_freelook_blend action argument ", true},
    {"disable_mouselook", "", "DisableMouselookAction ", "Disable Mouselook",
     "ERROR: unknown force_freelook_blend action argument ", true},
    {"disable_freelook", "", "DisableFreelookAction ", "Disable freelook",
     "ERROR: unknown force_freelook_blend action argument ", true},
    {"calibrate_spin_speed", "", "CalibrateSpinStartAction ", "Calibrate Spin Speed",
     "ERROR: unknown calibrate_spin action argument ", true},
    {"reset_binding", "jump", "ResetBindingAction jump", "Reset jump binding",
     "ERROR: unknown reset_binding action argument ", true},
    {"set_joystick_mode", "8_way", "SetJoystickAction ", "SetJoystick 2",
     "ERROR: unknown set_joystick_mode action argument ", true},
    {"set_active_pixels", "", "Action ", "Set ActivePixels", "ERROR: unknown set_joystick_mode action argument ",
     true},
    {"calibrate_relative_cursor", "", "Action ", "Auto Calibrate", "ERROR: unknown auto_calibrate action argument ",
     false},
    {"show_on_screen_keyboard", "", "Action ", "show on-screen keyboard",
     "ERROR: unknown auto_calibrate action argument ", false},
    {"disable_active_game", "", "Action ", "DisableActiveGameAction",
     "ERROR: unknown set_joystick_mode action argument ", true},
    {"spin_view", "", "SpinViewAction ", "Spin View", "ERROR: unknown view_spin action argument ", true},
    {"sync_relative_cursor", "", "SyncRelativeCursorAction ", "Sync Relative Cursor",
     "ERROR: unknown view_spin action argument ", true},
};

class ActionKeyword : public ::testing::TestWithParam<ActionKeywordCase> {};

// The element carries only its text, with no children, so each reader must take its main value
// from that text without raising an error.
TEST_P(ActionKeyword, BuildsItsClassFromTheElementText)
{
    const ActionKeywordCase& c = GetParam();
    Node element(c.keyword, c.text);
    GameParseErrorStatus status;
    std::unique_ptr<Action> action(createAction(&element, status));
    ASSERT_NE(action, nullptr);
    EXPECT_EQ(action->log_name, c.logName);
    EXPECT_EQ(action->getDescription(0), c.description);
    EXPECT_FALSE(status.has_error);
}

// volume is an unknown child for every keyword in the table. delay_on and description are base
// keys that only some readers take.
TEST_P(ActionKeyword, ReportsAnUnknownChildAndReadsOn)
{
    const ActionKeywordCase& c = GetParam();
    Node element(c.keyword);
    element.addChild("volume", "3");
    element.addChild("delay_on", "200");
    element.addChild("description", "Shown");
    GameParseErrorStatus status;
    std::unique_ptr<Action> action(createAction(&element, status));
    ASSERT_NE(action, nullptr);

    // Errors are expected in child order. A reader that refuses base keys reports all three
    // children.
    std::vector<std::string> expected{std::string(c.unknownChildError) + "\"volume\"\n"};
    if (!c.takesBaseKeys) {
        expected.push_back(std::string(c.unknownChildError) + "\"delay_on\"\n");
        expected.push_back(std::string(c.unknownChildError) + "\"description\"\n");
    }
    EXPECT_EQ(status.errors, expected);
    EXPECT_TRUE(status.has_error);
    // delay_on 200 and description "Shown" reach the action only when base keys are read;
    // otherwise they stay 0 and empty.
    EXPECT_EQ(action->delay_on, c.takesBaseKeys ? 200.0 : 0.0);
    EXPECT_EQ(action->description, c.takesBaseKeys ? "Shown" : "");
}

// Each row's test is named after its keyword, e.g.
// Bindings/ActionKeyword.BuildsItsClassFromTheElementText/key.
INSTANTIATE_TEST_SUITE_P(Bindings, ActionKeyword, ::testing::ValuesIn(kActionKeywords),
                         [](const ::testing::TestParamInfo<ActionKeywordCase>& info) {
                             return std::string(info.param.keyword);
                         });

// Keywords match exactly. A different case, a name that is no keyword, a trailing space or an
// empty name each return nullptr with one "unknown action type" error.
TEST(ActionFactory, NamesThatAreNoKeywordGiveNothing)
{
    for (const char* name : {"KEY", "mouse_click", "description", "Key ", ""}) {
        SCOPED_TRACE(name);
        Node element(name, "w");
        GameParseErrorStatus status;
        EXPECT_EQ(createAction(&element, status), nullptr);
        EXPECT_EQ(status.errors, std::vector<std::string>{"ERROR: unknown action type \"" + std::string(name) + "\"\n"});
        EXPECT_TRUE(status.has_error);
    }
}

// The base keys every action accepts.
TEST(ActionFactory, ReadsTheBaseKeys)
{
    // Each case adds its children to a key element that already has which=w, then checks the base
    // fields of the action it gets.
    struct Case {
        std::vector<std::pair<const char*, const char*>> children;
        std::function<void(const Action&)> check;
    };
    const Case cases[] = {
        {{},
         [](const Action& a) {
             // With no base keys given: repeat is off, both repeat durations are 50, and on_only,
             // off_only and hidden are all unset.
             EXPECT_FALSE(a.repeat);
             EXPECT_EQ(a.repeat_on_duration, 50);
             EXPECT_EQ(a.repeat_off_duration, 50);
             EXPECT_FALSE(a.on_only || a.off_only || a.hidden);
         }},
        {{{"delay_on", "12.5abc"}, {"delay_off", "x"}, {"disable_time", "7"}, {"auto_off", "300"}},
         [](const Action& a) {
             // Numbers are read by their leading part, so "12.5abc" gives 12.5 and "x" gives 0,
             // with no error in either case.
             EXPECT_EQ(a.delay_on, 12.5);
             EXPECT_EQ(a.delay_off, 0.0);
             EXPECT_EQ(a.disable_time, 7.0);
             EXPECT_EQ(a.auto_off, 300.0);
         }},
        {{{"repeat", "true"}}, [](const Action& a) { EXPECT_TRUE(a.repeat); }},
        {{{"repeat", "True"}}, [](const Action& a) { EXPECT_FALSE(a.repeat); }},
        {{{"repeat_on_duration", "200"}},
         [](const Action& a) {
             // Giving repeat_on_duration turns repeat on by itself; the case before shows that
             // repeat is on only for the exact text "true".
             EXPECT_TRUE(a.repeat);
             EXPECT_EQ(a.repeat_on_duration, 200);
         }},
        {{{"repeat_off_duration", "80"}, {"repeat", "false"}},
         [](const Action& a) {
             EXPECT_FALSE(a.repeat);  // a later key wins
             EXPECT_EQ(a.repeat_off_duration, 80);
         }},
        {{{"on_only", "false"}, {"off_only", ""}},
         [](const Action& a) {
             EXPECT_TRUE(a.on_only);  // the text is not read
             // off_only with empty text is set as well, so the child's presence alone sets the
             // flag.
             EXPECT_TRUE(a.off_only);
         }},
        {{{"description", ""}},
         [](const Action& a) {
             // An empty description makes the action hidden and stores the text "NULL".
             EXPECT_TRUE(a.hidden);
             EXPECT_EQ(a.description, "NULL");
         }},
        {{{"hidden", "no"}}, [](const Action& a) { EXPECT_TRUE(a.hidden); }},
    };
    // Each case gets a fresh element and status, so errors cannot carry over from one case to the
    // next.
    for (const Case& c : cases) {
        Node element("key");
        element.addChild("which", "w");
        for (const auto& child : c.children)
            element.addChild(child.first, child.second);
        GameParseErrorStatus status;
        std::unique_ptr<Action> action(createAction(&element, status));
        ASSERT_NE(action, nullptr);
        c.check(*action);
        // None of these base keys raises an error, even when their text does not parse.
        EXPECT_FALSE(status.has_error);
    }
}

// Class keys, the texts the readers append to the log name, and the class
// conversions with their own error texts.
TEST(ActionFactory, ReadsClassKeysAndReportsConversions)
{
    // Each case names itself for SCOPED_TRACE, builds its element from an unnamed Node, checks the
    // action cast to its class, and lists the exact errors expected, in order.
    struct Case {
        const char* name;
        std::function<void(Node&)> build;
        std::function<void(Action&)> check;
        std::vector<std::string> errors;
    };
    const Case cases[] = {
        {"KeyFromWhichChild", [](Node& e) { e.name = "key"; e.addChild("which", "w"); },
         [](Action& a) {
             // A which child works like the element's text, giving the same log name.
             EXPECT_EQ(a.log_name, "KeyPressAction w");
             EXPECT_EQ(static_cast<KeyPressAction&>(a).which, "w");
         },
         {}},
        {"DisableBindingLogName",
         [](Node& e) {
             e.name = "disable_binding";
             e.addChild("name", "jump");
             e.addChild("duration", "500");
         },
         [](Action& a) {
             // The duration is appended to the log name as "for 500ms".
             EXPECT_EQ(a.log_name, "DisableByNameAction jump for 500ms");
             EXPECT_EQ(static_cast<DisableByNameAction&>(a).duration, 500);
         },
         {}},
        {"AdjustFilterLogName",
         [](Node& e) {
             e.name = "adjust_filter";
             e.addChild("near_or_far", "far");
             e.addChild("up_or_down", "up");
         },
         [](Action& a) {
             // The two words are appended without a space, so far then up gives "farup";
             // near_or_far reads 1 and up_or_down reads 0.
             EXPECT_EQ(a.log_name, "AdjustFilterAction farup");
             EXPECT_EQ(static_cast<AdjustFilterAction&>(a).near_or_far, 1);
             EXPECT_EQ(static_cast<AdjustFilterAction&>(a).up_or_down, 0);
         },
         {}},
        {"UnknownMouseButton", [](Node& e) { e.name = "mouse_button"; e.text = "thumb"; },
         [](Action& a) { EXPECT_EQ(static_cast<MouseButtonAction&>(a).which, 0); },
         {"ERROR: unknown mouse button descriptor \"thumb\"\n"}},
        {"XButtonDescription", [](Node& e) { e.name = "mouse_button"; e.text = "xbutton2"; },
         [](Action& a) {
             // xbutton2 reads as button 4, and its description is the plain "mb".
             EXPECT_EQ(static_cast<MouseButtonAction&>(a).which, 4);
             EXPECT_EQ(a.getDescription(0), "mb");
         },
         {}},
        {"MouseButtonKeys",
         [](Node& e) {
             e.name = "mouse_button";
             e.addChild("which", "middle");
             e.addChild("delay_count", "2");
             // click_pos holds two floats separated by whitespace; leading and repeated spaces are
             // accepted.
             e.addChild("click_pos", " 0.25  0.75");
         },
         [](Action& a) {
             auto& b = static_cast<MouseButtonAction&>(a);
             EXPECT_EQ(b.which, 2);
             EXPECT_EQ(b.delay_count, 2);
             EXPECT_FLOAT_EQ(b.click_pos_x, 0.25f);
             EXPECT_FLOAT_EQ(b.click_pos_y, 0.75f);
         },
         {}},
        {"MouseButtonWithoutButton", [](Node& e) { e.name = "mouse_button"; e.addChild("delay_count", "1"); },
         [](Action& a) { EXPECT_EQ(static_cast<MouseButtonAction&>(a).which, -1); }, {}},
        {"UnknownWheelDirection", [](Node& e) { e.name = "mouse_wheel"; e.text = "sideways"; },
         [](Action& a) { EXPECT_EQ(a.getDescription(0), "mwu"); },
         {"ERROR: unknown mouse wheel direction \"sideways\"\n"}},
        {"UnknownPointerMode", [](Node& e) { e.name = "set_mouse_mode"; e.addChild("mode", "Wand"); },
         [](Action& a) { EXPECT_EQ(static_cast<SetMouseModeAction&>(a).mode, 0); },
         {"ERROR: unknown mouse pointer mode \"Wand\"\n"}},
        {"UnknownJoystickMode", [](Node& e) { e.name = "set_joystick_mode"; e.addChild("mode", "diagonal"); },
         [](Action& a) { EXPECT_EQ(static_cast<SetJoystickAction&>(a).mode, 0); },
         {"ERROR: unknown joystick config \"diagonal\"\n"}},
        {"SetJoystickWithoutMode", [](Node& e) { e.name = "set_joystick_mode"; e.addChild("dead_zone", "0.2"); },
         [](Action& a) {
             // Without a mode child, mode stays kModeUnset and controller stays
             // CONTROLLER_INVALID, while dead_zone is still read.
             auto& s = static_cast<SetJoystickAction&>(a);
             EXPECT_EQ(s.mode, SetJoystickAction::kModeUnset);
             EXPECT_EQ(s.controller, tavrinUtils::CONTROLLER_INVALID);
             EXPECT_FLOAT_EQ(s.dead_zone, 0.2f);
         },
         {}},
        {"SensitivityWithoutMultiplier",
         [](Node& e) { e.name = "sensitivity_multiplier"; e.addChild("delay_on", "1"); },
         [](Action& a) { EXPECT_FLOAT_EQ(static_cast<SensitivityMultiplierAction&>(a).multiplier, 1.0f); }, {}},
        {"TypeStringAutoEnterAfterString",
         [](Node& e) {
             // auto_enter false given after string does not remove the carriage return already
             // added to it. Given before string, it does, as the next case shows.
             e.name = "type_string";
             e.addChild("string", "Hi");
             e.addChild("auto_enter", "false");
         },
         [](Action& a) { EXPECT_EQ(static_cast<TypeStringAction&>(a).string, "Hi\r"); }, {}},
        {"TypeStringAutoEnterBeforeString",
         [](Node& e) {
             e.name = "type_string";
             e.addChild("auto_enter", "false");
             e.addChild("string", "Hi");
             e.addChild("interval", "12.3");
         },
         [](Action& a) {
             auto& t = static_cast<TypeStringAction&>(a);
             EXPECT_EQ(t.string, "Hi");
             EXPECT_EQ(t.interval, static_cast<double>(12.3f));  // single precision
         },
         {}},
        {"ClickGridKeysAndCount",
         [](Node& e) {
             // The positions come from the pos children of click_pos_list. The list's other
             // children set the aspect mode and the vertical resolution, and an unknown child such
             // as whatever is ignored without an error.
             e.name = "click_grid";
             e.addChild("num_cols", "2");
             e.addChild("num_rows", "1");
             e.addChild("controller", "P1R");
             e.addChild("mouse_button", "right");
             e.addChild("pin", "bottom_left");
             Node* list = e.addChild("click_pos_list");
             list->addChild("pos", "0.25 0.5");
             list->addChild("pos", "0.75 0.5");
             list->addChild("change_aspect_mode", "scale_uniform");
             list->addChild("vertical_resolution", "1200");
             list->addChild("whatever", "");
         },
         [](Action& a) {
             auto& g = static_cast<ClickGridAction&>(a);
             EXPECT_EQ(g.num_cols, 2);
             EXPECT_EQ(g.num_rows, 1);
             EXPECT_EQ(g.controller, tavrinUtils::P1R);
             EXPECT_EQ(g.mouse_button, 1);
             EXPECT_EQ(g.pin, ClickGridAction::PIN_BOTTOM_LEFT);
             EXPECT_EQ(g.positions, (std::vector<std::pair<float, float>>{{0.25f, 0.5f}, {0.75f, 0.5f}}));
             EXPECT_EQ(g.change_aspect_mode, ClickGridAction::SCALE_UNIFORM);
             // horizontal_resolution is not given, so it keeps 1920, while vertical_resolution
             // takes 1200 from the list.
             EXPECT_FLOAT_EQ(g.horizontal_resolution, 1920.0f);
             EXPECT_FLOAT_EQ(g.vertical_resolution, 1200.0f);
         },
         {}},
        {"ClickGridUnknownWords",
         [](Node& e) {
             e.name = "click_grid";
             e.addChild("pin", "middle");
             e.addChild("click_pos_list")->addChild("change_aspect_mode", "stretch");
         },
         [](Action& a) {
             auto& g = static_cast<ClickGridAction&>(a);
             // An unknown pin falls back to PIN_BOTTOM_RIGHT and an unknown aspect mode to
             // SCALE_VERT. Each reports its own error with a ClickGridAction prefix in place of
             // "ERROR:".
             EXPECT_EQ(g.pin, ClickGridAction::PIN_BOTTOM_RIGHT);
             EXPECT_EQ(g.change_aspect_mode, ClickGridAction::SCALE_VERT);
         },
         {"ClickGridAction: unknown grid pin type \"middle\"\n",
          "ClickGridAction: unknown change aspect mode \"stretch\"\n"}},
        {"KeyGridCountMismatch",
         [](Node& e) {
             // Only the key children of key_list count, and other is skipped without an error. A
             // 3x1 grid asks for 3 cells but gets 2, so the count error is reported and both keys
             // are kept.
             e.name = "key_grid";
             e.addChild("num_cols", "3");
             e.addChild("num_rows", "1");
             Node* list = e.addChild("key_list");
             list->addChild("key", "a");
             list->addChild("other", "x");
             list->addChild("key", "b");
         },
         [](Action& a) { EXPECT_EQ(static_cast<KeyGridAction&>(a).keys, (std::vector<std::string>{"a", "b"})); },
         {"Error parsing click_grid pos list, expected 3 cells. Got 2\n"}},
        {"ActionGridCells",
         [](Node& e) {
             // The unknown child dance gives an "unknown action type" error and no cell. key and
             // type_string become the two cells, while the 2x2 grid expects 4.
             e.name = "action_grid";
             e.addChild("num_cols", "2");
             e.addChild("num_rows", "2");
             e.addChild("interval", "30");
             Node* list = e.addChild("action_list");
             list->addChild("key", "a");
             list->addChild("dance", "");
             list->addChild("type_string", "go");
         },
         [](Action& a) {
             auto& g = static_cast<ActionGridAction&>(a);
             ASSERT_EQ(g.cell_actions.size(), 2u);
             // Cell 1 is the type_string action, which keeps its auto-enter carriage return.
             EXPECT_EQ(g.cell_actions[1]->getDescription(0), "Typestring go\r");
             EXPECT_EQ(g.interval, 30.0);
             EXPECT_EQ(g.delay_string, 35.0);
         },
         {"ERROR: unknown action type \"dance\"\n", "Error parsing action_grid action list, expected 4 cells. Got 2\n"}},
        {"MouseAbsoluteModeChild", [](Node& e) { e.name = "mouse_toggle_absolute"; e.addChild("mode", "relative"); },
         [](Action& a) {
             // A mode child replaces the default toggle in the log name, and the description
             // follows the mode.
             EXPECT_EQ(a.log_name, "MouseAbsoluteAction relative");
             EXPECT_EQ(a.getDescription(0), "Set Relative Mouse ");
         },
         {}},
        {"SetActivePixelsDescription", [](Node& e) { e.name = "set_active_pixels"; e.addChild("horiz", "800"); },
         [](Action& a) { EXPECT_EQ(a.getDescription(0), "Set ActivePixels Horiz 800"); }, {}},
        {"OwnDescriptionWins", [](Node& e) { e.name = "key"; e.addChild("which", "w"); e.addChild("description", "Fire"); },
         [](Action& a) { EXPECT_EQ(a.getDescription(0), "Fire"); }, {}},
        {"GridKeepsBaseDescription", [](Node& e) { e.name = "key_grid"; e.addChild("description", "Pick"); },
         [](Action& a) { EXPECT_EQ(a.getDescription(0), "Action"); }, {}},
    };
    // Cases run in order, and SCOPED_TRACE names the case behind any failure.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The name starts empty; each build sets it, and createAction chooses the reader by that
        // name.
        Node element("");
        c.build(element);
        GameParseErrorStatus status;
        std::unique_ptr<Action> action(createAction(&element, status));
        ASSERT_NE(action, nullptr);
        c.check(*action);
        EXPECT_EQ(status.errors, c.errors);
        // has_error must be set exactly when at least one error text was recorded.
        EXPECT_EQ(status.has_error, !c.errors.empty());
    }
}

}  // namespace
}  // namespace bindingtest
