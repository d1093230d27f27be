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

template <class Record>
std::unique_ptr<Record> readRecord(const std::string& body) {
    auto root = parse("<element>" + body + "</element>");
    auto record = std::make_unique<Record>();
    record->parseXML(*root);
    return record;
}

template <class Record>
std::string writtenRecord(const Record& record) {
    return written([&](tavrinXML::Node& parent) { record.writeXML(&parent); });
}

struct Case {
    const char* body;
    const char* saved;
    Summary summary;  // after the two pairs every summary starts with
};

class PointerFromFile : public ::testing::TestWithParam<Case> {};

TEST_P(PointerFromFile, WritesAndLists) {
    auto pointer = readRecord<EditorMousePointer>(GetParam().body);
    EXPECT_EQ(writtenRecord(*pointer), GetParam().saved);
    Summary summary = pointer->getSummary();
    ASSERT_GE(summary.size(), 2u);
    EXPECT_EQ(Summary(summary.begin() + 2, summary.end()), GetParam().summary);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PointerFromFile,
    ::testing::Values(
        Case{"", "controller=P1R,mode=wand", {}},
        Case{"<mode>mouselook+</mode>", "controller=P1R,mode=mouselook+,use_mouselook_plus=true", {}},
        Case{"<mode>mouselook_plus</mode><use_mouselook_plus>false</use_mouselook_plus>",
             "controller=P1R,mode=mouselook_plus,use_mouselook_plus=false", {}},
        Case{"<fixed_pixel_width>0</fixed_pixel_width><fixed_pixel_height>-1</fixed_pixel_height>",
             "controller=P1R,mode=wand,fixed_pixel_width=0", {{"fixed_pixel_width", "0"}}},
        Case{"<freelook_dead_zone_radius>0.5</freelook_dead_zone_radius>",
             "controller=P1R,mode=wand,freelook_dead_zone_radius=0.5", {{"freelook_dead_zone_radius", "0.5"}}},
        Case{"<acceleration>-1</acceleration>", "controller=P1R,mode=wand,acceleration=-1", {}},
        Case{"<calibration_rate>1.5</calibration_rate>", "controller=P1R,mode=wand,calibration_rate=1.5", {}},
        Case{"<sensitivity>1.0</sensitivity><enabled>true</enabled><slide_sides>true</slide_sides>",
             "controller=P1R,mode=wand", {}},
        Case{"<enabled>False</enabled>", "controller=P1R,mode=wand,enabled=False", {}},
        Case{"<calibration_steps>2</calibration_steps>", "controller=P1R,mode=wand,calibration_steps=2", {}},
        Case{"<fixed_pixel_width>-2</fixed_pixel_width>", "controller=P1R,mode=wand,fixed_pixel_width=-2",
             {{"fixed_pixel_width", "-2"}}},
        Case{"<app_recenters_mouse>true</app_recenters_mouse><second_controller>P1L</second_controller>",
             "controller=P1R,mode=wand,app_recenters_mouse=true,second_controller=P1L", {}},
        Case{"<angle_mode_offset>0 0 0</angle_mode_offset>", "controller=P1R,mode=wand,angle_mode_offset=0 0 0",
             {{"angle_mode_offset", "0 0 0"}}}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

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
    auto copy = pointer->clone();
    EXPECT_EQ(copy->getAppRecentersMouse(), "true");
    EXPECT_EQ(copy->getGroup(), "g");
    EXPECT_EQ(writtenRecord(*copy), writtenRecord(*pointer));
    copy->setMode("wand");
    EXPECT_EQ(pointer->getMode(), "freelook");
}

class JoystickFromFile : public ::testing::TestWithParam<Case> {};

TEST_P(JoystickFromFile, WritesAndLists) {
    auto config = readRecord<EditorJoystickConfig>(GetParam().body);
    EXPECT_EQ(writtenRecord(*config), GetParam().saved);
    Summary summary = config->getSummary();
    ASSERT_GE(summary.size(), 2u);
    EXPECT_EQ(Summary(summary.begin() + 2, summary.end()), GetParam().summary);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, JoystickFromFile,
    ::testing::Values(
        Case{"", "controller=P1L", {}},
        Case{"<dead_zone>0.050</dead_zone>", "controller=P1L", {}},
        Case{"<dead_zone>0.06</dead_zone>", "controller=P1L,dead_zone=0.06", {{"dead zone", "0.06"}}},
        Case{"<mouse_move_motion_multiplier/><mouse_move_quick_turn_start/>",
             "controller=P1L,mouse_move_motion_multiplier=", {{"mouse move speed", ""}}},
        Case{"<auto_bind>wasd</auto_bind>", "controller=P1L,auto_bind=wasd", {{"auto_bind", "wasd"}}},
        Case{"<auto_bind>none</auto_bind>", "controller=P1L", {}},
        Case{"<allow_mouse_move_test_conditions>True</allow_mouse_move_test_conditions>", "controller=P1L", {}},
        Case{"<mouse_move_quick_turn_accel>1.5</mouse_move_quick_turn_accel>",
             "controller=P1L,mouse_move_quick_turn_accel=1.5", {}},
        Case{"<mouse_move_quick_turn_accel>2.5</mouse_move_quick_turn_accel>",
             "controller=P1L,mouse_move_quick_turn_accel=2.5", {{"mouse move quick turn accel time", "2.5"}}},
        Case{"<name>Camera</name><mode>mouse_move</mode><diag_size>2</diag_size>",
             "name=Camera,controller=P1L,mode=mouse_move,diag_size=2", {}},
        Case{"<mode/><controller/>", "controller=,mode=", {}}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

TEST(JoystickEdited, FollowsTheEditorsRules) {
    EditorJoystickConfig config;
    EXPECT_EQ(writtenRecord(config), "controller=P1L");
    EXPECT_EQ(config.getSummary(), (Summary{{"controller", "P1L"}, {"mode", ""}}));
    config.setAutoBind("");
    config.setDiagSize("3");
    config.setMouseMoveQuickTurnStart("");
    config.setMouseMoveExponent("");
    EXPECT_EQ(writtenRecord(config), "controller=P1L,mouse_move_exponent=");
}

TEST(JoystickCopy, CloneIsEqualAndSeparate) {
    auto config = readRecord<EditorJoystickConfig>("<dead_zone>0.2</dead_zone><controller>P1R</controller><diag_size>2</diag_size>");
    config->setGroup("g");
    auto copy = config->clone();
    EXPECT_NE(copy.get(), config.get());
    EXPECT_EQ(copy->texts(), config->texts());
    EXPECT_EQ(copy->getGroup(), "g");
    EXPECT_EQ(writtenRecord(*copy), writtenRecord(*config));
}

}  // namespace
