/*
 * Builds the start-up dialog, whose contents depend on whether the maker's tray program runs. When
 * it runs, the dialog shows a warning with Ok and Quit buttons; otherwise it shows only the
 * controller reminder, an OK button and the checkbox. Quit also accepts the dialog, so callers
 * tell the two buttons apart by quitChosen(), not by the result code.
 */
#include "runtime/app/TrayWarningDialog.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "gui/ControlIdentity.h"

namespace {


}  // namespace

TrayWarningDialog::TrayWarningDialog(bool trayProgramRunning, QWidget* parent) : QDialog(parent)
{
    setControlIdentity(this, "trayWarningDialog", 136);
    setWindowTitle(QStringLiteral("Zizad Ombrel System Tray Warning"));

    // When no tray program runs, the label gets a single space and is hidden, so it takes no room
    // in the vertical layout.
    message_ = new QLabel(trayProgramRunning ? QStringLiteral("An application has been detected running Tavrin™ "
                                                              "Velkaro.\nClose the application and continue?")
                                             : QStringLiteral(" "),
                          this);
    setControlIdentity(message_, "trayWarningMessage", 1048);
    message_->setTextFormat(Qt::PlainText);
    message_->setAlignment(Qt::AlignCenter);
    message_->setVisible(trayProgramRunning);

    auto* reminder = new QLabel(QStringLiteral("Press Start on the right controller to enable the mouse."), this);
    setControlIdentity(reminder, "startReminder", kStaticControlId);
    reminder->setAlignment(Qt::AlignCenter);

    dontShowAgain_ = new QCheckBox(QStringLiteral("Don't show this again"), this);
    setControlIdentity(dontShowAgain_, "dontShowAgain", 1086);

    // The caption's case differs between the two modes: "Ok" with the warning, "OK" without it.
    auto* ok = new QPushButton(trayProgramRunning ? QStringLiteral("Ok") : QStringLiteral("OK"), this);
    setControlIdentity(ok, "okButton", 1);
    ok->setDefault(true);
    auto* quit = new QPushButton(QStringLiteral("Quit"), this);
    setControlIdentity(quit, "quitButton", 1040);
    quit->setVisible(trayProgramRunning);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(quit, &QPushButton::clicked, this, [this]() {
        quit_ = true;
        accept();
    });

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(dontShowAgain_);
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(quit);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 18, 20, 14);
    layout->setSpacing(14);
    layout->addWidget(message_);
    layout->addWidget(reminder);
    layout->addLayout(buttons);
    setMinimumWidth(420);
}

// This is read after the dialog closes; the checkbox is a child of the dialog and lives as long as
// it does.
bool TrayWarningDialog::dontShowAgain() const
{
    return dontShowAgain_->isChecked();
}
