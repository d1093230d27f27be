/*
 * Builds the fallback condition form from the condition's kind. The constructor copies into
 * optionals only the controller, which and exclusive-hold texts the kind writes, adds a row for
 * each one present, then one text box per kind text. OnInitDialog fills those controls from the
 * copies, OnOK reads every present control back into them, and the static edit copies each present
 * value, the kind texts and the shared panel's settings into the condition once the dialog is
 * accepted. An empty optional means the kind has no such text, so nothing is shown or written for
 * it.
 */
#include "editor/dialogs/GenericConditionDialog.h"

#include "editor/dialogs/ConditionTypes.h"
#include "editor/dialogs/CSharedConditionSettingsDlg.h"
#include "editor/dialogs/DialogTexts.h"
#include "editor/model/CZVKCondition.h"
#include "gui/ControlIdentity.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace velkaro::editor {
namespace {

QString titleOf(const CZVKCondition& condition) {
    const ConditionType* type = conditionTypeOf(condition);
    return QString::fromLatin1(type ? type->displayName : "Unknown") + QStringLiteral(" Condition");
}

QString topicOf(const CZVKCondition& condition) {
    const ConditionType* type = conditionTypeOf(condition);
    return QString::fromLatin1(type ? type->helpTopic : "ZVK_File_Conditions.htm");
}

}  // namespace

GenericConditionDialog::GenericConditionDialog(EditorContext& context, QWidget* parent, const CZVKCondition& condition)
    : CUICondition(context, parent, titleOf(condition), topicOf(condition)), m_texts(condition.getKindTexts()) {
    setObjectName(QStringLiteral("GenericConditionDialog"));
    const ConditionKind& kind = condition.kind();
    if (kind.writesController) m_controller = condition.getController();
    // which is kept when the kind writes it through the shared field or its own (ownWritesWhich),
    // but exclusive_hold only with writesWhich.
    if (kind.writesWhich || kind.ownWritesWhich) m_which = condition.getWhich();
    if (kind.writesWhich) m_exclusiveHold = condition.getExclusiveHold();

    auto* column = new QVBoxLayout(ownArea());
    column->setContentsMargins(0, 0, 0, 0);
    // hasOwn picks the note and the Enter behaviour; e.g. a kind with no controller, no which and
    // no texts gets the "no settings" note and Enter presses OK.
    const bool hasOwn = m_controller || m_which || !m_texts.empty();
    auto* note = identify(new QLabel(hasOwn ? QStringLiteral("The settings of this condition, as the configuration "
                                                             "file names them.")
                                            : QStringLiteral("This condition has no settings of its own."),
                                     ownArea()),
                          "formNote", kStaticControlId);
    note->setWordWrap(true);
    column->addWidget(note);
    auto* form = new QFormLayout();
    column->addLayout(form);
    const auto label = [this](const char* caption, const char* name) {
        return identify(new QLabel(QString::fromLatin1(caption), ownArea()), name, kStaticControlId);
    };
    if (m_controller) {
        // The player list takes control number 3100 and the hand list 3101.
        m_controllerLists = std::make_unique<ControllerLists>(ownArea(), "player", 3100, "hand", 3101);
        form->addRow(label("Player", "playerLabel"), m_controllerLists->player());
        form->addRow(label("Controller", "handLabel"), m_controllerLists->hand());
    }
    if (m_which) {
        // Rows appear only for the optionals the constructor filled, so each control pointer is
        // null exactly when its text is absent.
        m_whichBox = identify(new QLineEdit(ownArea()), "text_which", 3102);
        form->addRow(label("which", "label_which"), m_whichBox);
    }
    if (m_exclusiveHold) {
        m_exclusiveHoldBox = identify(new QCheckBox(QStringLiteral("exclusive_hold"), ownArea()), "exclusiveHold", 3103);
        form->addRow(m_exclusiveHoldBox);
    }
    // Kind-text boxes are numbered from 3000, below the 3100 to 3103 used above.
    m_fields = std::make_unique<KindTextFields>(form, m_texts, 3000);
    setEnterPressesOk(!hasOwn);
}

GenericConditionDialog::~GenericConditionDialog() = default;

void GenericConditionDialog::OnInitDialog() {
    CUICondition::OnInitDialog();
    // Each control was made only when its optional holds a value, so these dereferences read the
    // texts copied in the constructor.
    if (m_controllerLists) m_controllerLists->show(*m_controller);
    if (m_whichBox) m_whichBox->setText(shownText(*m_which));
    // Only exactly "true" checks the box; any other stored text shows unchecked.
    if (m_exclusiveHoldBox) m_exclusiveHoldBox->setChecked(isTrueText(*m_exclusiveHold));
}

void GenericConditionDialog::OnOK() {
    if (m_controllerLists) m_controller = m_controllerLists->controller();
    // An untouched box gives back the previous which byte for byte.
    if (m_whichBox) m_which = storedText(m_whichBox->text(), *m_which);
    // The flag is rewritten as "true" or "false", so a stored "TRUE" left unchecked is saved as
    // "false".
    if (m_exclusiveHoldBox) m_exclusiveHold = flagText(m_exclusiveHoldBox->isChecked());
    m_texts = m_fields->texts();
    CUICondition::OnOK();
}

bool GenericConditionDialog::edit(EditorContext& context, QWidget* parent, CZVKCondition& condition, bool isNew) {
    GenericConditionDialog dialog(context, parent, condition);
    if (!isNew) dialog.UpdateCommonSettings(condition);
    if (dialog.exec() != QDialog::Accepted) return false;
    // Only the texts the kind has are written back; the others on the condition are left alone.
    if (dialog.m_controller) condition.setController(*dialog.m_controller);
    if (dialog.m_which) condition.setWhich(*dialog.m_which);
    if (dialog.m_exclusiveHold) condition.setExclusiveHold(*dialog.m_exclusiveHold);
    for (const auto& [name, text] : dialog.m_texts) condition.setKindText(name, text);
    dialog.panel()->m_settings.storeInto(condition);
    return true;
}

}  // namespace velkaro::editor
