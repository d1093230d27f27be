// The program's dialogs are modal to the window they belong to (the main
// window, or the dialog that opened them) rather than to the whole program:
// while one is open, the tray icon still takes its clicks, so its menu opens
// and Restore and Exit stay in reach. Installed on the application, it turns
// a dialog that is about to be shown application-modal (as QDialog::exec
// and the message and file boxes show theirs) into a window-modal one when
// it has a parent; a dialog without a parent stays application-modal.
#pragma once

#include <QObject>

class OwnerModalDialogs : public QObject {
public:
    explicit OwnerModalDialogs(QObject* parent = nullptr) : QObject(parent) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};
