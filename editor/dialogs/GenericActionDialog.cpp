/*
 * Builds the fallback action form. The constructor copies the action's kind texts, lays out a note
 * and one text box per text in the dialog's own area, and turns Enter-to-OK on only when there are
 * no boxes. OnOK pulls the boxes' texts into m_texts before the base OK runs. The static edit then
 * writes those texts and the shared panel's settings into the action, and writes nothing back when
 * the dialog is not accepted.
 */
#include "editor/dialogs/GenericActionDialog.h"

#include "editor/dialogs/ActionTypes.h"
#include "editor/dialogs/CSharedActionSettingsDlg.h"
#include "editor/model/GridActions.h"
#include "gui/ControlIdentity.h"

#include <QFormLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace velkaro::editor {
namespace {

// The kind's display name plus " Action", e.g. "Unknown Action" when actionTypeOf finds no type
// for the action.
QString titleOf(const CZVKAction& action) {
    const ActionType* type = actionTypeOf(action);
    return QString::fromLatin1(type ? type->displayName : "Unknown") + QStringLiteral(" Action");
}

// Falls back to the general actions topic when the kind has no type entry.
QString topicOf(const CZVKAction& action) {
    const ActionType* type = actionTypeOf(action);
    return QString::fromLatin1(type ? type->helpTopic : "ZVK_File_Actions.htm");
}

// What the form keeps without showing it.
QString keptNote(const CZVKAction& action) {
    // Grid kinds are told apart by dynamic cast; e.g. an action grid with 5 cells gives "Its 5
    // cell actions are kept as they are.", and any other kind gives an empty note.
    if (const auto* grid = dynamic_cast<const ActionGridAction*>(&action)) {
        return QStringLiteral("Its %1 cell actions are kept as they are.").arg(grid->getActionList().size());
    }
    if (const auto* grid = dynamic_cast<const ClickGridAction*>(&action)) {
        return QStringLiteral("Its %1 click positions are kept as they are.").arg(grid->getClickPositions().size());
    }
    return {};
}

}  // namespace

GenericActionDialog::GenericActionDialog(EditorContext& context, QWidget* parent, const CZVKAction& action)
    : CUIAction(context, parent, titleOf(action), topicOf(action)), m_texts(action.getKindTexts()) {
    setObjectName(QStringLiteral("GenericActionDialog"));
    auto* column = new QVBoxLayout(ownArea());
    column->setContentsMargins(0, 0, 0, 0);
    QString note = m_texts.empty() ? QStringLiteral("This action has no settings of its own.")
                                   : QStringLiteral("The settings of this action, as the configuration file names them.");
    if (const QString kept = keptNote(action); !kept.isEmpty()) note += QLatin1Char(' ') + kept;
    auto* label = identify(new QLabel(note, ownArea()), "formNote", kStaticControlId);
    label->setWordWrap(true);
    column->addWidget(label);
    auto* form = new QFormLayout();
    column->addLayout(form);
    // Control numbers start at 3000, so the second text's box is 3001 and its label is static.
    m_fields = std::make_unique<KindTextFields>(form, m_texts, 3000);
    // Enter ends a form of no own texts, as in the other dialogs without them.
    setEnterPressesOk(m_texts.empty());
}

GenericActionDialog::~GenericActionDialog() = default;

void GenericActionDialog::OnOK() {
    m_texts = m_fields->texts();
    CUIAction::OnOK();
}

bool GenericActionDialog::edit(EditorContext& context, QWidget* parent, CZVKAction& action, bool isNew) {
    GenericActionDialog dialog(context, parent, action);
    // Only an existing action seeds the shared panel; a new one leaves the panel as the
    // constructor built it.
    if (!isNew) dialog.UpdateCommonSettings(action);
    if (dialog.exec() != QDialog::Accepted) return false;
    // Each name is written back with its text from OnOK, in the order the kind listed them.
    for (const auto& [name, text] : dialog.m_texts) action.setKindText(name, text);
    dialog.panel()->m_settings.storeInto(action);
    return true;
}

}  // namespace velkaro::editor
