// The six settings every condition has: its filter, its hidden and inverted
// flags, the double-tap flag and window, and the hold duration, as the texts
// of the file (times in whole milliseconds, flags "true" or "false"). The
// condition dialogs show them in their "Advanced Settings" panel. No Qt here.
#pragma once

#include <array>
#include <string>

namespace velkaro::editor {

class CZVKCondition;

struct ConditionSettings {
    std::string filter = "normal";
    std::string doubleTapTime = "250";
    std::string doubleTap = "false";
    std::string inverted = "false";
    std::string holdDuration = "250";
    std::string hidden = "false";

    static ConditionSettings of(const CZVKCondition& condition);
    // Writes the six texts into the condition (filter, hidden, double tap,
    // double-tap time, hold duration, inverted); its other texts stay.
    void storeInto(CZVKCondition& condition) const;
    // The six texts as the dialogs trace them, "hidden = false" and so on.
    std::array<std::string, 6> traceLines() const;

    bool operator==(const ConditionSettings&) const = default;
};

// The Filter list's entries, in the list's order.
inline constexpr std::array<const char*, 8> kFilterEntries = {
    "normal", "inverted", "on_rise", "on_fall", "hold", "on_hold", "double_tap", "on_double_tap"};
// The entry of a filter text (compared exactly); 0 ("normal") for any other.
int filterEntry(const std::string& filter);

}  // namespace velkaro::editor
