/*
 * Edits a typed-string action in two rows of the action dialog's own area. Row 0 holds the string
 * text. Row 1 holds the Auto Enter box, the ruled Type Interval box and the Chat Key text. Four
 * texts carry the values: readFrom and writeTo copy them to and from the action, OnInitDialog
 * shows them and OnOK reads them back.
 */
#include "editor/dialogs/actions/CGUIActionTypeString.h"

#include "editor/dialogs/DialogTexts.h"
#include "editor/dialogs/actions/ActionControlIds.h"
#include "editor/dialogs/actions/ActionNumberRules.h"
#include "editor/dialogs/actions/OwnSettingsGrid.h"
#include "editor/model/TextActions.h"

#include <QCheckBox>
#include <QLineEdit>

namespace velkaro::editor {

CGUIActionTypeString::CGUIActionTypeString(EditorContext& context, QWidget* parent)
    : CUIAction(context, parent, QStringLiteral("Type String Action"),
                QStringLiteral("ZVK_File_Actions_TypeString.htm")) {
    OwnSettingsGrid grid(ownArea());
    m_string = grid.addText(0, 0, "String", "string", actionids::kString, 3);
    m_autoEnter = grid.addCheck(1, 0, "Auto Enter", "autoEnter", actionids::kAutoEnter);
    m_interval = grid.addNumber(1, 1, "Type Interval", "interval", actionids::kInterval, actionrules::kTypeInterval);
    m_interval->setKeepsTypedText(true);
    m_chatKey = grid.addText(1, 2, "Chat Key", "chatKey", actionids::kChatKey);
    grid.finish();
}

void CGUIActionTypeString::readFrom(const TypeStringAction& action) {
    string = action.getString();
    auto_enter = action.getAutoEnter();
    interval = action.getInterval();
    chat_key = action.getChatKey();
}

void CGUIActionTypeString::writeTo(TypeStringAction& action) const {
    action.setString(string);
    action.setAutoEnter(auto_enter);
    action.setInterval(interval);
    action.setChatKey(chat_key);
}

void CGUIActionTypeString::OnInitDialog() {
    CUIAction::OnInitDialog();
    m_string->setText(shownText(string));
    m_autoEnter->setChecked(isTrueText(auto_enter));
    m_interval->setText(shownText(interval));
    m_chatKey->setText(shownText(chat_key));
}

void CGUIActionTypeString::OnOK() {
    string = storedText(m_string->text(), string);
    // Auto Enter is rewritten in flagText's form whatever text came in. Each of the other three
    // passes its box text to storedText together with its current value.
    auto_enter = flagText(m_autoEnter->isChecked());
    interval = storedText(m_interval->text(), interval);
    chat_key = storedText(m_chatKey->text(), chat_key);
    CUIAction::OnOK();
}

}  // namespace velkaro::editor
