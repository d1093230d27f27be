/*
 * Wires the key action to a KeySelector, which owns the key text. readFrom hands the action's key
 * in before the dialog opens, and writeTo copies the accepted key back.
 */
#include "editor/dialogs/keys/CGUIActionKeyPress.h"

#include "editor/dialogs/keys/KeyRefusal.h"
#include "editor/dialogs/keys/KeySelector.h"
#include "editor/main/EditorContext.h"
#include "editor/model/TextActions.h"

namespace velkaro::editor {

CGUIActionKeyPress::CGUIActionKeyPress(EditorContext& context, QWidget* parent)
    : CUIAction(context, parent, QStringLiteral("Select Key"), QStringLiteral("ZVK_File_Actions_Key.htm")),
      m_selector(new KeySelector(this, ownArea(), 1680)) {
    setObjectName(QStringLiteral("KeyActionDialog"));
}

void CGUIActionKeyPress::SetKey(const std::string& name) { m_selector->SetKey(name); }
const std::string& CGUIActionKeyPress::key() const { return m_selector->key; }

void CGUIActionKeyPress::readFrom(const KeyPressAction& action) { SetKey(action.getWhich()); }
void CGUIActionKeyPress::writeTo(KeyPressAction& action) const { action.setWhich(key()); }

void CGUIActionKeyPress::OnInitDialog() {
    CUIAction::OnInitDialog();
    // Runs after the base set-up, so the selector's key filter reaches every control. A key handed
    // in through SetKey means recording does not start.
    m_selector->open();
}

void CGUIActionKeyPress::OnOK() {
    // An unknown name shows the refusal and skips the base OK step, so the dialog stays open.
    if (!m_selector->acceptTyped()) {
        refuseUnknownKey(context().services(), this);
        return;
    }
    CUIAction::OnOK();
}

}  // namespace velkaro::editor
