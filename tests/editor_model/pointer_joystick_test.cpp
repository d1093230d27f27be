// The mouse pointer and joystick configuration records: writing with
// defaults left out, values kept from the file, summaries, copies.
#include "ModelTestSupport.h"

#include "editor/model/EditorJoystickConfig.h"
#include "editor/model/EditorMousePointer.h"

using namespace velkaro::editor;
using modeltest::parse;
using modeltest::written;
using Summary = std::vector<std::pair<std::string, std::string>>;

namespace {

// Wraps body, a run of child elements that may be empty, in an element root. It hands that root to
// a freshly constructed record's parseXML.
template <class Record>
std::unique_ptr<Record> readRecord(const std::string& body) {
    auto root = parse("<element>" + body + "</element>");
    auto record = std::make_unique<Record>();
    record->parseXML(*root);
    return record;
}

// The expected strings below compare this output with comma-separated name=text lists in written
// order.
template <class Record>
std::string writtenRecord(const Record& record) {
    return written([&](tavrinXML::Node& parent) { record.writeXML(&parent); });
}

// One file case for expectWrittenAsReadThenByTheRules. It is shared by the pointer and joystick
// suites.
struct Case {
    // The children as they appear in the file, without the root.
    const char* body;
    const char* saved;  // after another value was changed
    Summary summary;    // after the two pairs every summary starts with
};

// A record read from a file is saved as it was written until one of its
// values changes; then it is written by the rules, which keep what the file
// said that the engine reads differently from a missing element.
template <class Record>
void expectWrittenAsReadThenByTheRules(const Case& c, void (Record::*change)(const std::string&)) {
    auto record = readRecord<Record>(c.body);
    // Parses the same body again to build the expected output straight from its children. The
    // record's first write must therefore repeat every child name and text in file order, defaults
    // included.
    const auto element = parse(std::string("<element>") + c.body + "</element>");
    EXPECT_EQ(writtenRecord(*record), written([&](tavrinXML::Node& parent) {
                  for (const auto* child : element->children) parent.addChild(child->name, child->text);
              }));
    Summary summary = record->getSummary();
    // Summaries of both records start with two fixed pairs. The assertion keeps begin() + 2 in
    // range before the rest is compared.
    ASSERT_GE(summary.size(), 2u);
    EXPECT_EQ(Summary(summary.begin() + 2, summary.end()), c.summary);
    ((*record).*change)("3");
    EXPECT_EQ(writtenRecord(*record), c.saved);
}

class PointerFromFile : public ::testing::TestWithParam<Case> {};

TEST_P(PointerFromFile, WritesAndLists) {
    // fps_stick_speed is the changed value, which is why each saved string for the pointer holds
    // fps_stick_speed=3.
    expectWrittenAsReadThenByTheRules(GetParam(), &EditorMousePointer::setFpsStickSpeed);
}

// Worked cases: an empty body still writes controller=P1R and mode=wand. Width 0 is kept while
// height -1 is dropped. Sensitivity 1.0, enabled true and slide_sides true are all dropped, but
// enabled False with a capital is kept. The name generator gives case0, case1 and so on, since a
// Case has no printable name.
INSTANTIATE_TEST_SUITE_P(
    Cases, PointerFromFile,
    ::testing::Values(
        Case{"", "controller=P1R,mode=wand,fps_stick_speed=3", {}},
        Case{"<mode>mouselook+</mode>", "controller=P1R,mode=mouselook+,use_mouselook_plus=true,fps_stick_speed=3", {}},
        Case{"<mode>mouselook_plus</mode><use_mouselook_plus>false</use_mouselook_plus>",
             "controller=P1R,mode=mouselook_plus,use_mouselook_plus=false,fps_stick_speed=3", {}},
        Case{"<fixed_pixel_width>0</fixed_pixel_width><fixed_pixel_height>-1</fixed_pixel_height>",
             "controller=P1R,mode=wand,fps_stick_speed=3,fixed_pixel_width=0", {{"fixed_pixel_width", "0"}}},
        Case{"<freelook_dead_zone_radius>0.5</freelook_dead_zone_radius>",
             "controller=P1R,mode=wand,fps_stick_speed=3,freelook_dead_zone_radius=0.5", {{"freelook_dead_zone_radius", "0.5"}}},
        Case{"<acceleration>-1</acceleration>", "controller=P1R,mode=wand,acceleration=-1,fps_stick_speed=3", {}},
        Case{"<calibration_rate>1.5</calibration_rate>", "controller=P1R,mode=wand,fps_stick_speed=3,calibration_rate=1.5", {}},
        Case{"<sensitivity>1.0</sensitivity><enabled>true</enabled><slide_sides>true</slide_sides>",
             "controller=P1R,mode=wand,fps_stick_speed=3", {}},
        Case{"<enabled>False</enabled>", "controller=P1R,mode=wand,fps_stick_speed=3,enabled=False", {}},
        Case{"<calibration_steps>2</calibration_steps>", "controller=P1R,mode=wand,fps_stick_speed=3,calibration_steps=2", {}},
        Case{"<fixed_pixel_width>-2</fixed_pixel_width>", "controller=P1R,mode=wand,fps_stick_speed=3,fixed_pixel_width=-2",
             {{"fixed_pixel_width", "-2"}}},
        Case{"<app_recenters_mouse>true</app_recenters_mouse><second_controller>P1L</second_controller>",
             "controller=P1R,mode=wand,fps_stick_speed=3,app_recenters_mouse=true,second_controller=P1L", {}},
        Case{"<angle_mode_offset>0 0 0</angle_mode_offset>", "controller=P1R,mode=wand,fps_stick_speed=3,angle_mode_offset=0 0 0",
             {{"angle_mode_offset", "0 0 0"}}}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

// Set through setters rather than read from a file, none of these values is written. enabled False
// and app_recenters_mouse true, both kept when they come from a file, are dropped here. The
// summary still lists the empty sensitivity and width -2, but neither the radius nor
// app_recenters_mouse.
TEST(PointerEdited, FollowsTheEditorsRules) {
    EditorMousePointer pointer;
    pointer.setSensitivity("");
    pointer.setEnabled("False");
    pointer.setFixedPixelWidth("-2");
    pointer.setFreelookDeadZoneRadius("-1");
    pointer.setAppRecentersMouse("true");
    EXPECT_EQ(writtenRecord(pointer), "controller=P1R,mode=wand");
    EXPECT_EQ(pointer.getSummary(), (Summary{{"controller", "P1R"}, {"mode", "wand"}, {"sensitivity", ""},
                                             {"fixed_pixel_width", "-2"}}));
}

TEST(PointerCopy, CloneCarriesEverything) {
    auto pointer = readRecord<EditorMousePointer>("<app_recenters_mouse>true</app_recenters_mouse><mode>freelook</mode>");
    pointer->setGroup("g");
    // The clone must carry both a value read from the file and the group set afterwards.
    auto copy = pointer->clone();
    EXPECT_EQ(copy->getAppRecentersMouse(), "true");
    EXPECT_EQ(copy->getGroup(), "g");
    EXPECT_EQ(writtenRecord(*copy), writtenRecord(*pointer));
    copy->setMode("wand");
    // Changing the copy's mode leaves the original at freelook, so the two share no state.
    EXPECT_EQ(pointer->getMode(), "freelook");
}

class JoystickFromFile : public ::testing::TestWithParam<Case> {};

TEST_P(JoystickFromFile, WritesAndLists) {
    // mouse_move_vert_sensitivity is the changed value for the joystick cases.
    expectWrittenAsReadThenByTheRules(GetParam(), &EditorJoystickConfig::setMouseMoveVertSensitivity);
}

// Worked cases: dead_zone 0.050 is dropped while 0.06 is kept and summarised as "dead zone".
// auto_bind none is dropped while wasd is kept. Quick-turn accel 1.5 is written but not
// summarised, while 2.5 is both. Empty mode and controller elements are written as controller= and
// mode=.
INSTANTIATE_TEST_SUITE_P(
    Cases, JoystickFromFile,
    ::testing::Values(
        Case{"", "controller=P1L,mouse_move_vert_sensitivity=3", {}},
        Case{"<dead_zone>0.050</dead_zone>", "controller=P1L,mouse_move_vert_sensitivity=3", {}},
        Case{"<dead_zone>0.06</dead_zone>", "controller=P1L,mouse_move_vert_sensitivity=3,dead_zone=0.06",
             {{"dead zone", "0.06"}}},
        Case{"<mouse_move_motion_multiplier/><mouse_move_quick_turn_start/>",
             "controller=P1L,mouse_move_motion_multiplier=,mouse_move_vert_sensitivity=3", {{"mouse move speed", ""}}},
        Case{"<auto_bind>wasd</auto_bind>", "controller=P1L,auto_bind=wasd,mouse_move_vert_sensitivity=3",
             {{"auto_bind", "wasd"}}},
        Case{"<auto_bind>none</auto_bind>", "controller=P1L,mouse_move_vert_sensitivity=3", {}},
        Case{"<allow_mouse_move_test_conditions>True</allow_mouse_move_test_conditions>",
             "controller=P1L,mouse_move_vert_sensitivity=3", {}},
        Case{"<mouse_move_quick_turn_accel>1.5</mouse_move_quick_turn_accel>",
             "controller=P1L,mouse_move_quick_turn_accel=1.5,mouse_move_vert_sensitivity=3", {}},
        Case{"<mouse_move_quick_turn_accel>2.5</mouse_move_quick_turn_accel>",
             "controller=P1L,mouse_move_quick_turn_accel=2.5,mouse_move_vert_sensitivity=3",
             {{"mouse move quick turn accel time", "2.5"}}},
        Case{"<name>Camera</name><mode>mouse_move</mode><diag_size>2</diag_size>",
             "name=Camera,controller=P1L,mode=mouse_move,mouse_move_vert_sensitivity=3,diag_size=2", {}},
        Case{"<mode/><controller/>", "controller=,mode=,mouse_move_vert_sensitivity=3", {}}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

TEST(JoystickEdited, FollowsTheEditorsRules) {
    EditorJoystickConfig config;
    // A fresh config writes only its controller, although its summary also lists an empty mode.
    EXPECT_EQ(writtenRecord(config), "controller=P1L");
    EXPECT_EQ(config.getSummary(), (Summary{{"controller", "P1L"}, {"mode", ""}}));
    config.setAutoBind("");
    config.setDiagSize("3");
    config.setMouseMoveQuickTurnStart("");
    config.setMouseMoveExponent("");
    // Of the four edits, only the empty mouse_move_exponent is written. The empty auto_bind,
    // diag_size 3 and the empty quick-turn start leave no trace.
    EXPECT_EQ(writtenRecord(config), "controller=P1L,mouse_move_exponent=");
}

TEST(JoystickCopy, CloneIsEqualAndSeparate) {
    auto config = readRecord<EditorJoystickConfig>("<dead_zone>0.2</dead_zone><controller>P1R</controller><diag_size>2</diag_size>");
    config->setGroup("g");
    auto copy = config->clone();
    // The clone is a distinct object whose texts equal the original's.
    EXPECT_NE(copy.get(), config.get());
    EXPECT_EQ(copy->texts(), config->texts());
    EXPECT_EQ(copy->getGroup(), "g");
    EXPECT_EQ(writtenRecord(*copy), writtenRecord(*config));
}

}  // namespace
