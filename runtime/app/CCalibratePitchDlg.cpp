/*
 * Builds a fixed dialog: a centred, wrapping plain-text prompt above a centred row of two buttons,
 * where CALIBRATE accepts and Cancel rejects. The label is filled from the public prompt only when
 * the dialog goes from hidden to shown, so a prompt changed while the dialog is visible appears at
 * the next showing.
 */
#include "runtime/app/CCalibratePitchDlg.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "gui/ControlIdentity.h"

CCalibratePitchDlg::CCalibratePitchDlg(QWidget* parent) : QDialog(parent)
{
    setControlIdentity(this, "calibratePitchDialog", 147);
    setWindowTitle(QStringLiteral("Velkaro™ 2 Pitch Calibration"));
    text_ = identify(new QLabel(this), "calibrationPrompt", 1083);
    // Plain text, so any markup-like characters in the prompt are shown as typed.
    text_->setTextFormat(Qt::PlainText);
    text_->setAlignment(Qt::AlignCenter);
    text_->setWordWrap(true);

    auto* calibrate = identify(new QPushButton(QStringLiteral("CALIBRATE"), this), "calibrateButton", 1);
    calibrate->setDefault(true);
    auto* cancel = identify(new QPushButton(QStringLiteral("Cancel"), this), "cancelButton", 2);
    // Without auto-default, Cancel never takes over Enter when it has the focus, so Enter always
    // presses CALIBRATE.
    cancel->setAutoDefault(false);
    connect(calibrate, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto* buttons = new QHBoxLayout;
    // The stretches on both sides keep the two buttons centred at any dialog width.
    buttons->addStretch();
    buttons->addWidget(calibrate);
    buttons->addWidget(cancel);
    buttons->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 18, 20, 14);
    layout->setSpacing(16);
    layout->addWidget(text_);
    layout->addLayout(buttons);
    setMinimumWidth(460);
}

void CCalibratePitchDlg::setVisible(bool visible)
{
    // Only the hidden-to-shown change refills the label; hiding, or showing an already visible
    // dialog, leaves it alone.
    if (visible && !isVisible()) {
        text_->setText(prompt);
        // Resizing after the new text lets the wrapped prompt's height decide the dialog's size.
        adjustSize();
    }
    QDialog::setVisible(visible);
}
