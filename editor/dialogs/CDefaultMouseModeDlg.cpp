/*
 * Builds a fixed-size dialog, laid out in dialog units, with a caption, a mode drop-down filled
 * from kPointerModeItems and an OK button. The mode set before showing picks the drop-down item on
 * the first show. OK turns the chosen item back into mode text in m_mode and accepts.
 */
#include "editor/dialogs/CDefaultMouseModeDlg.h"

#include "editor/dialogs/PointerModes.h"
#include "gui/ControlIdentity.h"
#include "gui/DialogUnits.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>

namespace velkaro::editor {

CDefaultMouseModeDlg::CDefaultMouseModeDlg(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("DefaultMouseModeDialog"));
    setWindowTitle(QStringLiteral("Default Mouse Pointer Mode"));
    const DialogUnits units(font());

    auto* caption = identify(new QLabel(QStringLiteral("Choose a mouse pointer mode:"), this), "modeLabel",
                             kStaticControlId);
    caption->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    caption->setGeometry(units.rect(7, 13, 115, 12));
    m_modes = identify(new QComboBox(this), "mode", 1280);
    for (const char* item : kPointerModeItems) m_modes->addItem(QString::fromLatin1(item));
    m_modes->setGeometry(units.rect(129, 12, 61, 14));
    auto* ok = identify(new QPushButton(QStringLiteral("OK"), this), "ok", 1);
    ok->setDefault(true);
    ok->setGeometry(units.rect(73, 45, 50, 14));
    setFixedSize(units.size(197, 66));
    connect(ok, &QPushButton::clicked, this, &CDefaultMouseModeDlg::OnOK);
}

void CDefaultMouseModeDlg::showEvent(QShowEvent* event) {
    // The guard limits the set-up to the first show, so a second show keeps the current choice
    // instead of going back to m_mode; it waits for the show so that a setMode call made after
    // construction still counts.
    if (!m_initialised) {
        m_initialised = true;
        m_modes->setCurrentIndex(pointerModeItem(m_mode));
        m_modes->setFocus();
    }
    QDialog::showEvent(event);
}

void CDefaultMouseModeDlg::OnOK() {
    // pointerModeText maps the item index back to the mode text that pointerModeItem mapped from
    // when the dialog opened.
    m_mode = pointerModeText(m_modes->currentIndex());
    accept();
}

}  // namespace velkaro::editor
