/*
 * Gives the key-press condition the same wiring as the key action's dialog. The KeySelector holds
 * the key, readFrom and writeTo move it to and from the condition's key text, and the construction
 * and opening steps are written to the context's trace.
 */
#include "editor/dialogs/keys/CGUIConditionKeypress.h"

#include "editor/dialogs/keys/KeyRefusal.h"
#include "editor/dialogs/keys/KeySelector.h"
#include "editor/main/EditorContext.h"
#include "editor/model/Conditions.h"

#include <QPushButton>

namespace velkaro::editor {

CGUIConditionKeypress::CGUIConditionKeypress(EditorContext& context, QWidget* parent)
    : CUICondition(context, parent, QStringLiteral("Select Key"), QStringLiteral("ZVK_File_Conditions_KeyPress.htm")),
      m_selector(new KeySelector(this, ownArea(), 1690)) {
    setObjectName(QStringLiteral("KeypressConditionDialog"));
    // Unlike the other condition dialogs, both key dialogs say "OK".
    okButton()->setText(QStringLiteral("OK"));
    context.appendTrace("");
    context.appendTrace("CGUIConditionKeypress::CGUIConditionKeypress");
}

void CGUIConditionKeypress::SetKey(const std::string& name) { m_selector->SetKey(name); }
const std::string& CGUIConditionKeypress::key() const { return m_selector->key; }

void CGUIConditionKeypress::readFrom(const KeypressCondition& condition) { SetKey(condition.getKey()); }
void CGUIConditionKeypress::writeTo(KeypressCondition& condition) const { condition.setKey(key()); }

void CGUIConditionKeypress::OnInitDialog() {
    context().appendTrace("CGUIConditionKeypress::OnInitDialog");
    CUICondition::OnInitDialog();
    // Runs after the base set-up, so the selector's filter reaches every control. A key handed in
    // through SetKey means the dialog opens without recording.
    m_selector->open();
}

void CGUIConditionKeypress::OnOK() {
    // acceptTyped takes the box's text as the key. If the key tables do not know the name, the
    // refusal is shown and the base OK step is skipped, so the dialog stays open.
    if (!m_selector->acceptTyped()) {
        refuseUnknownKey(context().services(), this);
        return;
    }
    CUICondition::OnOK();
}

}  // namespace velkaro::editor
