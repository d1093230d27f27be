// "Velkaro™ 2 Pitch Calibration": asks the user to hold one controller still
// in its neutral position; CALIBRATE (OK) tells the owner to measure.
#pragma once

#include <QDialog>
#include <QString>

class QLabel;

class CCalibratePitchDlg : public QDialog {
    Q_OBJECT

public:
    explicit CCalibratePitchDlg(QWidget* parent = nullptr);

    // Shown when the dialog opens.
    QString prompt = QStringLiteral("Put the left controller in a neutral position and press calibrate.");

    // Showing the dialog shows the prompt.
    void setVisible(bool visible) override;

private:
    QLabel* text_;
};
