/*
 * Finds the widgets of a window that a user sees as separate controls and checks that each one
 * carries an object name and a control number property. isControl first walks up the widget's
 * parents, so parts inside a spin box, combo box, item view or plain text editor are left to their
 * compound. expectEveryControlIdentified applies it to every descendant of the window and records
 * a gtest failure for each control missing either.
 */
#include "tests/editor_dialogs/ControlChecks.h"

#include "gui/ControlIdentity.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace dialogtest {

bool isControl(const QWidget* widget) {
    // Any enclosing spin box, combo box, item view or plain text editor rules the widget out, even
    // when it is itself a line edit or a slider (a combo box's editor, a list's scroll bar). A
    // group box parent does not, so controls inside group boxes are still checked.
    for (const QWidget* parent = widget->parentWidget(); parent; parent = parent->parentWidget()) {
        if (qobject_cast<const QAbstractSpinBox*>(parent) || qobject_cast<const QComboBox*>(parent) ||
            qobject_cast<const QAbstractItemView*>(parent) || qobject_cast<const QPlainTextEdit*>(parent)) {
            return false;
        }
    }
    return qobject_cast<const QLabel*>(widget) || qobject_cast<const QAbstractButton*>(widget) ||
           qobject_cast<const QComboBox*>(widget) || qobject_cast<const QLineEdit*>(widget) ||
           qobject_cast<const QAbstractSpinBox*>(widget) || qobject_cast<const QAbstractSlider*>(widget) ||
           qobject_cast<const QAbstractItemView*>(widget) || qobject_cast<const QPlainTextEdit*>(widget) ||
           qobject_cast<const QGroupBox*>(widget);
}

int expectEveryControlIdentified(QWidget* window) {
    // The title names the window in failure messages, or the object name when the title is empty.
    const std::string where =
        (window->windowTitle().isEmpty() ? window->objectName() : window->windowTitle()).toStdString();
    int checked = 0;
    for (const QWidget* widget : window->findChildren<QWidget*>()) {
        if (!isControl(widget)) continue;
        ++checked;
        // An unnamed control has no name to report, so the message gives its class and its "text"
        // property instead.
        EXPECT_FALSE(widget->objectName().isEmpty()) << where << ": a " << widget->metaObject()->className() << " "
                                                     << widget->property("text").toString().toStdString();
        EXPECT_TRUE(widget->property(kControlIdProperty).isValid())
            << where << ": " << widget->objectName().toStdString();
    }
    return checked;
}

}  // namespace dialogtest
