#include "editor/dialogs/CUICondition.h"

#include "editor/dialogs/CSharedConditionSettingsDlg.h"
#include "editor/main/EditorContext.h"
#include "editor/model/CZVKCondition.h"

namespace velkaro::editor {
namespace {

SharedSettingsPanel* makeConditionPanel(EditorContext& context, QWidget* dialog) {
    return new CSharedConditionSettingsDlg(context, dialog);
}

}  // namespace

CUICondition::CUICondition(EditorContext& context, QWidget* parent, const QString& title, const QString& helpTopic)
    : SharedSettingsDialog(context, parent, {"ConditionDialog", "Ok", makeConditionPanel, false}, title, helpTopic) {
    m_captureTimer.setInterval(kCaptureIntervalMs);
    m_captureTimer.setTimerType(Qt::PreciseTimer);
    connect(&m_captureTimer, &QTimer::timeout, this, &CUICondition::OnTimer);
}

CSharedConditionSettingsDlg* CUICondition::panel() const {
    return static_cast<CSharedConditionSettingsDlg*>(settingsPanel());
}

void CUICondition::UpdateCommonSettings(const CZVKCondition& condition) {
    const auto trace = [this](const char* prefix, const std::string& value) { context().appendTrace(prefix + value); };
    context().appendTrace("CUICondition::UpdateCommonSettings");
    m_settings.hidden = condition.getHidden();
    trace("hidden = ", m_settings.hidden);
    m_settings.filter = condition.getFilter();
    trace("filter = ", m_settings.filter);
    m_settings.doubleTap = condition.getDoubleTap();
    trace("doubleTap = ", m_settings.doubleTap);
    m_settings.doubleTapTime = condition.getDoubleTapTime();
    trace("doubleTapTime = ", m_settings.doubleTapTime);
    m_settings.holdDuration = condition.getHoldDuration();
    trace("holdDuration = ", m_settings.holdDuration);
    m_settings.inverted = condition.getInverted();
    trace("inverted = ", m_settings.inverted);
}

void CUICondition::OnInitDialog() {
    m_captureTimer.start();
    panel()->m_settings = m_settings;
    panel()->UpdateControls();
}

void CUICondition::OnTimer() { m_poller.poll(*this); }

void CUICondition::OnOK() {
    stopCapture();
    SharedSettingsDialog::OnOK();
}

void CUICondition::done(int result) {
    // However the dialog closes, capture ends with it.
    stopCapture();
    QDialog::done(result);
}

void CUICondition::OnButtonPressed(int, uint16_t) {}
void CUICondition::OnControllerData(const _tavrinAllControllerData&) {}

}  // namespace velkaro::editor
