// The editor's conditions: reading a condition element, writing it back,
// copying, and the names the bindings page shows.
#include "ModelTestSupport.h"

#include "editor/model/Conditions.h"

using namespace velkaro::editor;
using modeltest::parse;
using modeltest::written;

namespace {

// Builds the condition subclass named by the root's keyword. It returns null for an unknown
// keyword, as the dance case below shows.
std::unique_ptr<CZVKCondition> readCondition(const std::string& xmlText) {
    auto root = parse(xmlText);
    return createEditorCondition(*root);
}

// Same capture as for bindings: the condition writes under a scratch parent, and its compact text
// is returned.
std::string writtenCondition(const CZVKCondition& condition) {
    return written([&](tavrinXML::Node& parent) { condition.writeXML(&parent); });
}

// The name field becomes the gtest case name through the lambda at the end of the instantiation,
// so each one must be unique and a valid identifier.
struct ConditionRoundCase {
    const char* name;
    const char* file;
    const char* filter;  // the filter the model holds after reading
    const char* saved;   // after a change of the description
};

// A condition read from a file is saved as it was written until one of its
// texts changes; then it is written by the rules, which keep what the file
// said that the engine reads differently from a missing element.
class ConditionRoundTrip : public ::testing::TestWithParam<ConditionRoundCase> {};

// The first write must match the file exactly. After setDescription, the rule-based writer is
// expected to put the description first, then the fields in its own order, then any file elements
// it keeps unread.
TEST_P(ConditionRoundTrip, SavesWhatTheEngineReads) {
    auto condition = readCondition(GetParam().file);
    ASSERT_NE(condition, nullptr);
    EXPECT_EQ(condition->getFilter(), GetParam().filter);
    EXPECT_EQ(writtenCondition(*condition), modeltest::compact(*parse(GetParam().file)));
    condition->setDescription("edited");
    EXPECT_EQ(writtenCondition(*condition), GetParam().saved);
}

// Some rules the cases pin down. "release" or an action child of "released" selects on_fall. A
// threshold of " 0.1" counts as the default and is dropped, but an explicit -1 is kept. A
// hold_duration above zero selects the hold filter unless a filter is named, and a later filter
// element overrides what hold_duration or double_tap chose. Unknown words change no field and are
// written after the known ones. An empty description, or any hidden of true, leaves hidden=true
// even if a false comes later. A distance of 250 is dropped as the default, while the axis read is
// kept. binding_check always writes a name, even an empty one.
INSTANTIATE_TEST_SUITE_P(
    Cases, ConditionRoundTrip,
    ::testing::Values(
        ConditionRoundCase{"trigger_release_word", "<trigger>release</trigger>", "on_fall", "trigger{description=edited,filter=on_fall}"},
        ConditionRoundCase{"trigger_action_child", "<trigger><action>released</action><threshold>0.25</threshold></trigger>",
                  "on_fall", "trigger{description=edited,filter=on_fall,threshold=0.25}"},
        ConditionRoundCase{"trigger_default_threshold", "<trigger><threshold> 0.1</threshold></trigger>", "normal",
                  "trigger{description=edited}"},
        ConditionRoundCase{"trigger_explicit_minus_one_is_kept", "<trigger><threshold>-1</threshold></trigger>", "normal",
                  "trigger{description=edited,threshold=-1}"},
        ConditionRoundCase{"button_short_form", "<button>1</button>", "normal", "button{description=edited,which=1}"},
        ConditionRoundCase{"button_exclusive_hold",
                  "<button><exclusive_hold>true</exclusive_hold><which>2</which><controller>P1R</controller></button>",
                  "normal", "button{description=edited,controller=P1R,which=2,exclusive_hold=true}"},
        // The engine reports a which of "trigger" (the trigger is no button
        // word) and "any" as an axis: kept from a file, they stay.
        ConditionRoundCase{"point_with_trigger_keeps_its_reported_button",
                  "<point_gesture><button><which>trigger</which></button><direction>up</direction></point_gesture>",
                  "normal", "point_gesture{description=edited,button{which=trigger},direction=up}"},
        ConditionRoundCase{"point_with_button",
                  "<point_gesture><button><controller>P1R</controller><which>2</which></button><dead_zone>150</dead_zone></point_gesture>",
                  "normal", "point_gesture{description=edited,button{controller=P1R,which=2},dead_zone=150}"},
        ConditionRoundCase{"on_hold_survives_hold_duration",
                  "<button><filter>on_hold</filter><hold_duration>500</hold_duration><which>1</which></button>", "on_hold",
                  "button{description=edited,hold_duration=500,filter=on_hold,which=1}"},
        ConditionRoundCase{"hold_duration_selects_hold", "<button><hold_duration>500</hold_duration><which>1</which></button>",
                  "hold", "button{description=edited,hold_duration=500,filter=hold,which=1}"},
        ConditionRoundCase{"hold_duration_zero_after_another_changes_nothing",
                  "<button><hold_duration>500</hold_duration><hold_duration>0</hold_duration><which>1</which></button>",
                  "hold", "button{description=edited,hold_duration=500,filter=hold,which=1,hold_duration=0}"},
        ConditionRoundCase{"unknown_trigger_word_changes_nothing",
                  "<trigger><filter>on_fall</filter><action>squeezed</action></trigger>", "on_fall",
                  "trigger{description=edited,filter=on_fall,action=squeezed}"},
        ConditionRoundCase{"unknown_trigger_word_as_the_element_text", "<trigger>squeezed</trigger>", "normal",
                  "trigger{description=edited,action=squeezed}"},
        ConditionRoundCase{"hold_duration_zero_changes_nothing",
                  "<button><hold_duration>0</hold_duration><which>1</which></button>", "normal",
                  "button{description=edited,which=1,hold_duration=0}"},
        ConditionRoundCase{"double_tap_selects_its_filter", "<button><double_tap>true</double_tap><which>1</which></button>",
                  "double_tap", "button{description=edited,double_tap=true,filter=double_tap,which=1}"},
        ConditionRoundCase{"filter_after_double_tap_wins",
                  "<button><double_tap>true</double_tap><filter>normal</filter><which>1</which></button>", "normal",
                  "button{description=edited,double_tap=true,filter=normal,which=1}"},
        ConditionRoundCase{"filter_after_hold_duration_wins",
                  "<button><hold_duration>400</hold_duration><filter>on_rise</filter><which>1</which></button>",
                  "on_rise", "button{description=edited,hold_duration=400,filter=on_rise,which=1}"},
        // Refused words change nothing and stay, for the engine reports them.
        ConditionRoundCase{"unknown_filter_word_changes_nothing",
                  "<button><filter>sometimes</filter><which>1</which></button>", "normal", "button{description=edited,which=1,filter=sometimes}"},
        ConditionRoundCase{"description_first", "<button><which>1</which><description>Jump</description></button>", "normal",
                  "button{description=edited,which=1}"},
        ConditionRoundCase{"empty_description_hides", "<button><description/><which>1</which></button>", "normal",
                  "button{description=edited,hidden=true,which=1}"},
        ConditionRoundCase{"hidden_stays_after_false", "<button><hidden>true</hidden><hidden>false</hidden><which>1</which></button>",
                  "normal", "button{description=edited,hidden=true,which=1}"},
        ConditionRoundCase{"key_press_short_form", "<key_press>space</key_press>", "normal", "key_press{description=edited,which=space}"},
        // The engine knows no key element here: the key stays unset.
        ConditionRoundCase{"key_press_key_child", "<key_press><key>a</key></key_press>", "normal", "key_press{description=edited,key=a}"},
        ConditionRoundCase{"distance_default_left_out_reported_axis_kept",
                  "<distance_to_base><distance>250</distance><axis>any</axis></distance_to_base>", "normal",
                  "distance_to_base{description=edited,axis=any}"},
        ConditionRoundCase{"distance_short_form", "<distance_between_controllers>300</distance_between_controllers>", "normal",
                  "distance_between_controllers{description=edited,distance=300}"},
        ConditionRoundCase{"binding_check_always_names", "<binding_check/>", "normal", "binding_check{description=edited,name=}"},
        ConditionRoundCase{"mouse_enabled_controller_from_file_is_kept",
                  "<mouse_enabled><controller>P1R</controller></mouse_enabled>", "normal",
                  "mouse_enabled{description=edited,controller=P1R}"},
        ConditionRoundCase{"unused_which_from_file_is_kept", "<trigger><which>1</which></trigger>", "normal",
                  "trigger{description=edited,which=1}"},
        ConditionRoundCase{"toggle_is_kept", "<button><toggle>true</toggle><which>1</which></button>", "normal",
                  "button{description=edited,which=1,toggle=true}"},
        ConditionRoundCase{"grid_cell_of_tilt_is_kept",
                  "<tilt_gesture><only_in_grid_cell>1 2</only_in_grid_cell><direction>cw</direction></tilt_gesture>",
                  "normal", "tilt_gesture{description=edited,direction=cw,only_in_grid_cell=1 2}"},
        ConditionRoundCase{"joystick_dead_zone_present_but_empty", "<joystick><dead_zone/></joystick>", "normal",
                  "joystick{description=edited,dead_zone=}"},
        ConditionRoundCase{"joystick_no_custom_dead_zone", "<joystick><dead_zone>-1</dead_zone><direction>up</direction></joystick>",
                  "normal", "joystick{description=edited,direction=up}"},
        ConditionRoundCase{"velocity_all", "<velocity_gesture><offset>0 0 -50</offset><velocity>1200</velocity><direction>any</direction></velocity_gesture>",
                  "normal", "velocity_gesture{description=edited,direction=any,velocity=1200,offset=0 0 -50}"}),
    [](const auto& info) { return std::string(info.param.name); });

// A condition built in code, never read, follows only the writer's rules. For a trigger,
// thresholds of -1, 0 and .5 are all left out, and filter=normal is written in their place. With
// 0.25, the threshold is written and the filter is not.
TEST(EditedConditionWriting, FollowsTheEditorsRules) {
    TriggerCondition trigger;
    const char* unwritten[] = {"-1", "0", ".5"};
    for (const char* threshold : unwritten) {
        trigger.setThreshold(threshold);
        EXPECT_EQ(writtenCondition(trigger), "trigger{filter=normal}") << threshold;
    }
    trigger.setThreshold("0.25");
    EXPECT_EQ(writtenCondition(trigger), "trigger{threshold=0.25}");

    MouseEnabledCondition mouse;
    // The controller set here is not written for mouse_enabled, unlike the read case, where a
    // controller from the file is kept.
    mouse.setController("P1R");
    EXPECT_EQ(writtenCondition(mouse), "mouse_enabled{filter=normal}");

    ButtonCondition button;
    button.setWhich("1");
    button.setFilter("on_double_tap");
    button.setDoubleTap("true");
    // The double-tap filter and flag are both written while set. Once reset to normal and false, a
    // hold duration of 250 is not written either, and only which remains.
    EXPECT_EQ(writtenCondition(button), "button{double_tap=true,filter=on_double_tap,which=1}");
    button.setFilter("normal");
    button.setDoubleTap("false");
    button.setHoldDuration("250");
    EXPECT_EQ(writtenCondition(button), "button{which=1}");
}

// The display name adds which after the type for button and mouse_enabled, and adds the key for
// key_press. Types such as joystick, tilt, point and velocity show the short-form text as their
// main parameter instead, and binding_check shows its name. Each case also checks that cloning
// keeps the dynamic type and all texts.
TEST(ConditionNames, DisplayNamesAndMainParameters) {
    struct Case {
        const char* file;
        const char* display;
        const char* main;
    };
    const Case cases[] = {
        {"<button>2</button>", "Button 2", ""},
        {"<joystick>left</joystick>", "Joystick", "left"},
        {"<trigger/>", "Trigger", ""},
        {"<tilt_gesture>cw</tilt_gesture>", "Tilt", "cw"},
        {"<point_gesture>down</point_gesture>", "Point", "down"},
        {"<velocity_gesture>forward</velocity_gesture>", "Velocity", "forward"},
        {"<binding_check><name>Jump</name></binding_check>", "BindingCheck", "Jump"},
        {"<mouse_enabled><which>1</which></mouse_enabled>", "MouseEnabled 1", ""},
        {"<distance_to_base>300</distance_to_base>", "DistanceToBase", ""},
        {"<distance_between_controllers>300</distance_between_controllers>", "DistanceBetweenControllers", ""},
        {"<key_press>space</key_press>", "Keypress space", ""},
    };
    for (const Case& c : cases) {
        auto condition = readCondition(c.file);
        ASSERT_NE(condition, nullptr) << c.file;
        EXPECT_EQ(condition->getDisplayName(), c.display) << c.file;
        EXPECT_EQ(condition->getMainParameter(), c.main) << c.file;
        auto copy = cloneCondition(condition.get());
        // The copy must have the same dynamic type as the source, so clone has to dispatch on the
        // subclass rather than build a base condition.
        EXPECT_EQ(typeid(*copy), typeid(*condition)) << c.file;
        EXPECT_EQ(copy->texts(), condition->texts()) << c.file;
    }
    // An unknown keyword yields no condition at all, rather than a generic one.
    EXPECT_EQ(readCondition("<dance/>"), nullptr);
}

// The comparison is exact, CRLF pairs and spelling included, so any change to the help string must
// be matched here.
TEST(ConditionHelp, SentenceAndHint) {
    EXPECT_EQ(VelocityGestureCondition::getHelpText(),
              "A Velocity Gesture condition allows you to bind actions to thrusting a controller beyond some velocity "
              "in a given direction.\r\n\r\nPress F1 for more informtation.");
}

// The button's controller takes the point gesture's controller when that comes after the button,
// or when the button has none. A controller inside the button, read after an earlier outer one,
// wins. For example, P1R then P1L gives P1L, and P1L then P1R gives P1R.
TEST(ConditionReading, APointGesturesButtonFollowsALaterController) {
    struct Case {
        const char* file;
        const char* buttonController;
    };
    const Case cases[] = {
        {"<point_gesture><button><controller>P1R</controller><which>2</which></button><controller>P1L</controller></point_gesture>",
         "P1L"},
        {"<point_gesture><controller>P1L</controller><button><controller>P1R</controller><which>2</which></button></point_gesture>",
         "P1R"},
        {"<point_gesture><controller>P2R</controller><button><which>2</which></button></point_gesture>", "P2R"},
    };
    for (const Case& c : cases) {
        auto condition = readCondition(c.file);
        EXPECT_EQ(dynamic_cast<PointGestureCondition&>(*condition).getButtonController(), c.buttonController) << c.file;
    }
}

// Changing the copy's button controller and which must not reach the source. This shows the nested
// button state is copied, not shared.
TEST(ConditionCopy, CloneIsIndependent) {
    auto source = readCondition("<point_gesture><button><controller>P1R</controller><which>2</which></button></point_gesture>");
    auto copy = cloneCondition(source.get());
    auto& point = dynamic_cast<PointGestureCondition&>(*copy);
    EXPECT_EQ(point.getButtonController(), "P1R");
    point.setButtonController("P2L");
    point.setWhich("3");
    EXPECT_EQ(dynamic_cast<PointGestureCondition&>(*source).getButtonController(), "P1R");
    EXPECT_EQ(source->getWhich(), "2");
}

}  // namespace
