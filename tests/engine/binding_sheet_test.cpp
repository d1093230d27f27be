// The binding sheet of a game: the page frame, the layout sheet's labels and
// complex bindings, auto-bind labels, groups, and the readable sheet's tables.
#include "BindingSheetTestSupport.h"

#include <functional>

namespace enginetest {
namespace {

using velkarotest::XhtmlPage;
using Strings = std::vector<std::string>;

// Sheet style numbers passed to createConfigurationFile.
constexpr int kReadable = 0;
constexpr int kLayout = 1;

// ---------------------------------------------------------------- page frame

struct FrameCase {
    const char* name;
    int style;
    bool header;
    // Runs the style's own expectations after the checks shared by every case.
    std::function<void(const XhtmlPage&)> check;
};

// Makes gtest print the case name instead of the struct's bytes.
void PrintTo(const FrameCase& c, std::ostream* os) { *os << c.name; }

class SheetFrame : public BindingSheetTest, public ::testing::WithParamInterface<FrameCase> {};

TEST_P(SheetFrame, HoldsWhatTheStyleAndHeaderAskFor)
{
    // The adjacent literals form one string before the binding text is appended.
    Game* game = loadOne("shooter.zvk", "<full_name>Shooter</full_name><author>Ann</author>"
                                        "<description>Run and jump</description>" +
                                            binding("Jump", button("P1R", "1"), key("space")));
    const auto page = sheet(game, GetParam().style, GetParam().header);
    EXPECT_EQ(page->texts("/h:html/h:head/h:title"), Strings{"Shooter"});
    // With no resources folder given, links are relative paths starting with "../".
    EXPECT_EQ(page->texts("//h:link/@href"), Strings{"../css/gamecfg.css"});
    EXPECT_EQ(page->texts("//h:link/@rel"), Strings{"stylesheet"});
    // The author line and the description each sit in their own center element.
    EXPECT_EQ(page->texts("//h:td[@class='author']/h:center"), (Strings{"Created By: Ann", "Run and jump"}));
    GetParam().check(*page);
}

const FrameCase kFrameCases[] = {
    {"LayoutWithHeader", kLayout, true,
     [](const XhtmlPage& page) {
         EXPECT_EQ(page.texts("//h:div[@class='tavrin_logo']/h:img[@class='tavrin_img']/@src"),
                   Strings{"../images/tavrin_logo.png"});
         // Searched in the raw page text, so the entity reference is seen as written rather than
         // decoded.
         EXPECT_NE(page.text().find("<font class=\"velkaro_bindings_font\">Tavrin Velkaro&trade; Bindings</font>"),
                   std::string::npos)
             << page.text();
         EXPECT_EQ(page.texts("//h:h1"), Strings{"Shooter"});
         EXPECT_EQ(page.texts("//h:td[@class='layout_sheet']/h:div/h:img/@src"),
                   Strings{"../images/ombrel_layout.png"});
     }},
    {"LayoutWithoutHeader", kLayout, false,
     [](const XhtmlPage& page) {
         EXPECT_EQ(page.count("//h:div[@class='tavrin_logo']"), 0);
         EXPECT_EQ(page.count("//h:h1"), 0);
         EXPECT_EQ(page.text().find("velkaro_bindings"), std::string::npos);
         // Without the header, the layout picture switches to a different file.
         EXPECT_EQ(page.texts("//h:td[@class='layout_sheet']/h:div/h:img/@src"),
                   Strings{"../images/ombrel_layout_logo.png"});
     }},
    {"ReadableHasTablesAndNoPicture", kReadable, true,
     [](const XhtmlPage& page) {
         EXPECT_EQ(page.texts("//h:td[@class='hand']"), (Strings{"LEFT HAND", "RIGHT HAND"}));
         EXPECT_EQ(page.count("//h:td[@class='layout_sheet']"), 0);
     }},
    {"OtherStyleIsTheFrameOnly", 2, true,
     [](const XhtmlPage& page) {
         // Style 2 gets an empty layout table and nothing else inside it.
         EXPECT_EQ(page.count("//h:table[@class='layout_sheet']"), 1);
         EXPECT_EQ(page.count("//h:table[@class='layout_sheet']/h:tr/*"), 0);
     }},
};

INSTANTIATE_TEST_SUITE_P(BindingSheet, SheetFrame, ::testing::ValuesIn(kFrameCases),
                         [](const ::testing::TestParamInfo<FrameCase>& info) { return std::string(info.param.name); });

TEST_F(BindingSheetTest, AGameWithoutAuthorOrDescriptionHasNoCreditsRow)
{
    Game* game = loadOne("plain.zvk", "<full_name>Plain</full_name>");
    const auto page = sheet(game, kLayout);
    EXPECT_EQ(page->count("//h:table[@class='author']"), 0);
    // With neither author nor description, the main table keeps a single row.
    EXPECT_EQ(page->count("//h:table[@class='main']/h:tr"), 1);
}

// ---------------------------------------------------------------- layout labels

struct LabelCase {
    const char* name;
    // Binding elements appended after the game's name.
    std::string bindings;
    // Every label's class and fonts, in page order.
    std::vector<std::pair<std::string, Strings>> labels;
    Strings complex;  // names of the bindings listed below the picture
};

void PrintTo(const LabelCase& c, std::ostream* os) { *os << c.name; }

class LayoutLabels : public BindingSheetTest, public ::testing::WithParamInterface<LabelCase> {};

TEST_P(LayoutLabels, StandAtTheirPlacesInTheirOrder)
{
    Game* game = loadOne("labels.zvk", "<full_name>Labels</full_name>" + GetParam().bindings);
    const auto page = sheet(game, kLayout);
    Strings expectedClasses;
    for (const auto& [labelClass, fonts] : GetParam().labels) {
        expectedClasses.push_back(labelClass);
        EXPECT_EQ(label(*page, labelClass), fonts) << labelClass;
        // The title holds the whole text in the order shown, for a label the
        // stylesheet has to shorten.
        std::string whole;
        for (const std::string& font : fonts)
            whole += (whole.empty() ? "" : " ") + font.substr(font.find(':') + 1);
        EXPECT_EQ(page->texts("//h:div[@class='" + labelClass + "']/@title"), Strings{whole}) << labelClass;
    }
    // Checks that exactly these labels exist, in this page order.
    EXPECT_EQ(labelClasses(*page), expectedClasses);
    Strings complex;
    // Rows are flattened, so only the order of complex bindings is checked here.
    for (const Strings& row : complexRows(*page))
        complex.insert(complex.end(), row.begin(), row.end());
    EXPECT_EQ(complex, GetParam().complex);
}

// Font order depends on the place: left button 3 reads action first, right button 2 name first. A
// filter appends text such as " (Hold)", and a third binding at one place moves below the picture.
// Mouse actions show as lmb, rmb or mwu, only the first action shows, and a non-key first action
// shows no action font. An empty description hides a binding, and a binding whose only condition
// is hidden is hidden too.
const LabelCase kLabelCases[] = {
    {"HoldOnLeftButton3ReadsActionFirst",
     binding("Melee", button("P1L", "3", "<filter>hold</filter>"), key("v")),
     {{"left_button_3_a", {"action_font:v", "condition_font:Melee (Hold)"}}},
     {}},
    {"DoubleTapOnRightButton2ReadsNameFirst",
     binding("Reload", button("P1R", "2", "<filter>double_tap</filter>"), key("r")),
     {{"right_button_2_a", {"condition_font:Reload (Double Tap)", "action_font:r"}}},
     {}},
    {"ThirdLabelAtOnePlaceGoesBelowThePicture",
     binding("A", button("P1R", "1"), key("a")) + binding("B", button("P1R", "1"), key("b")) +
         binding("C", button("P1R", "1"), key("c")),
     {{"right_button_1_a", {"action_font:a", "condition_font:A"}},
      {"right_button_1_b", {"action_font:b", "condition_font:B"}}},
     {"C"}},
    {"StartSidesDependOnTheHand",
     binding("Menu", button("P1L", "start"), key("esc")) + binding("Scores", button("P1R", "start"), key("tab")),
     {{"left_button_start_a", {"action_font:esc", "condition_font:Menu"}},
      {"right_button_start_a", {"condition_font:Scores", "action_font:tab"}}},
     {}},
    {"BumperSidesDependOnTheHand",
     binding("Sprint", button("P1L", "bumper"), key("left_shift")) +
         binding("Aim", button("P1R", "bumper"), "<mouse_button>right</mouse_button>"),
     {{"left_button_bumper_a", {"condition_font:Sprint", "action_font:left_shift"}},
      {"right_button_bumper_a", {"action_font:rmb", "condition_font:Aim"}}},
     {}},
    {"TriggerWheelAndJoystickDirections",
     binding("Fire", "<trigger><controller>P1R</controller></trigger>", "<mouse_button>left</mouse_button>") +
         binding("Next", joystick("P1R", "up"), "<mouse_wheel>up</mouse_wheel>") +
         binding("Strafe", joystick("P1L", "up_left"), key("q")) +
         binding("Any", joystick("P1R", "any"), key("x")) + binding("Stick", button("P1L", "joystick"), key("z")),
     {{"right_trigger_a", {"condition_font:Fire", "action_font:lmb"}},
      {"right_joystick_up_a", {"condition_font:Next", "action_font:mwu"}},
      {"left_joystick_up_left_a", {"action_font:q", "condition_font:Strafe"}},
      {"right_joystick_a", {"action_font:x", "condition_font:Any"}},
      {"left_button_joystick_a", {"condition_font:Stick", "action_font:z"}}},
     {}},
    {"OnlyTheFirstActionAndOnlyKeysOrMouseShow",
     binding("Origin", button("P1R", "3"), "<mouse_set_origin/>" + key("k")) +
         binding("Two", button("P1R", "4"), key("1") + key("2")),
     {{"right_button_3_a", {"condition_font:Origin"}},
      {"right_button_4_a", {"condition_font:Two", "action_font:1"}}},
     {}},
    {"HiddenBindingsAndHiddenConditionsAreNotShown",
     binding("Hidden", button("P1R", "1"), key("h"), "") +
         binding("Unseen", button("P1R", "2", "<hidden>true</hidden>"), key("u")) +
         binding("Shown", button("P1R", "2", "<hidden>true</hidden>") + button("P1L", "2"), key("s")),
     {{"left_button_2_a", {"condition_font:Shown", "action_font:s"}}},
     {}},
    {"GesturesAndTwoConditionsGoBelowThePicture",
     binding("Lean", "<tilt_gesture><controller>P1R</controller><direction>cw</direction></tilt_gesture>", key("e")) +
         binding("Chord", button("P1L", "start") + button("P1R", "start"), key("f5")) +
         binding("Swing", "<velocity_gesture><controller>P1L</controller></velocity_gesture>", key("v")) +
         binding("Throw", "<point_gesture><controller>P1R</controller></point_gesture>", key("g")),
     {},
     {"Lean", "Chord", "Swing", "Throw"}},
    {"ConditionsOnNoControllerInputGoBelowThePicture",
     binding("Check", "<binding_check><name>Jump</name></binding_check>", key("k")) +
         binding("Typed", "<key_press><which>space</which></key_press>", key("x")),
     {},
     {"Check", "Typed"}},
};

// Cases are named after their name field.
INSTANTIATE_TEST_SUITE_P(BindingSheet, LayoutLabels, ::testing::ValuesIn(kLabelCases),
                         [](const ::testing::TestParamInfo<LabelCase>& info) { return std::string(info.param.name); });

TEST_F(BindingSheetTest, ComplexBindingsShowAPicturePerConditionWithATitle)
{
    Game* game = loadOne(
        "complex.zvk",
        "<full_name>Complex</full_name>" +
            binding("Chord", button("P1L", "1") + "<trigger><controller>P1R</controller></trigger>", key("c")) +
            binding("Throw",
                    "<point_gesture><controller>P1R</controller><direction>left</direction>"
                    "<button><controller>P1L</controller><which>2</which></button></point_gesture>",
                    key("g")) +
            binding("Not both", button("P1L", "3", "<filter>inverted</filter>") + button("P1L", "4"), key("n")) +
            binding("Guarded", "<binding_check><name>Chord</name></binding_check>" + button("P1R", "4"), key("q")));
    const auto page = sheet(game, kLayout);
    // cell(n) is the nth complex cell in the whole page, counted from 1.
    auto cell = [](int n) { return "(//h:td[@class='complex_main_table'])[" + std::to_string(n) + "]"; };
    // Condition pictures follow the order of the binding's conditions.
    EXPECT_EQ(page->texts(cell(1) + "//h:img/@src"),
              (Strings{"../images/left_button_1.png", "../images/right_trigger.png"}));
    // Button titles put two spaces before "Press".
    EXPECT_EQ(page->texts(cell(1) + "//h:img/@title"), (Strings{"left button_1  Press", "right trigger  Press"}));
    EXPECT_EQ(page->texts(cell(1) + "//h:font"), (Strings{"Chord", "c"}));
    // A point gesture made while a button is held: the button, then the gesture.
    EXPECT_EQ(page->texts(cell(2) + "//h:img/@src"),
              (Strings{"../images/left_button_2.png", "../images/right_point_left.png"}));
    // The gesture title has a single space before "Press".
    EXPECT_EQ(page->texts(cell(2) + "//h:img/@title"), (Strings{"left button_2  Press", "right point left Press"}));
    // "Not Pressing" has no picture; neither has a condition on no input.
    EXPECT_EQ(page->texts(cell(3) + "//h:img/@src"), Strings{"../images/left_button_4.png"});
    EXPECT_EQ(page->texts(cell(4) + "//h:img/@src"), Strings{"../images/right_button_4.png"});
    // Two cells in the picture table, one per condition, although only one holds a picture.
    EXPECT_EQ(page->count(cell(3) + "//h:table[@class='complex_img_table']//h:td"), 2);
}

TEST_F(BindingSheetTest, ComplexRowsHoldThreeBindingsOrNineConditions)
{
    std::string bindings;
    for (int i = 1; i <= 7; ++i)
        bindings += binding("Pair" + std::to_string(i), button("P1L", "1") + button("P1R", "1"), key("a"));
    std::string ten;
    for (int i = 0; i < 10; ++i)
        ten += button(i % 2 ? "P1L" : "P1R", std::to_string(1 + i % 4));
    bindings += binding("Ten", ten, key("t")) + binding("After", button("P1L", "2") + button("P1R", "2"), key("b"));
    Game* game = loadOne("rows.zvk", "<full_name>Rows</full_name>" + bindings);
    const auto page = sheet(game, kLayout);
    // Three bindings close a row. Pair7 (2 conditions) plus Ten (10) passes nine conditions, so
    // that row closes after two bindings and After starts a fourth row.
    EXPECT_EQ(complexRows(*page), (std::vector<Strings>{{"Pair1", "Pair2", "Pair3"},
                                                        {"Pair4", "Pair5", "Pair6"},
                                                        {"Pair7", "Ten"},
                                                        {"After"}}));
}

// ---------------------------------------------------------------- auto-bind labels

TEST_F(BindingSheetTest, MovementKeysStandAtTheJoystickDirections)
{
    Game* game = loadOne("move.zvk", "<full_name>Move</full_name>"
                                     "<joystick_config><controller>P1L</controller><mode>blend</mode>"
                                     "<auto_bind>wasd</auto_bind></joystick_config>");
    const auto page = sheet(game, kLayout);
    EXPECT_EQ(labelClasses(*page), (Strings{"left_joystick_up_a", "left_joystick_right_a", "left_joystick_down_a",
                                            "left_joystick_left_a"}));
    EXPECT_EQ(label(*page, "left_joystick_up_a"), (Strings{"condition_font:Movement", "action_font:W"}));
    EXPECT_EQ(label(*page, "left_joystick_right_a"), (Strings{"condition_font:Movement", "action_font:D"}));
    EXPECT_EQ(label(*page, "left_joystick_down_a"), (Strings{"condition_font:Movement", "action_font:S"}));
    // Only the left direction reads action first.
    EXPECT_EQ(label(*page, "left_joystick_left_a"), (Strings{"action_font:A", "condition_font:Movement"}));
    // Even with no complex bindings, the complex table holds one empty row.
    EXPECT_EQ(complexRows(*page), std::vector<Strings>{Strings{}});
}

TEST_F(BindingSheetTest, LookLabelsStandAtTheMouseJoystickOfEveryGroup)
{
    for (const bool inverted : {false, true}) {
        SCOPED_TRACE(inverted ? "inverted pitch" : "normal pitch");
        // Set before loading, so the game read in this pass sees the setting.
        engine->setInvertDualAnalogPitch(inverted);
        // A new file name each pass, so each pass loads its own game.
        Game* game = loadOne(inverted ? "look2.zvk" : "look1.zvk",
                             "<full_name>Look</full_name>"
                             "<joystick_config><controller>P1R</controller><mode>mouse_move</mode></joystick_config>" +
                                 binding("Jump", button("P1R", "1"), key("space")) +
                                 "<binding_group><name>Boat</name>" + binding("Row", button("P1L", "1"), key("r")) +
                                 "</binding_group>");
        const auto page = sheet(game, kLayout);
        // Inverted pitch swaps the up and down look labels; left and right stay.
        const std::string up = inverted ? "condition_font:Look Down" : "condition_font:Look Up";
        const std::string down = inverted ? "condition_font:Look Up" : "condition_font:Look Down";
        const std::vector<std::pair<std::string, std::string>> expected = {
            {"right_joystick_up_a", up},
            {"right_joystick_right_a", "condition_font:Look Right"},
            {"right_joystick_down_a", down},
            {"right_joystick_left_a", "condition_font:Look Left"},
        };
        for (const auto& [labelClass, font] : expected)
            EXPECT_EQ(label(*page, labelClass), (Strings{font, font})) << labelClass << " in both groups";
    }
}

// ---------------------------------------------------------------- groups

TEST_F(BindingSheetTest, EachLaterGroupGetsATitleAndATableOfItsOwn)
{
    Game* game = loadOne("groups.zvk", "<full_name>Groups</full_name>"
                                       "<binding_group><name>Car &amp; boat</name>" +
                                           binding("Drive", button("P1R", "1"), key("w")) + "</binding_group>" +
                                           binding("Jump", button("P1R", "1"), key("space")) +
                                           "<binding_group><name>Plane</name>" +
                                           binding("Fly", button("P1R", "2"), key("f")) + "</binding_group>");
    for (const int style : {kLayout, kReadable}) {
        SCOPED_TRACE(style);
        const auto page = sheet(game, style);
        // The first group (the file's first binding) has no title.
        EXPECT_EQ(page->texts("//h:td[@class='group']/h:text"), (Strings{"", "Plane"}));
        // The layout sheet puts two line breaks in the group cells and the readable sheet four.
        EXPECT_EQ(page->count("//h:td[@class='group']/h:br"), style == kLayout ? 2 : 4);
        // Two main tables stand directly in the body; another sits inside a center element.
        EXPECT_EQ(page->count("/h:html/h:body/h:table[@class='main']"), 2);
        const std::string names = style == kLayout ? "//h:font[@class='condition_font']"
                                                   : "//h:font[@class='binding_name']";
        // Drive is in the main table inside the center element; Jump and Fly are in the two tables
        // directly in the body, in that order.
        EXPECT_EQ(page->texts("//h:center/h:table[@class='main']" + names), Strings{"Drive"});
        EXPECT_EQ(page->texts("(/h:html/h:body/h:table[@class='main'])[1]" + names), Strings{"Jump"});
        EXPECT_EQ(page->texts("(/h:html/h:body/h:table[@class='main'])[2]" + names), Strings{"Fly"});
    }
}

// ---------------------------------------------------------------- readable tables

TEST_F(BindingSheetTest, ReadableTablesListEachHandsBindings)
{
    Game* game = loadOne(
        "readable.zvk",
        "<full_name>Readable</full_name>" + binding("Melee", button("P1L", "3", "<filter>hold</filter>"), key("v")) +
            binding("Fire", "<trigger><controller>P1R</controller></trigger>",
                    "<mouse_button>left</mouse_button>" + key("f")) +
            binding("Quiet", button("P1R", "2", "<hidden>true</hidden>"), key("q")) +
            binding("Hidden", button("P1R", "1"), key("h"), "") +
            binding("", joystick("P1L", "down_left"), key("c")) +
            binding("Guard", "<binding_check><name>Fire</name></binding_check>" + button("P1L", "4"), key("g")) +
            binding("Lefty", button("P1R", "1"), key("l"), "shown", "<hand>left</hand>"));
    const auto page = sheet(game, kReadable);
    // The first both_hands cell lists the left hand's bindings, the second the right hand's.
    const std::string left = "(//h:td[@class='both_hands'])[1]//h:td[@class='binding']";
    const std::string right = "(//h:td[@class='both_hands'])[2]//h:td[@class='binding']";
    // A binding read with a hand element is listed under that hand.
    EXPECT_EQ(page->texts(left + "/h:font[@class='binding_name']"), (Strings{"Melee", "Guard", "Lefty"}));
    EXPECT_EQ(page->texts(right + "/h:font[@class='binding_name']"), (Strings{"Fire", "Quiet"}));
    EXPECT_EQ(page->texts(left + "//h:font[@class='condition_action']"),
              (Strings{"Hold button_3 ", "Press joystick down_left", "Press button_4 ", "Press button_1 "}));
    EXPECT_EQ(page->texts(right + "//h:font[@class='condition_action']"),
              (Strings{"Press trigger ", "Press button_2 "}));
    EXPECT_EQ(page->texts("(" + right + ")[1]//h:table[@class='action']//h:font[@class='action_font']"),
              (Strings{"lmb", "Key f"}));
    // A binding without a name has no name line but is listed.
    EXPECT_EQ(page->count("(" + left + ")[2]/h:font[@class='binding_name']"), 0);
    EXPECT_EQ(page->texts("(" + left + ")[2]//h:font[@class='action_font']"), Strings{"Key c"});
}

TEST_F(BindingSheetTest, LeftHandedUseSwapsTheHandsOfTheSheet)
{
    Game* game = loadOne("hands.zvk", "<full_name>Hands</full_name>" + binding("Jump", button("P1R", "1"), key("j")));
    // Left-handed use is set after loading but before either sheet is written.
    engine->setLeftHanded(true);
    const auto layout = sheet(game, kLayout);
    // The right button 1 binding is shown at left_button_2_a.
    EXPECT_EQ(labelClasses(*layout), Strings{"left_button_2_a"});
    const auto readable = sheet(game, kReadable);
    // The binding is listed in the first hand cell.
    EXPECT_EQ(readable->texts("(//h:td[@class='both_hands'])[1]//h:font[@class='binding_name']"), Strings{"Jump"});
    EXPECT_TRUE(game->isLeftHanded());
}

}  // namespace
}  // namespace enginetest
