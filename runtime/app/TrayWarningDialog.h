#pragma once

#include <QDialog>

class QCheckBox;
class QLabel;
class QPushButton;

// The start-up dialog: the reminder to press Start on the right controller,
// and, when the device maker's tray program runs, the warning that it will be
// closed, with a Quit button. "Don't show this again" skips it at later
// starts.
class TrayWarningDialog : public QDialog {
    Q_OBJECT

public:
    TrayWarningDialog(bool trayProgramRunning, QWidget* parent = nullptr);

    bool quitChosen() const { return quit_; }
    bool dontShowAgain() const;

private:
    QLabel* message_;
    QCheckBox* dontShowAgain_;
    bool quit_ = false;
};
