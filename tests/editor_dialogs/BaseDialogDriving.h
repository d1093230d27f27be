// Driving the controls of the condition and action dialogs by name, as a
// user does: click a button, tick a box, type into a number box and leave it
// (the focus moves on, as Tab moves it). DialogDriving.h has the rest.
#pragma once

#include "gui/NumberTextField.h"
#include "tests/editor_dialogs/DialogDriving.h"
#include "tests/qt_support/ModalDialogs.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QTest>

namespace dialogtest {

inline NumberTextField* field(QWidget* dialog, const char* name) { return qttest::child<NumberTextField>(dialog, name); }
inline QCheckBox* box(QWidget* dialog, const char* name) { return qttest::child<QCheckBox>(dialog, name); }

inline void click(QWidget* dialog, const char* button) {
    if (auto* found = qttest::child<QAbstractButton>(dialog, button)) QTest::mouseClick(found, Qt::LeftButton);
}

// Moves the focus from the dialog's focused control to the next one.
inline void leave(QWidget* dialog) {
    QWidget* focus = dialog->focusWidget();
    if (!focus) return;
    QTest::keyClick(focus, Qt::Key_Tab);
    EXPECT_NE(dialog->focusWidget(), focus) << "the focus did not move on";
}

// Replaces a number box's text by typing, then leaves the box.
inline void typeAndLeave(QWidget* dialog, const char* name, const QString& text) {
    NumberTextField* target = field(dialog, name);
    if (!target) return;
    target->setFocus(Qt::TabFocusReason);
    // Keys go to the box, as the keyboard's do: it hands them to its editor.
    QTest::keyClick(target, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(target, Qt::Key_Delete);
    QTest::keyClicks(target, text);
    leave(dialog);
}

}  // namespace dialogtest
