#pragma once

#include <QDialog>

class QLabel;

// The please-wait box of a device-mode switch: shown while the device is
// asked to change its mode after a short pause. It closes by itself,
// accepted when the device took the mode, rejected when it refused; closed
// by the user first, it is rejected and the device is not asked.
class ModeSwitchBox : public QDialog {
    Q_OBJECT

public:
    // Pauses before the device is asked (from the moment the box is shown).
    static constexpr int kFirstPauseMs = 50;
    static constexpr int kSecondPauseMs = 1000;

    ModeSwitchBox(int mode, QWidget* parent = nullptr);

    QString text() const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void askDevice();

    int mode_;
    QLabel* text_;
    bool started_ = false;
};
