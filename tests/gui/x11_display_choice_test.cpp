// The X11 display a program's windows go to, worked out before Qt starts as
// Qt's xcb platform will: only xcb (named or the default) needs one, and
// "-display" names it before $DISPLAY does.
#include <gtest/gtest.h>

#include "gui/X11DisplayChoice.h"

namespace x11_display_choice_test {

struct ChoiceCase {
    const char* name;
    std::vector<std::string> arguments;
    const char* platformVariable;
    const char* displayVariable;
    bool needed;
    std::string display;
};

class X11DisplayChoiceTable : public ::testing::TestWithParam<ChoiceCase> {};

TEST_P(X11DisplayChoiceTable, NeedsTheDisplayQtWillOpen)
{
    const ChoiceCase& c = GetParam();
    const X11DisplayChoice choice = chooseX11Display(c.arguments, c.platformVariable, c.displayVariable);
    EXPECT_EQ(choice.needed, c.needed);
    EXPECT_EQ(choice.name, c.display);
}

INSTANTIATE_TEST_SUITE_P(
    Platforms, X11DisplayChoiceTable,
    ::testing::Values(
        ChoiceCase{"DefaultPlatform", {}, nullptr, ":0", true, ":0"},
        ChoiceCase{"DefaultWithoutDisplay", {"-silent"}, nullptr, nullptr, true, ""},
        ChoiceCase{"EmptyVariables", {}, "", "", true, ""},
        ChoiceCase{"XcbNamed", {}, "xcb", ":3", true, ":3"},
        ChoiceCase{"XcbWithOptions", {}, "xcb:nograb", ":3", true, ":3"},
        ChoiceCase{"XcbFirstOfAList", {}, "xcb;offscreen", ":3", true, ":3"},
        ChoiceCase{"Offscreen", {}, "offscreen", nullptr, false, ""},
        ChoiceCase{"OffscreenBeforeXcb", {}, "offscreen;xcb", ":3", false, ""},
        ChoiceCase{"ArgumentBeatsVariable", {"-platform", "offscreen"}, "xcb", ":3", false, ""},
        ChoiceCase{"ArgumentWithTwoDashes", {"--platform", "xcb"}, "offscreen", ":3", true, ":3"},
        ChoiceCase{"DisplayArgument", {"-display", ":7"}, nullptr, ":3", true, ":7"},
        ChoiceCase{"LastDisplayArgument", {"-display", ":7", "--display", ":8"}, nullptr, ":3", true, ":8"},
        ChoiceCase{"DisplayArgumentWithoutValue", {"-display"}, nullptr, ":3", true, ":3"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace x11_display_choice_test
