#pragma once

#include <QDialog>

class QLabel;

// The controller-setup window: one centred text, the current step of the
// controller setup or the notice that no controllers were found. It shows
// while the setup needs the user and is hidden otherwise; Enter and Escape
// do not close it.
class ControllerSetupWindow : public QDialog {
    Q_OBJECT

public:
    explicit ControllerSetupWindow(QWidget* parent = nullptr);

    // Shows the window with the text (a changed text only).
    void showText(const QString& text);
    // The text, changed only when it differs.
    void setText(const QString& text);
    QString text() const;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    QLabel* text_;
};
