// The editor's actions: reading an action element, writing it back, copying,
// and the names the bindings page shows.
#include "ModelTestSupport.h"

#include "editor/model/GridActions.h"
#include "editor/model/TextActions.h"

#include <functional>
#include <typeinfo>

using namespace velkaro::editor;
using modeltest::parse;
using modeltest::written;

namespace {

// Reads the text with the plain parser, then builds the action. The factory returns null for a
// root keyword it does not know.
std::unique_ptr<CZVKAction> readAction(const std::string& xmlText) {
    auto root = parse(xmlText);
    return createEditorAction(*root);
}

// The compact form of just the elements the action's writeXML adds under an empty parent.
std::string writtenAction(const CZVKAction& action) {
    return written([&](tavrinXML::Node& parent) { action.writeXML(&parent); });
}

// name becomes the suffix of the generated test name, through the lambda at the end of the
// instantiation.
struct ActionRoundCase {
    const char* name;
    const char* file;
    const char* saved;  // after a change of the description
};

// An action read from a file is saved as it was written until one of its
// texts changes; then it is written by the rules, which keep what the file
// said that the engine reads differently from a missing element.
class ActionRoundTrip : public ::testing::TestWithParam<ActionRoundCase> {};

// The first check shows that an untouched action is written exactly as read. After the description
// changes, the same action is written by the rules instead.
TEST_P(ActionRoundTrip, SavesWhatTheEngineReads) {
    auto action = readAction(GetParam().file);
    ASSERT_NE(action, nullptr);
    EXPECT_EQ(writtenAction(*action), modeltest::compact(*parse(GetParam().file)));
    action->setDescription("edited");
    EXPECT_EQ(writtenAction(*action), GetParam().saved);
}

// With the rules in force, repeat_on_duration implies repeat=true unless a repeat element comes
// after it, and explicit defaults such as delay_on 0 are dropped. on_only counts as true whenever
// present, and unknown children are written last. adjust_filter writes no description and keeps
// delay_on last, and a single click_pos number keeps a trailing space ("0.5 "). spin_mult
// 1.00000001 is dropped like a missing one, while dead_zone 0 is kept and -1 dropped.
INSTANTIATE_TEST_SUITE_P(
    Cases, ActionRoundTrip,
    ::testing::Values(
        ActionRoundCase{"shared_arguments_before_own",
                  "<key><which>w</which><delay_on>0.5</delay_on><repeat_on_duration>100</repeat_on_duration></key>",
                  "key{description=edited,delay_on=0.5,repeat=true,repeat_on_duration=100,which=w}"},
        ActionRoundCase{"element_text_is_the_key", "<key>w</key>", "key{description=edited,which=w}"},
        ActionRoundCase{"description_first", "<key><which>j</which><description>Jump</description></key>",
                  "key{description=edited,which=j}"},
        ActionRoundCase{"empty_description_hides_and_stays", "<key><description/><which>j</which></key>",
                  "key{description=edited,which=j}"},
        ActionRoundCase{"repeat_after_duration_wins",
                  "<key><repeat_on_duration>100</repeat_on_duration><repeat>false</repeat><which>a</which></key>",
                  "key{description=edited,repeat_on_duration=100,repeat=false,which=a}"},
        ActionRoundCase{"repeat_before_duration_is_overridden",
                  "<key><repeat>false</repeat><repeat_on_duration>100</repeat_on_duration><which>a</which></key>",
                  "key{description=edited,repeat=true,repeat_on_duration=100,which=a}"},
        ActionRoundCase{"explicit_zero_duration_is_kept",
                  "<key><repeat>true</repeat><repeat_on_duration>0</repeat_on_duration><which>a</which></key>",
                  "key{description=edited,repeat=true,repeat_on_duration=0,which=a}"},
        ActionRoundCase{"explicit_defaults_are_left_out",
                  "<key><delay_on>0</delay_on><repeat>false</repeat><auto_off>0</auto_off><which>a</which></key>",
                  "key{description=edited,which=a}"},
        ActionRoundCase{"negative_delay_is_kept", "<key><delay_on>-1</delay_on><which>a</which></key>",
                  "key{description=edited,delay_on=-1,which=a}"},
        ActionRoundCase{"on_only_counts_by_presence", "<key><on_only>false</on_only><which>a</which></key>",
                  "key{description=edited,on_only=true,which=a}"},
        ActionRoundCase{"missing_key_stays_missing", "<key><delay_off>20</delay_off></key>", "key{description=edited,delay_off=20}"},
        ActionRoundCase{"unknown_child_is_kept_last", "<key><hidden>true</hidden><which>a</which></key>",
                  "key{description=edited,which=a,hidden=true}"},
        ActionRoundCase{"no_own_arguments_empty_element", "<mouse_set_origin>x</mouse_set_origin>", "mouse_set_origin{description=edited}"},
        ActionRoundCase{"mouse_button_all_arguments",
                  "<mouse_button><click_pos>0.5 0.25</click_pos><delay_count>2</delay_count><which>right</which></mouse_button>",
                  "mouse_button{description=edited,which=right,delay_count=2,click_pos=0.5 0.25}"},
        ActionRoundCase{"click_pos_single_number", "<mouse_button><which>left</which><click_pos>0.5</click_pos></mouse_button>",
                  "mouse_button{description=edited,which=left,click_pos=0.5 }"},
        ActionRoundCase{"button_missing_stays_missing_and_element_keeps_a_child",
                  "<mouse_button><delay_on>0</delay_on></mouse_button>", "mouse_button{description=edited}"},
        ActionRoundCase{"wheel_missing_direction", "<mouse_wheel><delay_on>0</delay_on></mouse_wheel>",
                  "mouse_wheel{description=edited}"},
        ActionRoundCase{"bare_empty_absolute_toggles", "<mouse_toggle_absolute/>", "mouse_toggle_absolute{description=edited,mode=toggle}"},
        ActionRoundCase{"bare_absolute", "<mouse_toggle_absolute>absolute</mouse_toggle_absolute>",
                  "mouse_toggle_absolute{description=edited,mode=absolute}"},
        ActionRoundCase{"absolute_without_mode_child",
                  "<mouse_toggle_absolute><delay_on>5</delay_on></mouse_toggle_absolute>",
                  "mouse_toggle_absolute{description=edited,delay_on=5,mode=}"},
        // The engine refuses the shared arguments here: the delay stays
        // unread, and no description is written.
        ActionRoundCase{"adjust_filter_refuses_shared_arguments",
                  "<adjust_filter><near_or_far>far</near_or_far><delay_on>20</delay_on><up_or_down>down</up_or_down></adjust_filter>",
                  "adjust_filter{near_or_far=far,up_or_down=down,delay_on=20}"},
        ActionRoundCase{"mouse_enable_inverted_false", "<mouse_enable><inverted>false</inverted></mouse_enable>",
                  "mouse_enable{description=edited}"},
        ActionRoundCase{"joystick_dead_zone_minus_one",
                  "<set_joystick_mode><mode>8_way</mode><dead_zone>-1</dead_zone></set_joystick_mode>",
                  "set_joystick_mode{description=edited,mode=8_way}"},
        ActionRoundCase{"joystick_dead_zone_zero",
                  "<set_joystick_mode><mode>8_way</mode><dead_zone>0</dead_zone><controller>P1L</controller></set_joystick_mode>",
                  "set_joystick_mode{description=edited,mode=8_way,controller=P1L,dead_zone=0}"},
        ActionRoundCase{"spin_multiplier_one", "<calibrate_spin_speed><spin_mult>1.00000001</spin_mult></calibrate_spin_speed>",
                  "calibrate_spin_speed{description=edited}"},
        ActionRoundCase{"spin_multiplier_missing", "<calibrate_spin_speed/>", "calibrate_spin_speed{description=edited}"},
        ActionRoundCase{"spin_multiplier_given", "<calibrate_spin_speed><spin_mult>1.5</spin_mult></calibrate_spin_speed>",
                  "calibrate_spin_speed{description=edited,spin_mult=1.5}"},
        ActionRoundCase{"spin_multiplier_present_but_empty",
                  "<calibrate_spin_speed><spin_mult/></calibrate_spin_speed>", "calibrate_spin_speed{description=edited,spin_mult=}"},
        ActionRoundCase{"auto_enter_after_string_comes_too_late",
                  "<type_string><string>hi</string><auto_enter>false</auto_enter></type_string>",
                  "type_string{description=edited,string=hi}"},
        ActionRoundCase{"auto_enter_before_string",
                  "<type_string><auto_enter>false</auto_enter><string>hi</string><chat_key>t</chat_key></type_string>",
                  "type_string{description=edited,chat_key=t,auto_enter=false,string=hi}"},
        ActionRoundCase{"unread_arguments_of_group_actions_are_kept",
                  "<disable_binding_group><force_off_bindings>true</force_off_bindings><name>g</name></disable_binding_group>",
                  "disable_binding_group{description=edited,name=g,force_off_bindings=true}"},
        ActionRoundCase{"spin_view_order", "<spin_view><duration>500</duration><speed>5</speed><degrees>90</degrees></spin_view>",
                  "spin_view{description=edited,degrees=90,speed=5,duration=500}"}),
    [](const auto& info) { return std::string(info.param.name); });

// make builds a fresh action and changes it. saved is its compact form, written by the rules
// because the action never came from a file.
struct EditedCase {
    const char* name;
    std::function<std::unique_ptr<CZVKAction>()> make;
    const char* saved;
};

class EditedActionWriting : public ::testing::TestWithParam<EditedCase> {};

TEST_P(EditedActionWriting, LeavesDefaultsOut) {
    EXPECT_EQ(writtenAction(*GetParam().make()), GetParam().saved);
}

// The returned function makes a default Kind, applies fn to it and hands it back as the base type.
// fn is captured by copy, so the case can outlive the lambda passed in.
template <class Kind, class Fn>
std::function<std::unique_ptr<CZVKAction>()> edited(Fn fn) {
    return [fn] {
        auto action = std::make_unique<Kind>();
        fn(*action);
        return std::unique_ptr<CZVKAction>(std::move(action));
    };
}

// Values are compared as text: "00" and "abc" are written while "-1" and ".5" are not, so a
// numerically zero "00" still counts as given. Flags are written only when exactly "true", so
// "True" is left out. A repeat_off_duration also writes repeat=false.
INSTANTIATE_TEST_SUITE_P(
    Cases, EditedActionWriting,
    ::testing::Values(
        EditedCase{"fresh_key", edited<KeyPressAction>([](auto&) {}), "key{which=a}"},
        EditedCase{"number_rule_is_a_text_comparison",
                   edited<KeyPressAction>([](auto& a) {
                       // Of these four values only delay_off "00" and disable_time "abc" appear in
                       // the saved form.
                       a.setDelayOn("-1");
                       a.setDelayOff("00");
                       a.setAutoOff(".5");
                       a.setDisableTime("abc");
                   }),
                   "key{delay_off=00,disable_time=abc,which=a}"},
        EditedCase{"flags_only_as_true",
                   edited<KeyPressAction>([](auto& a) {
                       a.setOnOnly("True");
                       a.setOffOnly("true");
                   }),
                   "key{off_only=true,which=a}"},
        EditedCase{"repeat_off_with_durations",
                   edited<KeyPressAction>([](auto& a) { a.setRepeatOffDuration("30"); }),
                   "key{repeat_off_duration=30,repeat=false,which=a}"},
        EditedCase{"fresh_spin_calibration", edited<CalibrateSpinAction>([](auto&) {}), "calibrate_spin_speed="},
        EditedCase{"fresh_type_string", edited<TypeStringAction>([](auto&) {}), "type_string{string=}"},
        EditedCase{"fresh_wheel", edited<MouseWheelAction>([](auto&) {}), "mouse_wheel{direction=}"},
        EditedCase{"click_position_y_only",
                   edited<MouseButtonAction>([](auto& a) {
                       a.setWhich("left");
                       // An empty x with a given y is written as " 0.3", with a leading space.
                       a.setClickPos("", "0.3");
                   }),
                   "mouse_button{which=left,click_pos= 0.3}"}),
    [](const auto& info) { return std::string(info.param.name); });

// What a value element holds besides its text (comments, character data,
// elements) stays when another value of the action changes.
TEST(ActionWriting, ValuesKeepWhatTheirElementsHeld) {
    // change edits one value of the read action; saved is the result written by the rules.
    struct Case {
        const char* file;
        std::function<void(CZVKAction&)> change;
        const char* saved;
    };
    // Comments and CDATA inside untouched value elements survive another value's change, and so
    // does an element child of click_pos. Setting the click position itself replaces its element,
    // so the unit child is lost.
    const Case cases[] = {
        {"<type_string><string><![CDATA[hi]]></string><chat_key>t<!--chat--></chat_key></type_string>",
         [](CZVKAction& a) { dynamic_cast<TypeStringAction&>(a).setInterval("30"); },
         "type_string{chat_key{#text=t,#comment=chat},string{#cdata-section=hi},interval=30}"},
        {"<mouse_button><click_pos>0.5 0.25<unit>fraction</unit></click_pos><which>left</which></mouse_button>",
         [](CZVKAction& a) { a.setDelayOn("10"); },
         "mouse_button{delay_on=10,which=left,click_pos{#text=0.5 0.25,unit=fraction}}"},
        {"<mouse_button><click_pos>0.5 0.25<unit>fraction</unit></click_pos><which>left</which></mouse_button>",
         [](CZVKAction& a) { dynamic_cast<MouseButtonAction&>(a).setClickPos("0.1", "0.25"); },
         "mouse_button{which=left,click_pos=0.1 0.25}"},
    };
    for (const Case& c : cases) {
        // parseWhole is used because the plain parser would not keep the comment and CDATA nodes
        // these cases depend on.
        auto action = createEditorAction(*modeltest::parseWhole(c.file));
        ASSERT_NE(action, nullptr) << c.file;
        c.change(*action);
        EXPECT_EQ(writtenAction(*action), c.saved) << c.file;
    }
}

// Each keyword gives an action reporting that keyword, and cloneAction keeps both the keyword and
// the dynamic type.
TEST(ActionFactory, EveryKeywordMakesItsKind) {
    const char* keywords[] = {"key", "mouse_set_origin", "mouse_button", "mouse_enable", "center_and_enable_mouse",
                              "toggle_mouse_mode", "set_mouse_mode", "mouse_wheel", "disable_binding",
                              "enable_binding", "disable_binding_group", "enable_binding_group", "print_mouse_pos",
                              "click_grid", "action_grid", "type_string", "adjust_filter", "mouse_toggle_absolute",
                              "sensitivity_multiplier", "force_freelook_blend", "disable_mouselook",
                              "disable_freelook", "calibrate_spin_speed", "reset_binding", "set_joystick_mode",
                              "set_active_pixels", "calibrate_relative_cursor", "show_on_screen_keyboard",
                              "disable_active_game", "spin_view", "sync_relative_cursor"};
    for (const char* keyword : keywords) {
        auto action = readAction(std::string("<") + keyword + "/>");
        ASSERT_NE(action, nullptr) << keyword;
        EXPECT_EQ(action->getTypeKeyword(), keyword);
        auto copy = cloneAction(action.get());
        EXPECT_EQ(copy->getTypeKeyword(), keyword);
        EXPECT_EQ(copy->getTypeName(), action->getTypeName());
        EXPECT_EQ(typeid(*copy), typeid(*action));
    }
    // Keywords are matched case-sensitively, and an unknown keyword yields null.
    EXPECT_EQ(readAction("<KEY/>"), nullptr);
    EXPECT_EQ(readAction("<mouse_click/>"), nullptr);
}

// The type names do not follow the keywords in one pattern. A key_grid element reads as the action
// grid and reports "ActionGrid". The summaries keep their spacing exactly, such as the three
// spaces in the pixel summary and the trailing spaces of the spin summary.
TEST(ActionNames, TypeNamesAndSummaries) {
    struct Case {
        const char* file;
        const char* typeName;
        const char* summary;
    };
    const Case cases[] = {
        {"<key>w</key>", "Key", "w"},
        {"<set_mouse_mode>freelook</set_mouse_mode>", "SetMouseModeAction", "freelook"},
        {"<adjust_filter><near_or_far>near</near_or_far><up_or_down>up</up_or_down></adjust_filter>", "AdjustFilter",
         "near up"},
        {"<set_joystick_mode><mode>blend</mode><controller>P1R</controller></set_joystick_mode>", "SetJoystickMode",
         "P1R blend"},
        {"<set_active_pixels><horiz>640</horiz><vert>480</vert></set_active_pixels>", "SetActivePixels",
         "x: 640   y: 480"},
        {"<spin_view><degrees>90</degrees><duration>500</duration></spin_view>", "SpinView",
         "angle: 90  duration: 500  "},
        {"<sync_relative_cursor/>", "Syncronize Relative Cursor", ""},
        {"<click_grid/>", "ClickGrid", ""},
        {"<key_grid/>", "ActionGrid", ""},
    };
    for (const Case& c : cases) {
        auto action = readAction(c.file);
        ASSERT_NE(action, nullptr) << c.file;
        EXPECT_EQ(action->getTypeName(), c.typeName) << c.file;
        EXPECT_EQ(action->getArgumentSummary(), c.summary) << c.file;
    }
}

// The first two texts are matched in full. The key's text is only searched for its closing hint.
TEST(ActionHelp, TextsEndWithTheHelpHint) {
    EXPECT_EQ(ActionGridAction::getKeyGridHelpText(), "Deprecated, use ActionGrid instead. \r\n\r\nPress F1 for more information.");
    EXPECT_EQ(DisableActiveGameAction::getHelpText(),
              "A Disable Active Game will disable the current active game. Only the global.zvk uses this action. "
              "\r\n\r\nPress F1 for more information.");
    EXPECT_NE(KeyPressAction::getHelpText().find("\r\n\r\nPress F1 for more informtation."), std::string::npos);
}

// Changes made through the copy must not reach the source. The source's delay_on reads "0"
// although the file gave none, and its saved form still matches the file.
TEST(ActionCopy, CloneIsIndependent) {
    auto source = readAction("<mouse_button><which>right</which><delay_count>2</delay_count><click_pos>1 2</click_pos></mouse_button>");
    auto copy = cloneAction(source.get());
    auto& button = dynamic_cast<MouseButtonAction&>(*copy);
    EXPECT_EQ(button.getDelayCount(), "2");
    EXPECT_EQ(button.getClickPosX(), "1");
    EXPECT_EQ(button.getClickPosY(), "2");
    button.setWhich("left");
    button.setDelayOn("100");
    EXPECT_EQ(dynamic_cast<MouseButtonAction&>(*source).getWhich(), "right");
    EXPECT_EQ(source->getDelayOn(), "0");
    EXPECT_EQ(writtenAction(*source), "mouse_button{which=right,delay_count=2,click_pos=1 2}");
}

// ---------------------------------------------------------------- grids

TEST(GridReading, GridsAreSavedAsWrittenThenByTheRules) {
    // Positions are rewritten as numbers: "0.50 2" becomes "0.5 2", a single number gets a y of 0,
    // and a non-number becomes "0 0". Printing keeps eight significant digits, so 0.123456789
    // becomes 0.12345679 and "1e-5" becomes "1e-05". Two position lists merge into one that takes
    // each resolution where given and the positions of the last list only. Unknown cells such as
    // "other" and "dance" move to the end of their list.
    struct Case {
        const char* file;
        const char* saved;  // after a change of the description
    };
    const Case cases[] = {
        // The resolution stays although no position does.
        {"<click_grid><click_pos_list><horizontal_resolution>800</horizontal_resolution></click_pos_list></click_grid>",
         "click_grid{description=edited,click_pos_list{horizontal_resolution=800}}"},
        {"<click_grid><click_pos_list><pos>0.50 2</pos><pos>0.25</pos><pos>x 3</pos><pos>0.123456789 1e-5</pos></click_pos_list></click_grid>",
         "click_grid{description=edited,click_pos_list{pos=0.5 2,pos=0.25 0,pos=0 0,pos=0.12345679 1e-05}}"},
        {"<click_grid><click_pos_list><horizontal_resolution>800</horizontal_resolution><pos>1 1</pos></click_pos_list>"
         "<click_pos_list><vertical_resolution>600</vertical_resolution><pos>2 2</pos></click_pos_list></click_grid>",
         "click_grid{description=edited,click_pos_list{horizontal_resolution=800,vertical_resolution=600,pos=2 2}}"},
        {"<click_grid><controller>P1L</controller><num_cols>1</num_cols></click_grid>",
         "click_grid{description=edited,controller=P1L,num_cols=1}"},
        {"<click_grid><pin>top_left</pin><controller>P1R</controller><mouse_button>left</mouse_button></click_grid>",
         "click_grid{description=edited,controller=P1R,mouse_button=left,pin=top_left}"},
        // A key grid stays one while its cells are plain keys.
        {"<key_grid><controller>P1R</controller><num_cols>3</num_cols><num_rows>1</num_rows>"
         "<key_list><key>a</key><other/><key>b</key><key>c</key></key_list></key_grid>",
         "key_grid{description=edited,controller=P1R,num_cols=3,num_rows=1,key_list{key=a,key=b,key=c,other=}}"},
        {"<action_grid><action_list><key>a</key><dance/><mouse_wheel>up</mouse_wheel></action_list>"
         "<interval>25</interval><delay_string>50</delay_string></action_grid>",
         "action_grid{description=edited,delay_string=50,interval=25,action_list{key=a,mouse_wheel=up,dance=}}"},
    };
    for (const Case& c : cases) {
        auto action = readAction(c.file);
        ASSERT_NE(action, nullptr) << c.file;
        EXPECT_EQ(writtenAction(*action), modeltest::compact(*parse(c.file))) << c.file;
        action->setDescription("edited");
        EXPECT_EQ(writtenAction(*action), c.saved) << c.file;
    }
}

// A key_grid is held as an action grid but saved as key_grid while every cell is a plain key, even
// after a key changes. Once one cell gains a delay, the grid is saved as action_grid, with that
// cell in full form.
TEST(GridWriting, AKeyGridBecomesAnActionGridOnlyWhenItsCellsAreMoreThanKeys) {
    auto action = readAction("<key_grid><num_cols>2</num_cols><key_list><key>a</key><key>b</key></key_list></key_grid>");
    auto& grid = dynamic_cast<ActionGridAction&>(*action);
    EXPECT_EQ(grid.getTypeKeyword(), "action_grid");
    dynamic_cast<KeyPressAction&>(*grid.getActionList()[1]).setWhich("c");
    EXPECT_EQ(writtenAction(grid), "key_grid{num_cols=2,key_list{key=a,key=c}}");
    grid.getActionList()[1]->setDelayOn("20");
    EXPECT_EQ(writtenAction(grid), "action_grid{num_cols=2,action_list{key=a,key{delay_on=20,which=c}}}");
}

// The copy's cells are different objects, so destroying the copy must leave the source's cells
// valid and unchanged.
TEST(GridCopy, CopiedActionGridOwnsCopiesOfItsCells) {
    auto source = readAction("<action_grid><action_list><key>a</key><key>b</key></action_list></action_grid>");
    auto& grid = dynamic_cast<ActionGridAction&>(*source);
    auto copy = cloneAction(source.get());
    auto& copiedGrid = dynamic_cast<ActionGridAction&>(*copy);
    ASSERT_EQ(copiedGrid.getActionList().size(), 2u);
    EXPECT_NE(copiedGrid.getActionList()[0], grid.getActionList()[0]);
    dynamic_cast<KeyPressAction&>(*copiedGrid.getActionList()[0]).setWhich("z");
    copy.reset();  // deleting the copy leaves the source's cells alone
    EXPECT_EQ(dynamic_cast<KeyPressAction&>(*grid.getActionList()[0]).getWhich(), "a");
}

// Counts above 25 are shown as 25, while the file's 30 is kept on save. Setting the column count,
// even to the shown 25, replaces the stored value.
TEST(GridSize, CountsFromFilesAreCappedForTheEditorsButKeptInTheFile) {
    auto action = readAction("<action_grid><num_cols>30</num_cols><num_rows>25</num_rows></action_grid>");
    auto& grid = dynamic_cast<GridAction&>(*action);
    EXPECT_EQ(grid.getNumCols(), "25");
    EXPECT_EQ(grid.getNumRows(), "25");
    EXPECT_EQ(grid.storedNumCols(), "30");
    EXPECT_EQ(writtenAction(grid), "action_grid{num_cols=30,num_rows=25}");
    grid.setNumCols(grid.getNumCols());
    EXPECT_EQ(writtenAction(grid), "action_grid{num_cols=25,num_rows=25}");
}

// setActionList takes ownership of cells new to the grid and gives up the ones left out without
// deleting them. A cell listed twice appears once: [first, added, added] leaves two entries.
TEST(GridCells, SetActionListTakesTheNewAndReleasesTheRemoved) {
    ActionGridAction grid;
    auto first = std::make_unique<KeyPressAction>();
    auto second = std::make_unique<KeyPressAction>();
    second->setWhich("b");
    // first is handed over with release. second stays with its unique_ptr until the next line, and
    // the grid gives it up again later.
    grid.setActionList({first.release(), second.get()});
    KeyPressAction* removed = second.release();
    std::vector<CZVKAction*> kept = grid.getActionList();
    kept.pop_back();
    auto added = new MouseWheelAction();
    kept.push_back(added);
    kept.push_back(added);  // listed twice: owned once
    // The pointer at 918 is no longer listed, so its ownership returns to the test, which deletes
    // it below.
    grid.setActionList(kept);
    EXPECT_EQ(grid.getActionList().size(), 2u);
    EXPECT_EQ(grid.getActionList()[1], added);
    delete removed;  // the caller's now
}

}  // namespace
