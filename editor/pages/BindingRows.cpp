/*
 * Turns model objects into the bindings page's row texts. Each row function returns a fixed-size
 * array in column order, and filterCaption looks up a filter keyword in a small table by a linear,
 * exact match.
 */
#include "editor/pages/BindingRows.h"

#include "editor/model/EditorBinding.h"

#include <string_view>

namespace velkaro::editor {
namespace {

struct FilterCaption {
    std::string_view filter;
    const char* caption;
};

// Pairs each filter keyword with its caption on the page; the order of entries does not matter,
// because each keyword appears only once.
const FilterCaption kFilterCaptions[] = {
    {"normal", "Press"},          {"inverted", "Not Pressed"}, {"hold", "Hold"},
    {"double_tap", "Double Tap"}, {"on_rise", "On Press"},     {"on_fall", "On Release"},
    {"on_hold", "On Hold"},       {"on_double_tap", "On Double Tap"},
};

}  // namespace

std::string filterCaption(const std::string& filter) {
    for (const FilterCaption& entry : kFilterCaptions) {
        if (filter == entry.filter) return entry.caption;
    }
    // An unknown filter leaves the condition row's last column empty.
    return {};
}

std::array<std::string, 2> bindingRow(const EditorBinding& binding) {
    return {binding.getName(), binding.getStartDisabled() ? "false" : "true"};
}

std::array<std::string, 4> conditionRow(const CZVKCondition& condition) {
    // The four texts match the four columns the page gives the conditions list.
    return {condition.getDisplayName(), condition.getController(), condition.getMainParameter(),
            filterCaption(condition.getFilter())};
}

std::array<std::string, 2> actionRow(const CZVKAction& action) {
    return {action.getTypeName(), action.getArgumentSummary()};
}

}  // namespace velkaro::editor
