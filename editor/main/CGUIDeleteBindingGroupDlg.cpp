/*
 * Asks how a binding group goes away: a combo box offers deleting it or moving its contents to
 * another group, and the target box is enabled only for the move. The caller sets m_groupName
 * before showing; the first show picks the starting choice, and OK stores the lower-case choice
 * and, for a move, the target text before accepting.
 */
#include "editor/main/CGUIDeleteBindingGroupDlg.h"

#include "gui/ControlIdentity.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace velkaro::editor {

CGUIDeleteBindingGroupDlg::CGUIDeleteBindingGroupDlg(QWidget* parent)
    : QDialog(parent),
      m_choices(identify(new QComboBox(this), "choice", 1000)),
      m_target(identify(new QLineEdit(this), "targetGroup", 1001)) {
    setObjectName(QStringLiteral("DeleteBindingGroupDialog"));
    setWindowTitle(QStringLiteral("Delete Binding Group"));
    m_choices->addItems({QStringLiteral("Delete Binding Group"), QStringLiteral("Move Binding Group To Group")});
    m_target->setEnabled(false);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    identify(buttons->button(QDialogButtonBox::Ok), "ok", 1);
    identify(buttons->button(QDialogButtonBox::Cancel), "cancel", 2);
    connect(buttons, &QDialogButtonBox::accepted, this, &CGUIDeleteBindingGroupDlg::OnOK);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(m_choices, &QComboBox::currentIndexChanged, this, &CGUIDeleteBindingGroupDlg::OnSelChange);

    auto* layout = new QFormLayout(this);
    layout->addRow(m_choices);
    layout->addRow(identify(new QLabel(QStringLiteral("Target Group"), this), "targetLabel", kStaticControlId),
                   m_target);
    layout->addRow(buttons);
    m_target->setMinimumWidth(fontMetrics().averageCharWidth() * 30);
}

void CGUIDeleteBindingGroupDlg::showEvent(QShowEvent* event) {
    // Runs once, at the first show, because m_groupName is set by the caller after construction.
    if (!m_initialised) {
        m_initialised = true;
        OnInitDialog();
    }
    QDialog::showEvent(event);
}

void CGUIDeleteBindingGroupDlg::OnInitDialog() {
    if (!m_groupName.isEmpty()) {
        m_choices->setCurrentIndex(0);
        m_choices->setFocus();
    } else {
        // The default group can only be moved.
        m_choices->setCurrentIndex(1);
        m_target->setFocus();
    }
    // Called directly because setCurrentIndex(0) on a fresh combo box changes nothing and so emits
    // no signal to enable or disable the target box.
    OnSelChange();
}

void CGUIDeleteBindingGroupDlg::OnSelChange() {
    // Lower-cased so the item text matches deleteChoice(); any other item text enables the box.
    m_target->setEnabled(m_choices->currentText().toLower() != deleteChoice());
}

void CGUIDeleteBindingGroupDlg::OnOK() {
    m_choice = m_choices->currentText().toLower();
    // After a delete, m_targetGroup keeps its earlier value.
    if (m_choice != deleteChoice()) m_targetGroup = m_target->text();
    accept();
}

}  // namespace velkaro::editor
