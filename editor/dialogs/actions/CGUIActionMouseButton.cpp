/*
 * Fills the shared action dialog's own area with one list of mouse buttons and moves the button
 * word between the action, the public text `which` and that list. readFrom and writeTo copy it
 * from and to the action, OnInitDialog shows it and OnOK reads it back.
 */
#include "editor/dialogs/actions/CGUIActionMouseButton.h"

#include "editor/dialogs/actions/ActionChoices.h"
#include "editor/dialogs/actions/ActionControlIds.h"
#include "editor/dialogs/actions/OwnSettingsGrid.h"
#include "editor/model/TextActions.h"

#include <QComboBox>

namespace velkaro::editor {

CGUIActionMouseButton::CGUIActionMouseButton(EditorContext& context, QWidget* parent)
    : CUIAction(context, parent, QStringLiteral("Mouse Button Action"),
                QStringLiteral("ZVK_File_Actions_MouseButton.htm")) {
    OwnSettingsGrid grid(ownArea());
    m_which = grid.addList(0, 0, "Mouse Button", "mouseButton", actionids::kMouseButton, mouseButtonChoices());
    grid.finish();
}

void CGUIActionMouseButton::readFrom(const MouseButtonAction& action) { which = action.getWhich(); }

void CGUIActionMouseButton::writeTo(MouseButtonAction& action) const { action.setWhich(which); }

void CGUIActionMouseButton::OnInitDialog() {
    CUIAction::OnInitDialog();
    showChoice(m_which, mouseButtonChoices(), which);
}

void CGUIActionMouseButton::OnOK() {
    // The list is read before the base OnOK, so the dialog ends holding the new word.
    which = chosenWord(m_which, mouseButtonChoices(), which);
    CUIAction::OnOK();
}

}  // namespace velkaro::editor
