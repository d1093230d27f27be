/*
 * Lays out a name box and three flag boxes in a grid above OK and Cancel, and keeps the binding's
 * texts in its public fields. On the first show OnInitDialog copies the fields into the controls.
 * OK copies them back, each flag as "true" or "false", and accepts, so Cancel leaves the fields as
 * they were. F1 opens the binding help topic at an anchor picked by the control number of the
 * focused control.
 */
#include "editor/dialogs/CGUIBinding.h"

#include "editor/dialogs/DialogHelp.h"
#include "editor/main/EditorServices.h"
#include "gui/ControlIdentity.h"
#include "gui/HelpService.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <limits>

namespace velkaro::editor {
namespace {

// These numbers are given to identify with their controls and are the values OnHelpInfo matches to
// pick an anchor, so a change must be made in both places.
constexpr int kIdStartDisabled = 1106;
constexpr int kIdToggle = 1049;
constexpr int kIdHidden = 1051;
constexpr int kIdName = 1264;

// The caption stands left of the box.
QCheckBox* makeFlagBox(const char* caption, QWidget* parent) {
    auto* box = new QCheckBox(QString::fromLatin1(caption), parent);
    box->setLayoutDirection(Qt::RightToLeft);
    return box;
}

}  // namespace

CGUIBinding::CGUIBinding(EditorServices& services, QWidget* parent)
    : QDialog(parent),
      m_services(services),
      m_nameBox(identify(new QLineEdit(this), "nameBox", kIdName)),
      m_startDisabledBox(identify(makeFlagBox("Start Disabled", this), "startDisabled", kIdStartDisabled)),
      m_toggleBox(identify(makeFlagBox("Toggle", this), "toggle", kIdToggle)),
      m_hiddenBox(identify(makeFlagBox("Hidden", this), "hidden", kIdHidden)) {
    setObjectName(QStringLiteral("BindingDialog"));
    setWindowTitle(QStringLiteral("Binding"));
    // Lifts QLineEdit's default limit of 32767 characters to the largest int.
    m_nameBox->setMaxLength(std::numeric_limits<int>::max());

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    identify(buttons->button(QDialogButtonBox::Ok), "ok", 1);
    identify(buttons->button(QDialogButtonBox::Cancel), "cancel", 2);
    connect(buttons, &QDialogButtonBox::accepted, this, &CGUIBinding::OnBnClickedOk);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QGridLayout(this);
    layout->addWidget(identify(new QLabel(QStringLiteral("Name"), this), "nameLabel", kStaticControlId), 0, 0);
    layout->addWidget(m_nameBox, 0, 1, 1, 3);
    layout->addWidget(m_startDisabledBox, 1, 1, Qt::AlignLeft);
    layout->addWidget(m_toggleBox, 1, 2, Qt::AlignHCenter);
    layout->addWidget(m_hiddenBox, 1, 3, Qt::AlignRight);
    layout->addWidget(buttons, 2, 0, 1, 4);
    // Equal stretch on columns 1 to 3 spreads the three flag boxes evenly under the name box,
    // which spans those columns, while column 0 stays as wide as the Name label.
    layout->setColumnStretch(1, 1);
    layout->setColumnStretch(2, 1);
    layout->setColumnStretch(3, 1);
    layout->setVerticalSpacing(fontMetrics().height());
    // The name box is about 55 average characters wide in the dialog's font, which sets the
    // dialog's width from the font rather than from a fixed number of pixels.
    m_nameBox->setMinimumWidth(fontMetrics().averageCharWidth() * 55);

    onHelpKey(this, [this](int controlId) { OnHelpInfo(controlId); });
}

void CGUIBinding::showEvent(QShowEvent* event) {
    if (!m_initialised) {
        m_initialised = true;
        OnInitDialog();
    }
    QDialog::showEvent(event);
}

void CGUIBinding::OnInitDialog() {
    if (!m_name.isEmpty()) m_nameBox->setText(m_name);
    // Only the exact text "true" checks a box; "True", "1" or an empty text leave it unchecked,
    // and OK then writes "false".
    m_startDisabledBox->setChecked(m_startDisabled == QStringLiteral("true"));
    m_toggleBox->setChecked(m_toggle == QStringLiteral("true"));
    m_hiddenBox->setChecked(m_hidden == QStringLiteral("true"));
    m_nameBox->setFocus();
    // With the whole name selected, typing replaces the default "New Binding" at once.
    m_nameBox->selectAll();
}

void CGUIBinding::OnBnClickedOk() {
    // Each box becomes exactly "true" or "false", whatever text the field held before.
    const auto flag = [](const QCheckBox* box) { return box->isChecked() ? QStringLiteral("true") : QStringLiteral("false"); };
    m_name = m_nameBox->text();
    m_startDisabled = flag(m_startDisabledBox);
    m_toggle = flag(m_toggleBox);
    m_hidden = flag(m_hiddenBox);
    accept();
}

void CGUIBinding::OnHelpInfo(int controlId) {
    // A control not listed below, or no control, keeps the empty anchor, so the topic opens at its
    // top.
    const char* anchor = "";
    switch (controlId) {
    case kIdToggle: anchor = "#Toggle"; break;
    case kIdHidden: anchor = "#Hidden"; break;
    case kIdStartDisabled: anchor = "#StartDisabled"; break;
    case kIdName: anchor = "#Name"; break;
    default: break;
    }
    m_services.help().showTopic(QStringLiteral("ZVK_File_Binding.htm") + QString::fromLatin1(anchor));
}

}  // namespace velkaro::editor
