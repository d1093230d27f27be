// The nine settings every action has, whatever its kind: when it may fire
// (on only, off only), its delays, its blocking time, its repeat and its
// automatic switch-off, as the texts of the file (times in whole
// milliseconds, flags "true" or "false"). The action dialogs show them in
// their "Advanced Settings" panel. No Qt here.
#pragma once

#include <string>

namespace velkaro::editor {

class CZVKAction;

struct ActionSettings {
    std::string onOnly = "false";
    std::string offOnly = "false";
    std::string delayOn = "0";
    std::string delayOff = "0";
    std::string disableTime = "0";
    std::string repeatOnDuration = "0";
    std::string repeatOffDuration = "0";
    std::string repeat = "false";
    std::string autoOff = "0";

    // The action's nine texts.
    static ActionSettings of(const CZVKAction& action);
    // Writes the nine texts into the action (on only, off only, delay on,
    // delay off, auto off, disable time, repeat, repeat on, repeat off); its
    // other texts stay.
    void storeInto(CZVKAction& action) const;

    // A repeating action shows a repeat time that reads as 0 (also an empty
    // or non-numeric one) as "50".
    void fillRepeatTimes();
    // "true" when either repeat time reads as a number above 0.
    static std::string repeatOf(const std::string& onDuration, const std::string& offDuration);

    bool operator==(const ActionSettings&) const = default;
};

}  // namespace velkaro::editor
