/*
 * Copies the nine per-action texts between a CZVKAction and a plain value struct. It also derives
 * the repeat flag and the default repeat times from those texts, leaving the dialogs to work on
 * the struct and write it back with storeInto.
 */
#include "editor/dialogs/ActionSettings.h"

#include "editor/model/CZVKAction.h"
#include "platform/tavrin_utils/NumberText.h"

namespace velkaro::editor {

ActionSettings ActionSettings::of(const CZVKAction& action) {
    ActionSettings settings;
    settings.onOnly = action.getOnOnly();
    settings.offOnly = action.getOffOnly();
    settings.delayOn = action.getDelayOn();
    settings.delayOff = action.getDelayOff();
    settings.disableTime = action.getDisableTime();
    settings.repeatOnDuration = action.getRepeatOnDuration();
    settings.repeatOffDuration = action.getRepeatOffDuration();
    settings.repeat = action.getRepeat();
    settings.autoOff = action.getAutoOff();
    return settings;
}

void ActionSettings::storeInto(CZVKAction& action) const {
    action.setOnOnly(onOnly);
    action.setOffOnly(offOnly);
    action.setDelayOn(delayOn);
    action.setDelayOff(delayOff);
    action.setAutoOff(autoOff);
    action.setDisableTime(disableTime);
    action.setRepeat(repeat);
    action.setRepeatOnDuration(repeatOnDuration);
    action.setRepeatOffDuration(repeatOffDuration);
}

// Only a repeating action gets defaults. Repeat "true" with on "0" and off "120" becomes on "50"
// and off "120"; with repeat "false" both times stay as they are.
void ActionSettings::fillRepeatTimes() {
    if (repeat != "true") return;
    if (tavrinUtils::textToInt(repeatOnDuration) == 0) repeatOnDuration = "50";
    if (tavrinUtils::textToInt(repeatOffDuration) == 0) repeatOffDuration = "50";
}

// On "0" with off "30" gives "true"; "0" with "0", or two empty texts, gives "false".
std::string ActionSettings::repeatOf(const std::string& onDuration, const std::string& offDuration) {
    return tavrinUtils::textToInt(onDuration) > 0 || tavrinUtils::textToInt(offDuration) > 0 ? "true" : "false";
}

}  // namespace velkaro::editor
