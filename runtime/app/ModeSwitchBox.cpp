/*
 * Shows a centred please-wait message for a switch to gamepad or motion mode and, once first
 * shown, asks the device for that mode after a single timer of kFirstPauseMs plus kSecondPauseMs
 * (1050 ms). The box then closes itself: accepted when SetDeviceModeEx returns nonzero, rejected
 * when it returns 0.
 */
#include "runtime/app/ModeSwitchBox.h"

#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>

#include "gui/ControlIdentity.h"
#include "platform/devude/DevudeROZ.h"

ModeSwitchBox::ModeSwitchBox(int mode, QWidget* parent) : QDialog(parent), mode_(mode)
{
    setControlIdentity(this, "modeSwitchBox", 152);
    setWindowTitle(QString());
    text_ = new QLabel(mode == DEVUDE_MODE_GAMEPAD ? QStringLiteral("Switching to gamepad mode. Please wait....")
                                                   : QStringLiteral("Switching to motion mode. Please wait...."),
                       this);
    setControlIdentity(text_, "modeSwitchText", 1107);
    text_->setAlignment(Qt::AlignCenter);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(28, 24, 28, 24);
    layout->addWidget(text_);
}

QString ModeSwitchBox::text() const
{
    return text_->text();
}

void ModeSwitchBox::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Show events come again each time the box is shown; started_ keeps the device request to one
    // per box.
    if (started_)
        return;
    started_ = true;
    // The pauses run on timers: the user-interface thread never sleeps.
    QTimer::singleShot(kFirstPauseMs + kSecondPauseMs, this, &ModeSwitchBox::askDevice);
}

void ModeSwitchBox::askDevice()
{
    // Closed before the timer fires, the box is hidden, so the device is not asked.
    if (!isVisible())
        return;
    const int result = SetDeviceModeEx(DEVUDE_OMBREL_VENDOR_ID, DEVUDE_OMBREL_PRODUCT_ID, DEVUDE_OMBREL_INTERFACE,
                                       DEVUDE_OMBREL_NAME, mode_);
    if (result != 0)
        accept();
    else
        reject();
}
