/*
 * Puts one Inverted check box in the action dialog's own area and carries the flag as text.
 * readFrom and writeTo copy it between the action and `inverted`, OnInitDialog checks the box when
 * the text reads as true, and OnOK turns the box back into flag text before the base OnOK runs.
 */
#include "editor/dialogs/actions/CGUIActionMouseEnable.h"

#include "editor/dialogs/DialogTexts.h"
#include "editor/dialogs/actions/ActionControlIds.h"
#include "editor/dialogs/actions/OwnSettingsGrid.h"
#include "editor/model/TextActions.h"

#include <QCheckBox>

namespace velkaro::editor {

CGUIActionMouseEnable::CGUIActionMouseEnable(EditorContext& context, QWidget* parent)
    : CUIAction(context, parent, QStringLiteral("Mouse Enable Action"),
                QStringLiteral("ZVK_File_Actions_MouseEnable.htm")) {
    OwnSettingsGrid grid(ownArea());
    m_inverted = grid.addCheck(0, 0, "Inverted", "inverted", actionids::kInverted);
    grid.finish();
}

void CGUIActionMouseEnable::readFrom(const MouseEnableAction& action) { inverted = action.getInverted(); }

void CGUIActionMouseEnable::writeTo(MouseEnableAction& action) const { action.setInverted(inverted); }

void CGUIActionMouseEnable::OnInitDialog() {
    CUIAction::OnInitDialog();
    m_inverted->setChecked(isTrueText(inverted));
}

void CGUIActionMouseEnable::OnOK() {
    // Whatever form the incoming text had, it is replaced by flagText's form of the box state.
    inverted = flagText(m_inverted->isChecked());
    CUIAction::OnOK();
}

}  // namespace velkaro::editor
