/*
 * Edits the sensitivity factor through one ruled number box, using the multiplier rule from
 * ActionNumberRules, and keeps it as text in `multiplier`. readFrom and writeTo copy the text
 * between the action and the field. OnInitDialog shows it in the box after the base setup, and
 * OnOK reads the box back before the base OnOK ends the dialog.
 */
#include "editor/dialogs/actions/CGUIActionSensitivityMultiplier.h"

#include "editor/dialogs/DialogTexts.h"
#include "editor/dialogs/actions/ActionControlIds.h"
#include "editor/dialogs/actions/ActionNumberRules.h"
#include "editor/dialogs/actions/OwnSettingsGrid.h"
#include "editor/model/TextActions.h"

namespace velkaro::editor {

CGUIActionSensitivityMultiplier::CGUIActionSensitivityMultiplier(EditorContext& context, QWidget* parent)
    : CUIAction(context, parent, QStringLiteral("Sensitivity Multiplier Action"),
                QStringLiteral("ZVK_File_Actions_SensitivityMultiplier.htm")) {
    OwnSettingsGrid grid(ownArea());
    m_multiplier = grid.addNumber(0, 0, "Multiplier", "multiplier", actionids::kMultiplier, actionrules::kMultiplier);
    grid.finish();
}

void CGUIActionSensitivityMultiplier::readFrom(const SensitivityMultiplierAction& action) {
    multiplier = action.getMultiplier();
}

void CGUIActionSensitivityMultiplier::writeTo(SensitivityMultiplierAction& action) const {
    action.setMultiplier(multiplier);
}

void CGUIActionSensitivityMultiplier::OnInitDialog() {
    CUIAction::OnInitDialog();
    m_multiplier->setText(shownText(multiplier));
}

void CGUIActionSensitivityMultiplier::OnOK() {
    multiplier = storedText(m_multiplier->text(), multiplier);
    CUIAction::OnOK();
}

}  // namespace velkaro::editor
