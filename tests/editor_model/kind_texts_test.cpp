// The kind texts of conditions and actions, by name: what a generic editing
// form reads and writes. Setting one by name changes exactly that text and
// what the file gets; unknown names change nothing.
#include "ModelTestSupport.h"

#include "editor/model/Conditions.h"
#include "editor/model/GridActions.h"
#include "editor/model/TextActions.h"

using namespace velkaro::editor;
using modeltest::written;

namespace {

using Texts = std::vector<std::pair<std::string, std::string>>;

// Each case pairs an action with the exact ordered list of (name, text) pairs it reports. An
// action with no kind texts, such as PrintMousePosAction, reports an empty list. A fresh
// KeyPressAction reports "a" for which, while the other actions start with empty texts.
TEST(KindTexts, ActionsNameTheirOwnTextsOnly) {
    const struct {
        std::unique_ptr<CZVKAction> action;
        Texts texts;
    } cases[] = {
        {std::make_unique<KeyPressAction>(), {{"which", "a"}}},
        {std::make_unique<PrintMousePosAction>(), {}},
        {std::make_unique<SetJoystickAction>(), {{"mode", ""}, {"controller", ""}, {"dead_zone", ""}}},
        {std::make_unique<MouseButtonAction>(),
         {{"which", ""}, {"delay_count", ""}, {"click_pos_x", ""}, {"click_pos_y", ""}}},
        {std::make_unique<ActionGridAction>(),
         {{"controller", ""}, {"num_cols", ""}, {"num_rows", ""}, {"delay_string", ""}, {"interval", ""}}},
    };
    // The type keyword is printed on failure so the differing case can be told apart.
    for (const auto& c : cases) EXPECT_EQ(c.action->getKindTexts(), c.texts) << c.action->getTypeKeyword();
}

TEST(KindTexts, SettingByNameReachesTheFile) {
    MouseWheelAction wheel;
    EXPECT_TRUE(wheel.setKindText("direction", "down"));
    // delay_on is not one of MouseWheelAction's kind texts, so it is refused, and its delay keeps
    // the default "0".
    EXPECT_FALSE(wheel.setKindText("delay_on", "5"));
    EXPECT_EQ(wheel.getDirection(), "down");
    EXPECT_EQ(wheel.getDelayOn(), "0");

    ClickGridAction grid;
    EXPECT_TRUE(grid.setKindText("num_rows", "4"));
    EXPECT_TRUE(grid.setKindText("pin", "top_left"));
    EXPECT_EQ(grid.getNumRows(), "4");
    EXPECT_EQ(grid.getPin(), "top_left");

    PointGestureCondition point;
    EXPECT_TRUE(point.setKindText("button_controller", "P2R"));
    // PointGestureCondition has a controller getter, yet "controller" is not a kind text. Only
    // button_controller is, so getController stays empty.
    EXPECT_FALSE(point.setKindText("controller", "P2R"));
    EXPECT_EQ(point.getButtonController(), "P2R");
    EXPECT_EQ(point.getController(), "");
    // The list keeps its fixed order of dead_zone, direction and button_controller, whatever order
    // the texts were set in.
    EXPECT_EQ(point.getKindTexts(), (Texts{{"dead_zone", ""}, {"direction", ""}, {"button_controller", "P2R"}}));

    KeypressCondition key;
    EXPECT_TRUE(key.setKindText("which", "f5"));
    // The text set by name must appear in what writeXML produces, not only in the getter.
    EXPECT_NE(written([&](tavrinXML::Node& parent) { key.writeXML(&parent); }).find("f5"), std::string::npos);
}

}  // namespace
