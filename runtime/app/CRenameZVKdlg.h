// "Rename ZVK": one edit box with the new name of a configuration file
// (without ".zvk") under a prompt. The caller sets both texts before exec()
// and reads the new name after OK.
#pragma once

#include <QDialog>
#include <QString>

class QLabel;
class QLineEdit;

class CRenameZVKdlg : public QDialog {
    Q_OBJECT

public:
    explicit CRenameZVKdlg(QWidget* parent = nullptr);

    QString newName;
    // Shown as plain text (it holds a game's name from its file).
    QString prompt = QStringLiteral("Rename ZVK to:");

    QLineEdit* nameEdit() const { return edit_; }

    // The box's text becomes the new name, after OK as after Cancel.
    void done(int result) override;
    // Showing the dialog shows both texts.
    void setVisible(bool visible) override;

private:
    QLabel* prompt_;
    QLineEdit* edit_;
};
