/*
 * Edits the pointer's horizontal and vertical active pixels in two ruled number boxes placed side
 * by side in row 0 of the action dialog's own area; both boxes share the kActivePixels rule. Both
 * values travel as text: readFrom and writeTo copy them between the action and `horiz`/`vert`,
 * OnInitDialog shows them, and OnOK reads both boxes back before the base OnOK.
 */
#include "editor/dialogs/actions/CGUIActionSetActivePixels.h"

#include "editor/dialogs/DialogTexts.h"
#include "editor/dialogs/actions/ActionControlIds.h"
#include "editor/dialogs/actions/ActionNumberRules.h"
#include "editor/dialogs/actions/OwnSettingsGrid.h"
#include "editor/model/TextActions.h"

namespace velkaro::editor {

CGUIActionSetActivePixels::CGUIActionSetActivePixels(EditorContext& context, QWidget* parent)
    : CUIAction(context, parent, QStringLiteral("Set Active Pixels Action"),
                QStringLiteral("ZVK_File_Actions_SetActivePixels.htm")) {
    OwnSettingsGrid grid(ownArea());
    m_horiz = grid.addNumber(0, 0, "Horizontal", "horizontal", actionids::kHorizontal, actionrules::kActivePixels);
    m_vert = grid.addNumber(0, 1, "Vertical", "vertical", actionids::kVertical, actionrules::kActivePixels);
    grid.finish();
}

void CGUIActionSetActivePixels::readFrom(const SetActivePixelsAction& action) {
    horiz = action.getHoriz();
    vert = action.getVert();
}

void CGUIActionSetActivePixels::writeTo(SetActivePixelsAction& action) const {
    action.setHoriz(horiz);
    action.setVert(vert);
}

void CGUIActionSetActivePixels::OnInitDialog() {
    CUIAction::OnInitDialog();
    m_horiz->setText(shownText(horiz));
    m_vert->setText(shownText(vert));
}

void CGUIActionSetActivePixels::OnOK() {
    horiz = storedText(m_horiz->text(), horiz);
    vert = storedText(m_vert->text(), vert);
    CUIAction::OnOK();
}

}  // namespace velkaro::editor
