/*
 * Ties CUIAction to the shared settings dialog base, with a factory that makes its action panel.
 * When the dialog is first shown, m_settings is handed to that panel. UpdateCommonSettings must
 * run before the dialog shows for an action's texts to appear.
 */
#include "editor/dialogs/CUIAction.h"

#include "editor/dialogs/CSharedActionSettingsDlg.h"
#include "editor/main/EditorContext.h"

namespace velkaro::editor {
namespace {

SharedSettingsPanel* makeActionPanel(EditorContext& context, QWidget* dialog) {
    return new CSharedActionSettingsDlg(context.services(), dialog);
}

}  // namespace

CUIAction::CUIAction(EditorContext& context, QWidget* parent, const QString& title, const QString& helpTopic)
    : SharedSettingsDialog(context, parent, {"ActionDialog", "OK", makeActionPanel, true}, title, helpTopic) {}

CSharedActionSettingsDlg* CUIAction::panel() const {
    // The cast holds because this dialog's panel was built by makeActionPanel.
    return static_cast<CSharedActionSettingsDlg*>(settingsPanel());
}

void CUIAction::UpdateCommonSettings(const CZVKAction& action) { m_settings = ActionSettings::of(action); }

void CUIAction::OnInitDialog() {
    panel()->m_settings = m_settings;
    panel()->UpdateControls();
}

}  // namespace velkaro::editor
