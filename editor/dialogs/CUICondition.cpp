/*
 * Adds live controller capture to the shared settings dialog. A precise 5 ms timer, started in
 * OnInitDialog, drives the poller, and the poller calls back through the private listener
 * overrides into the virtual OnControllerData and OnButtonPressed. OK and done both stop the
 * timer, so capture ends however the dialog closes. The shared texts flow as for actions:
 * UpdateCommonSettings fills m_settings, and OnInitDialog hands them to the panel.
 */
#include "editor/dialogs/CUICondition.h"

#include "editor/dialogs/CSharedConditionSettingsDlg.h"
#include "editor/main/EditorContext.h"

namespace velkaro::editor {
namespace {

SharedSettingsPanel* makeConditionPanel(EditorContext& context, QWidget* dialog) {
    return new CSharedConditionSettingsDlg(context, dialog);
}

}  // namespace

CUICondition::CUICondition(EditorContext& context, QWidget* parent, const QString& title, const QString& helpTopic)
    : SharedSettingsDialog(context, parent, {"ConditionDialog", "Ok", makeConditionPanel, false}, title, helpTopic) {
    m_captureTimer.setInterval(kCaptureIntervalMs);
    // Asks Qt for millisecond accuracy rather than the coarse default, which could drift at a 5 ms
    // interval.
    m_captureTimer.setTimerType(Qt::PreciseTimer);
    connect(&m_captureTimer, &QTimer::timeout, this, &CUICondition::OnTimer);
}

CSharedConditionSettingsDlg* CUICondition::panel() const {
    return static_cast<CSharedConditionSettingsDlg*>(settingsPanel());
}

void CUICondition::UpdateCommonSettings(const CZVKCondition& condition) {
    context().appendTrace("CUICondition::UpdateCommonSettings");
    m_settings = ConditionSettings::of(condition);
    for (const std::string& line : m_settings.traceLines()) context().appendTrace(line);
}

void CUICondition::OnInitDialog() {
    m_captureTimer.start();
    panel()->m_settings = m_settings;
    panel()->UpdateControls();
}

// Each tick polls exactly once, with this dialog as the listener.
void CUICondition::OnTimer() { m_poller.poll(*this); }

void CUICondition::OnOK() {
    // The timer stops before the base stores the panel and ends the dialog. done stops it again,
    // and stopping an idle QTimer does nothing.
    stopCapture();
    SharedSettingsDialog::OnOK();
}

void CUICondition::done(int result) {
    // However the dialog closes, capture ends with it.
    stopCapture();
    QDialog::done(result);
}

// The default handlers do nothing, so a subclass overrides only the input it uses.
void CUICondition::OnButtonPressed(int, uint16_t) {}
void CUICondition::OnControllerData(const _tavrinAllControllerData&) {}

}  // namespace velkaro::editor
