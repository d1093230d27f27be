/*
 * Moves the six shared condition texts between a condition model and ConditionSettings, formats
 * them for tracing, and maps a filter text to its list entry. of and storeInto copy the texts
 * unchanged, so whatever the model holds comes back as it was.
 */
#include "editor/dialogs/ConditionSettings.h"

#include "editor/model/CZVKCondition.h"

namespace velkaro::editor {

ConditionSettings ConditionSettings::of(const CZVKCondition& condition) {
    ConditionSettings settings;
    settings.hidden = condition.getHidden();
    settings.filter = condition.getFilter();
    settings.doubleTap = condition.getDoubleTap();
    settings.doubleTapTime = condition.getDoubleTapTime();
    settings.holdDuration = condition.getHoldDuration();
    settings.inverted = condition.getInverted();
    return settings;
}

void ConditionSettings::storeInto(CZVKCondition& condition) const {
    condition.setFilter(filter);
    condition.setHidden(hidden);
    condition.setDoubleTap(doubleTap);
    condition.setDoubleTapTime(doubleTapTime);
    condition.setHoldDuration(holdDuration);
    condition.setInverted(inverted);
}

// Lines come in the order of the array, hidden first, which is not the struct's declaration order.
std::array<std::string, 6> ConditionSettings::traceLines() const {
    return {"hidden = " + hidden,
            "filter = " + filter,
            "doubleTap = " + doubleTap,
            "doubleTapTime = " + doubleTapTime,
            "holdDuration = " + holdDuration,
            "inverted = " + inverted};
}

// A linear search with exact comparison. For example, "on_fall" gives 3, while "On_Fall" or an
// empty text gives 0, the same as "normal".
int filterEntry(const std::string& filter) {
    for (size_t i = 0; i < kFilterEntries.size(); ++i) {
        if (filter == kFilterEntries[i]) return static_cast<int>(i);
    }
    return 0;
}

}  // namespace velkaro::editor
