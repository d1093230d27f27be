// The texts of the bindings page's rows: filter captions, and what a
// condition's and an action's row show for the kinds whose texts are
// composed.
#include <gtest/gtest.h>

#include "editor/model/Conditions.h"
#include "editor/model/EditorBinding.h"
#include "editor/model/TextActions.h"
#include "editor/pages/BindingRows.h"

namespace {

using namespace velkaro::editor;

// Matching is exact: a different case ("Hold"), a trailing space or empty text all give an empty
// caption.
TEST(BindingRows, FilterCaptionsAreExactAndOthersEmpty) {
    const std::pair<const char*, const char*> cases[] = {
        {"normal", "Press"},       {"inverted", "Not Pressed"},  {"hold", "Hold"},
        {"double_tap", "Double Tap"}, {"on_rise", "On Press"},  {"on_fall", "On Release"},
        {"on_hold", "On Hold"},    {"on_double_tap", "On Double Tap"},
        {"Hold", ""},              {"", ""},                     {"normal ", ""},
    };
    for (const auto& [filter, caption] : cases) EXPECT_EQ(filterCaption(filter), caption) << filter;
}

TEST(BindingRows, RowsShowTheKindsTexts) {
    KeypressCondition key;
    key.setKey("f5");
    key.setController("P2L");
    key.setFilter("on_hold");
    // The four columns are the kind with its key, the controller, a name or direction, and the
    // filter caption.
    EXPECT_EQ(conditionRow(key), (std::array<std::string, 4>{"Keypress f5", "P2L", "", "On Hold"}));
    BindingCheckCondition check;
    check.setName("Jump");
    check.setFilter("bogus");
    // An unknown filter leaves the fourth column empty, and the checked binding's name goes in the
    // third.
    EXPECT_EQ(conditionRow(check), (std::array<std::string, 4>{"BindingCheck", "", "Jump", ""}));

    SpinViewAction spin;
    EXPECT_EQ(actionRow(spin), (std::array<std::string, 2>{"SpinView", ""}));
    spin.setDegrees("180");
    // The expected text is exact, with its two trailing spaces.
    EXPECT_EQ(actionRow(spin)[1], "angle: 180  ");
    SetActivePixelsAction pixels;
    pixels.setHoriz("640");
    pixels.setVert("480");
    EXPECT_EQ(actionRow(pixels)[1], "x: 640   y: 480");

    EditorBinding binding;
    binding.setName("Jump");
    // The second column is "true" when the binding does not start disabled.
    EXPECT_EQ(bindingRow(binding), (std::array<std::string, 2>{"Jump", "true"}));
    binding.setStartDisabled(true);
    EXPECT_EQ(bindingRow(binding)[1], "false");
}

}  // namespace
