// The platform and the X11 display a program's windows go to, worked out
// before Qt starts: the first entry of the platform list these X11 programs
// can use (xcb, or offscreen for tests) is the one Qt gets, a list without
// one is refused, only xcb needs a display, and "-display" names it before
// $DISPLAY does; the forms of "-display" that Qt leaves unused are said.
#include <gtest/gtest.h>

#include "gui/X11DisplayChoice.h"

namespace x11_display_choice_test {

struct ChoiceCase {
    const char* name;
    std::vector<std::string> arguments;
    const char* platformVariable;
    const char* displayVariable;
    // The entry Qt is to get; empty: the list is refused.
    std::string platform;
    // Where the list came from; empty: none was given.
    std::string source;
    bool needed;
    std::string display;
};

class X11DisplayChoiceTable : public ::testing::TestWithParam<ChoiceCase> {};

TEST_P(X11DisplayChoiceTable, NeedsTheDisplayQtWillOpen)
{
    const ChoiceCase& c = GetParam();
    const X11DisplayChoice choice = chooseX11Display(c.arguments, c.platformVariable, c.displayVariable);
    EXPECT_EQ(choice.platform, c.platform);
    EXPECT_EQ(choice.platformSource, c.source);
    EXPECT_EQ(choice.needed, c.needed);
    EXPECT_EQ(choice.name, c.display);
}

INSTANTIATE_TEST_SUITE_P(
    Platforms, X11DisplayChoiceTable,
    ::testing::Values(
        ChoiceCase{"DefaultPlatform", {}, nullptr, ":0", "xcb", "", true, ":0"},
        ChoiceCase{"DefaultWithoutDisplay", {"-silent"}, nullptr, nullptr, "xcb", "", true, ""},
        ChoiceCase{"EmptyVariables", {}, "", "", "xcb", "", true, ""},
        ChoiceCase{"XcbNamed", {}, "xcb", ":3", "xcb", "QT_QPA_PLATFORM", true, ":3"},
        ChoiceCase{"XcbWithOptions", {}, "xcb:nograb", ":3", "xcb:nograb", "QT_QPA_PLATFORM", true, ":3"},
        ChoiceCase{"XcbInCapitals", {}, "XCB", ":3", "XCB", "QT_QPA_PLATFORM", true, ":3"},
        ChoiceCase{"XcbFirstOfAList", {}, "xcb;offscreen", ":3", "xcb", "QT_QPA_PLATFORM", true, ":3"},
        ChoiceCase{"WaylandSessionList", {}, "wayland;xcb", ":3", "xcb", "QT_QPA_PLATFORM", true, ":3"},
        ChoiceCase{"WaylandSessionListWithoutDisplay", {}, "wayland;xcb", nullptr, "xcb", "QT_QPA_PLATFORM", true,
                   ""},
        ChoiceCase{"XcbLastWithOptions", {}, "wayland:opt;minimal;xcb:nograb", ":3", "xcb:nograb",
                   "QT_QPA_PLATFORM", true, ":3"},
        ChoiceCase{"Offscreen", {}, "offscreen", nullptr, "offscreen", "QT_QPA_PLATFORM", false, ""},
        ChoiceCase{"OffscreenBeforeXcb", {}, "offscreen;xcb", ":3", "offscreen", "QT_QPA_PLATFORM", false, ""},
        ChoiceCase{"OffscreenAfterWayland", {}, "wayland;offscreen", ":3", "offscreen", "QT_QPA_PLATFORM", false,
                   ""},
        ChoiceCase{"Wayland", {}, "wayland", ":3", "", "QT_QPA_PLATFORM", false, ""},
        ChoiceCase{"Eglfs", {}, "eglfs", nullptr, "", "QT_QPA_PLATFORM", false, ""},
        ChoiceCase{"Unknown", {}, "bogus", ":3", "", "QT_QPA_PLATFORM", false, ""},
        ChoiceCase{"NoUsableEntryInAList", {}, "wayland;minimal;eglfs", ":3", "", "QT_QPA_PLATFORM", false, ""},
        ChoiceCase{"XcbOnlyInAName", {}, "xcbx;wayland-xcb", ":3", "", "QT_QPA_PLATFORM", false, ""},
        ChoiceCase{"ArgumentBeatsVariable", {"-platform", "offscreen"}, "xcb", ":3", "offscreen", "-platform", false,
                   ""},
        ChoiceCase{"ArgumentWithTwoDashes", {"--platform", "xcb"}, "offscreen", ":3", "xcb", "-platform", true, ":3"},
        ChoiceCase{"WaylandArgument", {"-platform", "wayland"}, "xcb", ":3", "", "-platform", false, ""},
        ChoiceCase{"ArgumentListHoldingXcb", {"-platform", "wayland;xcb"}, nullptr, ":3", "xcb", "-platform", true,
                   ":3"},
        ChoiceCase{"LastPlatformArgument", {"-platform", "xcb", "-platform", "eglfs"}, nullptr, ":3", "",
                   "-platform", false, ""},
        ChoiceCase{"EmptyPlatformArgument", {"-platform", ""}, "wayland;xcb", ":3", "xcb", "QT_QPA_PLATFORM", true,
                   ":3"},
        ChoiceCase{"DisplayArgument", {"-display", ":7"}, nullptr, ":3", "xcb", "", true, ":7"},
        ChoiceCase{"LastDisplayArgument", {"-display", ":7", "--display", ":8"}, nullptr, ":3", "xcb", "", true,
                   ":8"},
        ChoiceCase{"DisplayArgumentWithoutValue", {"-display"}, nullptr, ":3", "xcb", "", true, ":3"}),
    [](const auto& info) { return std::string(info.param.name); });

// Qt takes "-display NAME" (and "--display NAME") wherever it stands and
// leaves "-display=NAME" and a last "-display" without a name: those are said,
// with the display that is used instead; any other argument is not.
TEST(UnusedDisplayOption, SaysTheFormsQtLeavesAndTheDisplayUsed)
{
    const struct {
        const char* argument;
        bool last;
        const char* displayUsed;
        const char* problem;
    } cases[] = {
        {"-display=:5", false, ":0", "-display=:5 is not understood (the option is written: -display NAME); the "
                                     "display :0 is used."},
        {"--display=:5", true, ":0", "--display=:5 is not understood (the option is written: -display NAME); the "
                                     "display :0 is used."},
        {"-display=", false, "", "-display= is not understood (the option is written: -display NAME); it is ignored."},
        {"-display", true, ":1", "-display is missing the display's name; the display :1 is used."},
        {"--display", true, "", "--display is missing the display's name; it is ignored."},
        {"-display", false, ":1", ""},
        {":5", true, ":1", ""},
        {"-displayed", true, ":1", ""},
        {"---display=:5", false, ":1", ""},
        {"game.zvk", true, ":1", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(unusedDisplayOption(c.argument, c.last, c.displayUsed), c.problem) << c.argument;
}

}  // namespace x11_display_choice_test
