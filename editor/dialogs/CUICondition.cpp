#include "editor/dialogs/CUICondition.h"

#include "editor/dialogs/CSharedConditionSettingsDlg.h"
#include "editor/dialogs/DialogButtons.h"
#include "editor/dialogs/DialogHelp.h"
#include "editor/main/EditorContext.h"
#include "editor/main/EditorServices.h"
#include "editor/model/CZVKCondition.h"
#include "gui/ControlIdentity.h"
#include "gui/HelpService.h"

#include <QHBoxLayout>
#include <QLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace velkaro::editor {

CUICondition::CUICondition(EditorContext& context, QWidget* parent, const QString& title, const QString& helpTopic)
    : QDialog(parent),
      m_context(context),
      m_helpTopic(helpTopic),
      m_ownArea(new QWidget(this)),
      m_panel(new CSharedConditionSettingsDlg(context, this)),
      m_ok(identify(makeDialogButton(QStringLiteral("Ok"), QStyle::SP_DialogOkButton, this), "ok", 1)),
      m_cancel(identify(makeDialogButton(QStringLiteral("Cancel"), QStyle::SP_DialogCancelButton, this), "cancel", 2)) {
    setObjectName(QStringLiteral("ConditionDialog"));
    setWindowTitle(title);
    m_ownArea->setObjectName(QStringLiteral("ownSettings"));

    auto* buttons = new QHBoxLayout();
    buttons->addStretch();
    buttons->addWidget(m_ok);
    buttons->addWidget(m_cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_ownArea);
    layout->addWidget(m_panel);
    layout->addLayout(buttons);
    setEnterPressesOk(false);

    m_captureTimer.setInterval(kCaptureIntervalMs);
    m_captureTimer.setTimerType(Qt::PreciseTimer);
    connect(&m_captureTimer, &QTimer::timeout, this, &CUICondition::OnTimer);
    connect(m_ok, &QPushButton::clicked, this, [this] { OnOK(); });
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    onHelpKey(this, [this](int controlId) { OnHelpInfo(controlId); });
}

void CUICondition::setEnterPressesOk(bool pressesOk) {
    m_ok->setAutoDefault(pressesOk);
    m_ok->setDefault(pressesOk);
    m_cancel->setAutoDefault(false);
}

void CUICondition::UpdateCommonSettings(const CZVKCondition& condition) {
    const auto trace = [this](const char* prefix, const std::string& value) { m_context.appendTrace(prefix + value); };
    m_context.appendTrace("CUICondition::UpdateCommonSettings");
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

void CUICondition::showEvent(QShowEvent* event) {
    if (!m_initialised) {
        m_initialised = true;
        m_ownArea->setVisible(m_ownArea->layout() != nullptr || !m_ownArea->children().isEmpty());
        OnInitDialog();
    }
    QDialog::showEvent(event);
}

void CUICondition::OnInitDialog() {
    m_captureTimer.start();
    m_panel->m_settings = m_settings;
    m_panel->UpdateControls();
}

void CUICondition::OnTimer() { m_poller.poll(*this); }

void CUICondition::OnOK() {
    stopCapture();
    m_panel->ReadControls();
    accept();
}

void CUICondition::done(int result) {
    // However the dialog closes, capture ends with it.
    stopCapture();
    QDialog::done(result);
}

void CUICondition::OnButtonPressed(int, uint16_t) {}
void CUICondition::OnControllerData(const _tavrinAllControllerData&) {}

QString CUICondition::helpTopicFor(int) const { return m_helpTopic; }

void CUICondition::OnHelpInfo(int controlId) {
    if (m_panel->OnHelpInfo(controlId)) return;
    m_context.services().help().showTopic(helpTopicFor(controlId));
}

}  // namespace velkaro::editor
