/*
 * A dialog for editing one name in a box that may carry a file browse button or a window-title
 * pick button, with an optional Enabled check box. The public members are copied into the controls
 * at the first show and read back from them on OK.
 */
#include "editor/main/CNameDlg.h"

#include "editor/main/CZVKEditBrowseCtrl.h"
#include "gui/ControlIdentity.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace velkaro::editor {

CNameDlg::CNameDlg(EditorServices& services, QWidget* parent)
    : QDialog(parent),
      m_box(identify(new CZVKEditBrowseCtrl(services, this), "nameBox", 1000)),
      m_enabledBox(identify(new QCheckBox(QStringLiteral("Enabled"), this), "enabled", 1005)) {
    setObjectName(QStringLiteral("NameDialog"));
    setWindowTitle(QStringLiteral("Name"));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    identify(buttons->button(QDialogButtonBox::Ok), "ok", 1);
    identify(buttons->button(QDialogButtonBox::Cancel), "cancel", 2);
    connect(buttons, &QDialogButtonBox::accepted, this, &CNameDlg::OnOK);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QGridLayout(this);
    layout->addWidget(identify(new QLabel(QStringLiteral("Name"), this), "nameLabel", kStaticControlId), 0, 0);
    layout->addWidget(m_box, 0, 1);
    layout->addWidget(m_enabledBox, 1, 1);
    layout->addWidget(buttons, 2, 0, 1, 2);
    layout->setColumnStretch(1, 1);
    m_enabledBox->hide();
    m_box->setMinimumWidth(fontMetrics().averageCharWidth() * 40);
}

void CNameDlg::showEvent(QShowEvent* event) {
    // Runs once, at the first show, since the caller sets the members after construction.
    if (!m_initialised) {
        m_initialised = true;
        OnInitDialog();
    }
    QDialog::showEvent(event);
}

void CNameDlg::OnInitDialog() {
    m_enabledBox->setVisible(m_showEnabled);
    m_enabledBox->setChecked(m_enabled == QStringLiteral("true"));
    m_box->setText(m_name);
    m_box->edit()->setFocus();
    // The whole name starts selected, so typing replaces it.
    m_box->edit()->selectAll();
    // The file browse wins: with both file texts set, m_pickWindowTitle is not looked at.
    if (!m_filterDescription.isEmpty() && !m_fileExtension.isEmpty()) {
        m_box->enableFileBrowse(m_fileExtension);
    } else if (m_pickWindowTitle) {
        m_box->enableWindowTitlePick();
    }
    // The size follows whichever controls were shown.
    adjustSize();
}

void CNameDlg::OnOK() {
    m_name = m_box->text();
    // Without the check box, m_enabled keeps the caller's value.
    if (m_showEnabled) m_enabled = m_enabledBox->isChecked() ? QStringLiteral("true") : QStringLiteral("false");
    accept();
}

}  // namespace velkaro::editor
