/*
 * Checks every descendant widget of a window that belongs to one of the listed control classes,
 * expecting an object name and a controlId property, and names any failing widget by its class and
 * object name.
 */
#include "tests/runtime_app/ControlChecks.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

void expectEveryControlIdentified(QWidget* window)
{
    for (QWidget* widget : window->findChildren<QWidget*>()) {
        // qobject_cast also matches subclasses, so any widget derived from these classes counts;
        // every other widget is skipped.
        const bool control = qobject_cast<QLabel*>(widget) || qobject_cast<QAbstractButton*>(widget) ||
                             qobject_cast<QAbstractSlider*>(widget) || qobject_cast<QComboBox*>(widget) ||
                             qobject_cast<QLineEdit*>(widget) || qobject_cast<QGroupBox*>(widget) ||
                             qobject_cast<QAbstractSpinBox*>(widget) || qobject_cast<QDialogButtonBox*>(widget);
        if (!control)
            continue;
        const QString what = QString::fromLatin1(widget->metaObject()->className()) + u' ' + widget->objectName();
        EXPECT_FALSE(widget->objectName().isEmpty()) << what.toStdString();
        // A property never set reads back as an invalid QVariant, so any set value, even zero,
        // passes.
        EXPECT_TRUE(widget->property("controlId").isValid()) << what.toStdString();
    }
}
