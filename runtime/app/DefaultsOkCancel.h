// The Defaults, OK and Cancel buttons of the runtime's settings dialogs and
// the dialog's layout around them: the content on top, below it a row with
// Defaults on the left and OK and Cancel on the right. Cancel rejects the
// dialog; the dialog connects Defaults and OK itself.
#pragma once

class QDialog;
class QKeyEvent;
class QLayout;
class QPushButton;
class QWidget;

struct DefaultsOkCancel {
    // Which button Enter presses.
    enum class Enter { PressesNothing, PressesOk };

    QPushButton* defaults = nullptr;
    QPushButton* ok = nullptr;
    QPushButton* cancel = nullptr;
};

// Makes the buttons (Defaults with the given control number, OK 1, Cancel 2)
// and lays the dialog out with the content above them.
DefaultsOkCancel layOutWithDefaultsOkCancel(QDialog* dialog, QWidget* content, int defaultsId,
                                            DefaultsOkCancel::Enter enter);
DefaultsOkCancel layOutWithDefaultsOkCancel(QDialog* dialog, QLayout* content, int defaultsId,
                                            DefaultsOkCancel::Enter enter);

// For a dialog where neither Enter nor Escape does anything (not even close
// it): takes the event and returns true for these keys, false for others,
// which the dialog passes on as usual.
bool takeEnterAndEscape(QKeyEvent* event);
