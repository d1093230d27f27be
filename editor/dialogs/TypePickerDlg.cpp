/*
 * Runs a type picker: a combo box of type names, sorted by their shown text, and a read-only
 * description of the selected type. The current raw name, kept in m_typeName, drives both the
 * description and F1 through entryOf. OnInitDialog runs once on the first show; then the box takes
 * the focus and the dialog resizes to fit.
 */
#include "editor/dialogs/TypePickerDlg.h"

#include "editor/dialogs/DialogHelp.h"
#include "editor/dialogs/DialogTexts.h"
#include "editor/main/EditorServices.h"
#include "gui/ControlIdentity.h"
#include "gui/HelpService.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace velkaro::editor {

TypePickerDlg::TypePickerDlg(EditorServices& services, QWidget* parent, int typeBoxId, int descriptionId)
    : QDialog(parent),
      m_services(services),
      m_typeBox(identify(new QComboBox(this), "typeBox", typeBoxId)),
      m_description(identify(new QPlainTextEdit(this), "description", descriptionId)) {
    m_typeBox->setMaxVisibleItems(16);
    m_typeBox->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    m_description->setReadOnly(true);
    // Keeps the description out of the Tab order, so the focus stays with the type list.
    m_description->setFocusPolicy(Qt::NoFocus);
    // Sized in average characters and lines (about 50 by 8), so it scales with the dialog's font.
    m_description->setMinimumSize(fontMetrics().averageCharWidth() * 50, fontMetrics().lineSpacing() * 8);

    auto* typeGroup = identify(new QGroupBox(QStringLiteral("Type"), this), "typeGroup", kStaticControlId);
    auto* typeLayout = new QVBoxLayout(typeGroup);
    typeLayout->addWidget(m_typeBox);
    auto* descriptionGroup =
        identify(new QGroupBox(QStringLiteral("Description"), this), "descriptionGroup", kStaticControlId);
    (new QVBoxLayout(descriptionGroup))->addWidget(m_description);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    // The buttons take ids 1 and 2, the same OK and Cancel ids the other dialogs use, and OK is
    // captioned "Ok".
    identify(buttons->button(QDialogButtonBox::Ok), "ok", 1)->setText(QStringLiteral("Ok"));
    identify(buttons->button(QDialogButtonBox::Cancel), "cancel", 2);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QGridLayout(this);
    layout->addWidget(typeGroup, 0, 0, Qt::AlignTop);
    layout->addWidget(descriptionGroup, 0, 1);
    layout->addWidget(buttons, 1, 0, 1, 2);
    // Only the description column stretches; the type column keeps the width of its contents.
    layout->setColumnStretch(1, 1);

    // Fires on any change of the current item, whether made by the user or by the program;
    // setNames blocks it and calls the handler once itself.
    connect(m_typeBox, &QComboBox::currentIndexChanged, this, [this] { OnTypeSelChange(); });
    onHelpKey(this, [this](int) { OnHelpInfo(); });
}

void TypePickerDlg::showEvent(QShowEvent* event) {
    if (!m_initialised) {
        m_initialised = true;
        OnInitDialog();
        m_typeBox->setFocus();
        // Comes after OnInitDialog, so the size reflects the items it filled in.
        adjustSize();  // the list is as wide as its longest name
    }
    QDialog::showEvent(event);
}

void TypePickerDlg::setNames(std::vector<std::string> names, const std::string& selected) {
    std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
        // A case-insensitive comparison of the shown texts; the item data keeps the raw name that
        // m_typeName and the lookups use.
        return shownText(a).compare(shownText(b), Qt::CaseInsensitive) < 0;
    });
    {
        // The blocker stops clear, addItem and setCurrentIndex from firing currentIndexChanged for
        // each intermediate state.
        const QSignalBlocker blocker(m_typeBox);
        m_typeBox->clear();
        for (const std::string& name : names) m_typeBox->addItem(shownText(name), QByteArray::fromStdString(name));
        // For a selected name not in the list, findData gives -1, and max selects the first name
        // instead.
        m_typeBox->setCurrentIndex(std::max(0, m_typeBox->findData(QByteArray::fromStdString(selected))));
    }
    OnTypeSelChange();
}

void TypePickerDlg::OnTypeSelChange() {
    // With an empty list there is no current data, so the name becomes empty.
    m_typeName = m_typeBox->currentData().toByteArray().toStdString();
    UpdateDescription();
}

void TypePickerDlg::UpdateDescription() {
    const std::optional<Entry> entry = entryOf(m_typeName);
    QString text = entry ? shownText(entry->description) : QString();
    // CRLF line ends are turned into single newlines before the text is shown.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    m_description->setPlainText(text);
}

void TypePickerDlg::OnHelpInfo() {
    // When entryOf has no entry for the current name, F1 does nothing.
    if (const std::optional<Entry> entry = entryOf(m_typeName)) m_services.help().showTopic(shownText(entry->helpTopic));
}

}  // namespace velkaro::editor
