/*
 * Builds the frame shared by the action and condition dialogs: the own area, the panel from the
 * frame's factory, and OK and Cancel, stacked in one vertical layout. Setup that depends on the
 * subclass waits for the first showEvent, when the subclass has filled ownArea(). OK has the panel
 * read its controls and then accepts. F1 goes to the panel first, then to the dialog's topic.
 */
#include "editor/dialogs/SharedSettingsDialog.h"

#include "editor/dialogs/DialogButtons.h"
#include "editor/dialogs/DialogHelp.h"
#include "editor/dialogs/FirstFocus.h"
#include "editor/dialogs/SharedSettingsPanel.h"
#include "editor/main/EditorContext.h"
#include "editor/main/EditorServices.h"
#include "gui/ControlIdentity.h"
#include "gui/HelpService.h"

#include <QHBoxLayout>
#include <QLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace velkaro::editor {

SharedSettingsDialog::SharedSettingsDialog(EditorContext& context, QWidget* parent, const Frame& frame,
                                           const QString& title, const QString& helpTopic)
    : QDialog(parent),
      m_context(context),
      m_helpTopic(helpTopic),
      m_ownArea(new QWidget(this)),
      m_panel(frame.makePanel(context, this)),
      m_ok(identify(makeDialogButton(QString::fromLatin1(frame.okCaption), QStyle::SP_DialogOkButton, this), "ok", 1)),
      m_cancel(identify(makeDialogButton(QStringLiteral("Cancel"), QStyle::SP_DialogCancelButton, this), "cancel", 2)),
      m_focusOwnControls(frame.focusOwnControls) {
    setObjectName(QString::fromLatin1(frame.objectName));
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
    // By default Enter does not press OK; dialogs without own settings call
    // setEnterPressesOk(true).
    setEnterPressesOk(false);

    connect(m_ok, &QPushButton::clicked, this, [this] { OnOK(); });
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    onHelpKey(this, [this](int controlId) { OnHelpInfo(controlId); });
}

void SharedSettingsDialog::setEnterPressesOk(bool pressesOk) {
    m_ok->setAutoDefault(pressesOk);
    m_ok->setDefault(pressesOk);
    // Cancel is kept from becoming the default while it has the focus, so Enter never presses
    // Cancel as a default.
    m_cancel->setAutoDefault(false);
}

void SharedSettingsDialog::showEvent(QShowEvent* event) {
    if (!m_initialised) {
        m_initialised = true;
        // Checked here rather than in the constructor because the subclass adds its controls only
        // after the base constructor has run.
        m_ownArea->setVisible(m_ownArea->layout() != nullptr || !m_ownArea->children().isEmpty());
        // The focus is placed before OnInitDialog runs, so the subclass's initialisation already
        // finds its first control focused.
        if (m_focusOwnControls) focusFirstControlIn(m_ownArea);
        OnInitDialog();
    }
    QDialog::showEvent(event);
}

void SharedSettingsDialog::OnOK() {
    m_panel->ReadControls();
    accept();
}

QString SharedSettingsDialog::helpTopicFor(int) const { return m_helpTopic; }

void SharedSettingsDialog::OnHelpInfo(int controlId) {
    // Only controls without an anchor in the panel's table reach helpTopicFor, which in this base
    // gives the same topic for every control.
    if (m_panel->OnHelpInfo(controlId)) return;
    m_context.services().help().showTopic(helpTopicFor(controlId));
}

}  // namespace velkaro::editor
